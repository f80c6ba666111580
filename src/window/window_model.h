// What the window shows and allows, worked out from what the operations
// found: no window system here, so that every rule is tested natively. The
// Win32 view only copies a Screen onto its controls and hands clicks back.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "platform/wide.h"

namespace window {

inline constexpr std::size_t kFileCount = 3;
inline constexpr std::size_t kSwitchCount = 6;

// The state of one skin file as the status report judges it.
enum class FileState { HasAds, AdFree, Partly, UnknownLayout, Missing, Unreadable, Damaged };
// Its backup, as a restore would treat it.
enum class BackupState { Present, Missing, Older, NotThisFile, NotComparable, Damaged };

struct FileRow {
  FileState state = FileState::Missing;
  BackupState backup = BackupState::Missing;
  bool previousKept = false;  // BackUP\old holds a file for it
};

enum class FolderCheck { Found, Unknown, NoMessenger };

// Everything read from the disk and the registry for one look at the
// installation. Rows are in the order of the skin file table.
struct Snapshot {
  FolderCheck folder = FolderCheck::Unknown;
  platform::WideString folderPath;
  std::array<FileRow, kFileCount> files{};
  bool iniFound = false;
  platform::WideString iniPath;  // the file read, or the one expected
  // In the order of kSwitches; nullopt where the switch is in neither source.
  std::array<std::optional<bool>, kSwitchCount> switches{};
  bool autostartOn = false;
};

struct RowText {
  const char16_t* name;
  const char16_t* state;
  const char16_t* backup;
  const char16_t* previous = u"";  // said after `backup`: what BackUP\old holds
};

struct SwitchBox {
  platform::WideView name;
  bool checked = false;
  bool present = false;
};

// What the view puts on its controls.
struct Screen {
  platform::WideString title;
  platform::WideString folderText;
  platform::WideString folderNote;  // empty when the folder holds the messenger
  std::array<RowText, kFileCount> rows{};
  std::array<SwitchBox, kSwitchCount> switches{};
  platform::WideString settingsNote;  // empty when the INI file and every switch are there
  platform::WideString busyText;      // "작업 중..." while work runs
  platform::WideString output;        // the last operation's lines, CR LF line ends
  bool browseEnabled = false;
  bool openIniEnabled = false;
  bool removeEnabled = false;
  bool restoreEnabled = false;
  bool autostartEnabled = false;
  bool autostartChecked = false;
  bool closeEnabled = true;  // a close asked for during work waits for its end
};

// The window's title: the tool's name and its version.
platform::WideString WindowTitle();

const char16_t* FileName(std::size_t row);
const char16_t* StateText(FileState state);
const char16_t* BackupText(BackupState backup);

// The screen for a snapshot, whether work runs now, and the lines the last
// operation printed (LF line ends, as printed).
Screen Present(const Snapshot& snapshot, bool busy, platform::WideView lastLines);

// Line ends for a multi-line edit control: every LF not already after a CR
// becomes CR LF.
platform::WideString WithCrLf(platform::WideView text);

// What a click or a key asks for.
enum class Request {
  Remove,
  Restore,
  AutostartOn,
  AutostartOff,
  Browse,     // the folder picker
  UseFolder,  // a folder was picked there
  OpenIni,
  Close,
};

// What the view does with it.
enum class Reaction {
  StartWork,    // run the operation off the window's thread
  RunHere,      // quick and asks nothing of the disk: the folder picker, the editor
  CloseNow,
  CloseLater,   // work runs: the close is kept until it ends
  Ignore,       // not allowed on this screen
};

// One window's session: whether work runs and whether a close waits for it.
struct Session {
  bool busy = false;
  bool closeAsked = false;
};

// Decides a request against the screen that was shown; StartWork marks the
// session busy.
Reaction React(Session& session, const Screen& shown, Request request);

// The work has ended: true when a close was asked for meanwhile and the
// window is to close now.
bool WorkEnded(Session& session);

}  // namespace window
