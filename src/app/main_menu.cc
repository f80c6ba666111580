#include "app/main_menu.h"

#include <utility>

#include "app/console_questioner.h"
#include "app/console_reporter.h"
#include "app/messages.h"
#include "console/console_input.h"
#include "console/console_output.h"
#include "messenger/installation.h"
#include "operations/drivers.h"
#include "operations/install_folder.h"
#include "operations/messages.h"
#include "settings/installation_context.h"
#include "platform/text.h"

namespace {

enum Choice : std::uint32_t { kSetPath = 0, kRemove = 1, kRestore = 2, kQuit = 3 };

// When standard input is gone no choice can ever be read: end on a fresh line
// instead of drawing the menu forever.
int EndOfInput() {
  Print(operation_text::kEmptyLine);
  return 0;
}

// The menu's exit code is the administrator's copy's when one ran, else 0.
int MenuExitCode(const OperationOutcome& outcome) {
  return outcome.doneByAdministratorCopy ? outcome.exitCode : 0;
}

int RunRemovalChoice() { return MenuExitCode(RemoveFromMenu(StandardQuestioner())); }

int RunRestoreChoice() { return MenuExitCode(RestoreFromMenu(StandardQuestioner())); }

// Choices 1 and 2 act only on a folder that holds the messenger; anywhere
// else they would make BackUP (or a whole folder tree) for nothing. The
// line for the menu to show above its prompt, or the empty text.
WideString WrongFolderLine() {
  const Installation installation = ReadInstallation();
  switch (FolderStateOf(installation)) {
    case FolderState::Found:
      break;
    case FolderState::Unknown:
      return WideString(operation_text::kInstallPathUnknown);
    case FolderState::NoMessenger:
      return FormatText(operation_text::kFolderNotFound,
                        installation.File(messenger::kMainExecutable));
  }
  return {};
}

}  // namespace

void ShowMenu(WideView aboveThePrompt) {
  ClearScreen();
  Print(app_text::kSeparator);
  Printf(app_text::kLineFormat, WideView(app_text::kTitle));
  Printf(app_text::kLineFormat, WideView(app_text::kCredit));
  Print(app_text::kSeparator);
  Printf(app_text::kInstallPathLine, ReadInstallation().folder);
  Print(operation_text::kEmptyLine);
  Printf(app_text::kChoiceSetPath, std::int32_t{kSetPath});
  Printf(app_text::kChoiceRemove, std::int32_t{kRemove});
  Printf(app_text::kChoiceRestore, std::int32_t{kRestore});
  Print(operation_text::kEmptyLine);
  Printf(app_text::kChoiceQuit, std::int32_t{kQuit});
  Print(app_text::kSeparator);
  if (!aboveThePrompt.empty()) Print(aboveThePrompt);
  Print(app_text::kChoicePrompt);
}

bool PromptInstallPath() {
  ConsoleInput& input = StandardInput();
  for (bool firstPass = true;; firstPass = false) {
    Print(app_text::kAskFolder1);
    Print(app_text::kAskFolder2);
    Print(app_text::kFolderPrompt);

    // The first answer may follow the choice on the menu line itself. No
    // length limit, so that no long path is cut short.
    std::optional<std::string> answer = firstPass ? input.ReadRestOfLineOrNext(std::string::npos)
                                                  : input.ReadLine(std::string::npos);
    if (!answer) return false;
    // Decoded from the console's code page, so that a Korean folder name
    // arrives as the characters the user typed.
    const WideString folder = TypedFolder(platform::DecodeConsoleInput(*answer));
    if (folder.empty()) continue;
    if (AcceptInstallFolder(ConsoleReporter(), folder)) return true;
  }
}

OperationOutcome RemoveFromMenu(Questioner& questioner) {
  return DriveRemoval(ReadInstallation(), questioner, ConsoleReporter(), RemovalRequest());
}

OperationOutcome RestoreFromMenu(Questioner& questioner) {
  return DriveRestore(ReadInstallation(), questioner, ConsoleReporter(), RestoreRequest());
}

int MainMenu() { return RunMainMenu().exitCode; }

MenuEnd RunMainMenu() {
  ConsoleInput& input = StandardInput();
  std::uint32_t choice = kQuit;
  bool failed = false;
  WideString aboveThePrompt;  // for the next drawing only
  for (;;) {
    if (failed && !input.DiscardOneAfterBlanks()) return {EndOfInput(), false};
    failed = false;

    ShowMenu(std::exchange(aboveThePrompt, {}));
    switch (input.ReadNumber(choice)) {
      case ConsoleInput::NumberRead::EndOfInput:
        return {EndOfInput(), false};
      case ConsoleInput::NumberRead::Failed:
        failed = true;
        continue;
      case ConsoleInput::NumberRead::Ok:
        break;
    }
    if (choice > kQuit) continue;
    if (choice == kSetPath) {
      if (!PromptInstallPath()) return {EndOfInput(), false};
      continue;
    }
    if (choice != kQuit) {
      // Before the guard asks anything, so that 0 can set the folder at once.
      aboveThePrompt = WrongFolderLine();
      if (!aboveThePrompt.empty()) continue;
    }

    if (choice == kRemove) return {RunRemovalChoice(), true};
    if (choice == kRestore) return {RunRestoreChoice(), true};
    return {0, false};
  }
}
