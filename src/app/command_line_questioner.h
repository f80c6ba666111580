// The command line's answers: nobody is there to ask, so the options given
// answer for the user.
#pragma once

#include "report/questioner.h"

class CommandLineQuestioner final : public Questioner {
 public:
  // `yes` (/yes) ends a running messenger, `force` (/force) moves refused
  // backups back, `elevate` (/elevate) starts again as administrator.
  CommandLineQuestioner(bool yes, bool force, bool elevate)
      : yes_(yes), force_(force), elevate_(elevate) {}

  // Without /yes a run stops rather than edit under a running messenger.
  GuardAnswer AskMessengerRunning() override {
    return yes_ ? GuardAnswer::EndMessenger : GuardAnswer::Stop;
  }
  Answer AskRestoreAnyway() override { return force_ ? Answer::Yes : Answer::NoOneToAsk; }
  Answer AskAdministrator() override { return elevate_ ? Answer::Yes : Answer::NoOneToAsk; }

 private:
  bool yes_;
  bool force_;
  bool elevate_;
};
