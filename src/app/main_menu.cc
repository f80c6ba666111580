#include "app/main_menu.h"

#include "console/console_input.h"
#include "console/console_output.h"
#include "app/elevated_relaunch.h"
#include "app/install_folder.h"
#include "app/messages.h"
#include "backup/messages.h"
#include "backup/skin_backup.h"
#include "process/messenger_guard.h"
#include "platform/text.h"
#include "settings/settings_store.h"
#include "skin/ad_removal.h"

namespace {

enum Choice : std::uint32_t { kSetPath = 0, kRemove = 1, kRestore = 2, kQuit = 3 };

// When standard input is gone no choice can ever be read: end on a fresh line
// instead of drawing the menu forever.
int EndOfInput() {
  Print(app_text::kEmptyLine);
  return 0;
}

// A write refused for rights: the offer to start again as administrator.
// The exit code is the copy's when it ran, else 0.
int OfferRelaunch(const RelaunchRequest& request) {
  if (!AskToRelaunch()) {
    Print(app_text::kRelaunchDeclined);
    return 0;
  }
  const RelaunchResult relaunch = RelaunchAsAdministrator(request);
  return relaunch.end == RelaunchEnd::Finished ? relaunch.exitCode : 0;
}

int RunRemovalChoice() {
  const RemovalOutcome outcome = AdRemoval();
  if (!outcome.rightsRefused) return 0;
  RelaunchRequest request;
  request.operation = Operation::Remove;
  request.yes = outcome.messengerEndedByAnswer;
  return OfferRelaunch(request);
}

int RunRestoreChoice() {
  bool answeredForce = false;
  const RestoreOutcome outcome = RestoreSkinFiles([&answeredForce] {
    answeredForce = AskInGuardForm(backup_text::kRestoreAnywayQuestion, backup_text::kRestoreAnywayNo);
    return answeredForce;
  });
  if (!outcome.rightsRefused) return 0;
  RelaunchRequest request;
  request.operation = Operation::Restore;
  request.force = answeredForce;
  return OfferRelaunch(request);
}

}  // namespace

void ShowMenu() {
  ClearScreen();
  Print(app_text::kSeparator);
  Printf(app_text::kLineFormat, WideView(app_text::kTitle));
  Printf(app_text::kLineFormat, WideView(app_text::kCredit));
  Print(app_text::kSeparator);
  Printf(app_text::kInstallPathLine, InstallPath());
  Print(app_text::kEmptyLine);
  Printf(app_text::kChoiceSetPath, std::int32_t{kSetPath});
  Printf(app_text::kChoiceRemove, std::int32_t{kRemove});
  Printf(app_text::kChoiceRestore, std::int32_t{kRestore});
  Print(app_text::kEmptyLine);
  Printf(app_text::kChoiceQuit, std::int32_t{kQuit});
  Print(app_text::kSeparator);
  Print(app_text::kChoicePrompt);
}

bool PromptInstallPath() {
  ConsoleInput& input = StandardInput();
  for (;;) {
    Print(app_text::kAskFolder1);
    Print(app_text::kAskFolder2);
    Print(app_text::kFolderPrompt);

    std::optional<std::string> token = input.ReadToken();
    if (!token) return false;
    // Decoded from the console's code page, so that a Korean folder name
    // arrives as the characters the user typed.
    if (AcceptInstallFolder(platform::DecodeConsoleInput(*token))) return true;
  }
}

int MainMenu() { return RunMainMenu().exitCode; }

MenuEnd RunMainMenu() {
  ConsoleInput& input = StandardInput();
  std::uint32_t choice = kQuit;
  bool failed = false;
  for (;;) {
    if (failed && !input.DiscardOneAfterBlanks()) return {EndOfInput(), false};
    failed = false;

    ShowMenu();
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
    if (choice == kRemove) return {RunRemovalChoice(), true};
    if (choice == kRestore) return {RunRestoreChoice(), true};
    return {0, false};
  }
}
