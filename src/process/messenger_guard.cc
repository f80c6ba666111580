#include "process/messenger_guard.h"

#include <climits>
#include <cstdint>
#include <optional>
#include <string>

#include "console/console_output.h"
#include "messenger/installation.h"
#include "platform/process.h"
#include "platform/shell_string.h"
#include "process/messages.h"

namespace {

// The answer buffer holds 128 bytes with its terminator.
constexpr std::size_t kAnswerKeep = 127;
constexpr std::uint32_t kTerminationWaitMs = 3000;
constexpr int kAnswerTerminate = 1;
constexpr int kAnswerQuit = 2;
// More instances than this are not ended one by one: something starts them
// again as fast as they end.
constexpr int kMostInstancesEnded = 8;

bool IsAtoiBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Ends the process as far as the system lets it. True when it is gone within
// the wait; the menu's guard goes on either way.
bool TerminateMessenger(std::uint32_t processId) {
  std::optional<platform::ProcessHandle> process =
      platform::ProcessHandle::OpenForTermination(processId);
  if (!process) return false;
  process->Terminate(0);
  return process->WaitForExit(kTerminationWaitMs);
}

}  // namespace

bool ImageNameMatches(platform::WideView exeFile) {
  return platform::FindNoCase(exeFile, messenger::kProcessImageName) != platform::WideView::npos;
}

int AnswerNumber(std::string_view answer) {
  std::size_t i = 0;
  while (i < answer.size() && IsAtoiBlank(answer[i])) ++i;
  bool negative = false;
  if (i < answer.size() && (answer[i] == '+' || answer[i] == '-')) negative = answer[i++] == '-';

  // Accumulated on the negative side, which holds one more value.
  long long value = 0;
  for (; i < answer.size() && answer[i] >= '0' && answer[i] <= '9'; ++i) {
    value = value * 10 - (answer[i] - '0');
    if (value < INT_MIN) {
      value = INT_MIN;
      break;
    }
  }
  if (negative) return static_cast<int>(value);
  return value < -INT_MAX ? INT_MAX : static_cast<int>(-value);
}

bool MessengerGuard() { return MessengerGuard(StandardInput()); }

// The snapshot lives only in here: it is closed before anyone is asked.
MessengerSearch FindRunningMessenger(platform::ProcessEntry* match) {
  std::optional<platform::ProcessSnapshot> snapshot = platform::ProcessSnapshot::Take();
  if (!snapshot) return MessengerSearch::NoSnapshot;
  platform::ProcessEntry entry;
  if (!snapshot->First(entry)) return MessengerSearch::NoFirstEntry;
  bool found = false;
  do {
    found = ImageNameMatches(entry.exeFile);
  } while (!found && snapshot->Next(entry));
  if (!found) return MessengerSearch::NotRunning;
  if (match != nullptr) *match = std::move(entry);
  return MessengerSearch::Running;
}

bool MessengerGuard(ConsoleInput& input, bool* answeredEnd,
                    const std::function<bool()>& beforeGoingOn) {
  if (answeredEnd != nullptr) *answeredEnd = false;
  Print(guard_text::kChecking);
  const auto goOn = [&beforeGoingOn] { return !beforeGoingOn || beforeGoingOn(); };

  platform::ProcessEntry match;
  switch (FindRunningMessenger(&match)) {
    case MessengerSearch::NoSnapshot:
    case MessengerSearch::NotRunning:
      return goOn();
    case MessengerSearch::NoFirstEntry:
      return false;
    case MessengerSearch::Running:
      break;
  }

  Print(guard_text::kRunning);
  Print(guard_text::kChoiceTerminate);
  Print(guard_text::kChoiceQuit);
  Print(guard_text::kChoicePrompt);

  // The menu's number read left the rest of its line, at least its end.
  const std::optional<std::string> answer = input.ReadAnswerLine(kAnswerKeep);
  switch (AnswerNumber(answer.value_or(std::string()))) {
    case kAnswerTerminate:
      if (!goOn()) return false;
      if (answeredEnd != nullptr) *answeredEnd = true;
      TerminateMessenger(match.processId);
      return true;
    case kAnswerQuit:
      return false;
    default:
      return goOn();
  }
}

bool AskInGuardForm(const char16_t* choiceYes, const char16_t* choiceNo) {
  Print(choiceYes);
  Print(choiceNo);
  Print(guard_text::kChoicePrompt);
  const std::optional<std::string> answer = StandardInput().ReadAnswerLine(kAnswerKeep);
  return AnswerNumber(answer.value_or(std::string())) == kAnswerTerminate;
}

UnattendedGuard MessengerGuardUnattended(bool endRunning) {
  Print(guard_text::kChecking);

  platform::ProcessEntry match;
  switch (FindRunningMessenger(&match)) {
    case MessengerSearch::NoSnapshot:
    case MessengerSearch::NotRunning:
      return UnattendedGuard::GoOn;
    case MessengerSearch::NoFirstEntry:
      return UnattendedGuard::ListUnreadable;
    case MessengerSearch::Running:
      break;
  }
  Print(guard_text::kRunning);
  if (!endRunning) return UnattendedGuard::LeftRunning;
  // Nobody is there to see a half-ended messenger: edits go ahead only once
  // no instance of it is left.
  for (int ended = 0; ended < kMostInstancesEnded; ++ended) {
    if (!TerminateMessenger(match.processId)) return UnattendedGuard::EndFailed;
    switch (FindRunningMessenger(&match)) {
      case MessengerSearch::NoSnapshot:
      case MessengerSearch::NotRunning:
        return UnattendedGuard::Ended;
      case MessengerSearch::NoFirstEntry:
        return UnattendedGuard::ListUnreadable;
      case MessengerSearch::Running:
        break;
    }
  }
  return UnattendedGuard::EndFailed;
}
