#include "process/messenger_guard.h"

#include <cstdint>
#include <optional>

#include "messenger/installation.h"
#include "platform/process.h"
#include "platform/shell_string.h"
#include "process/messages.h"

namespace {

constexpr std::uint32_t kTerminationWaitMs = 3000;
// More instances than this are not ended one by one: something starts them
// again as fast as they end.
constexpr int kMostInstancesEnded = 8;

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

bool MessengerGuard(Reporter& reporter, Questioner& questioner, bool* answeredEnd,
                    const std::function<bool()>& beforeGoingOn) {
  if (answeredEnd != nullptr) *answeredEnd = false;
  Say(reporter, LineMeaning::Heading, guard_text::kChecking);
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

  Say(reporter, LineMeaning::Notice, guard_text::kRunning);
  switch (questioner.AskMessengerRunning()) {
    case GuardAnswer::EndMessenger:
      if (!goOn()) return false;
      if (answeredEnd != nullptr) *answeredEnd = true;
      TerminateMessenger(match.processId);
      return true;
    case GuardAnswer::Stop:
      return false;
    case GuardAnswer::GoOnRunning:
      break;
  }
  return goOn();
}

UnattendedGuard MessengerGuardUnattended(Reporter& reporter, bool endRunning) {
  Say(reporter, LineMeaning::Heading, guard_text::kChecking);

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
  Say(reporter, LineMeaning::Notice, guard_text::kRunning);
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
