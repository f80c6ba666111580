// What an operation asks, handed to whichever front end runs it, with the
// answers each question has.
#pragma once

// A messenger runs while a removal is about to edit its skins.
enum class GuardAnswer {
  EndMessenger,  // end it, then edit
  Stop,          // touch nothing
  GoOnRunning,   // edit with it running
};

enum class Answer {
  Yes,
  No,
  NoOneToAsk,  // nobody is there to answer; taken as no
};

class Questioner {
 public:
  virtual GuardAnswer AskMessengerRunning() = 0;
  // Some backups are not the originals of the files beside them: move them
  // back all the same?
  virtual Answer AskRestoreAnyway() = 0;
  // A write was refused for lack of rights: start again as administrator?
  virtual Answer AskAdministrator() = 0;

 protected:
  ~Questioner() = default;
};
