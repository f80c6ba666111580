// What the window shows and allows, worked out from what the operations
// found: no window system here, so that every rule is tested natively. The
// Win32 view only copies a Screen onto its controls and hands clicks back.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "operations/operation_outcome.h"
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
  platform::WideView name;  // what it removes, in Korean
  platform::WideView key;   // its INI key, the box's tooltip
  bool checked = false;
  bool present = false;
  bool visible = true;  // the reserved switch is not shown
};

// The icon beside a line: the system's information, warning or error icon.
enum class Tone { Information, Warning, Error };

struct ToneLine {
  Tone tone = Tone::Information;
  platform::WideString text;
  bool operator==(const ToneLine&) const = default;
};

// What the window shows of one operation once it has ended.
struct OperationView {
  ToneLine result;                               // in one line
  std::vector<platform::WideString> shortLines;  // one per file, then the guard's
  platform::WideString details;                  // every line as the console says it, CR LF
};

// The result line, the short lines and the details of an operation.
OperationView Describe(const OperationOutcome& outcome);

enum class DefaultButton { Remove, Restore, Close };

// What the view knows besides the snapshot.
struct Moment {
  bool busy = false;
  // While work runs: every line said so far (LF line ends).
  platform::WideView linesSoFar;
  // The last operation's, once it ended; cleared by the next.
  const OperationView* last = nullptr;
  // The folder was picked in the window and not yet worked in.
  bool folderPicked = false;
  bool detailsOpen = false;
  bool restartChecked = true;
};

// What the view puts on its controls.
struct Screen {
  platform::WideString title;
  ToneLine status;                  // where things stand, at the top
  platform::WideString folderText;  // the whole path: the view shows its end
  std::array<RowText, kFileCount> rows{};
  std::array<SwitchBox, kSwitchCount> switches{};
  platform::WideString busyText;   // "작업 중..." while work runs
  std::optional<ToneLine> result;  // after an operation, or how it goes
  platform::WideString summary;    // its short lines, CR LF between them
  platform::WideString details;    // CR LF line ends
  bool detailsOpen = false;
  bool detailsEnabled = false;
  bool browseEnabled = false;
  bool openIniEnabled = false;
  bool removeEnabled = false;
  bool restoreEnabled = false;
  bool autostartEnabled = false;
  bool autostartChecked = false;
  bool restartEnabled = false;
  bool restartChecked = true;
  bool closeEnabled = true;  // a close asked for during work waits for its end
  DefaultButton defaultButton = DefaultButton::Close;
};

// The window's title: the tool's name and its version.
platform::WideString WindowTitle();

const char16_t* FileName(std::size_t row);
const char16_t* StateText(FileState state);
const char16_t* BackupText(BackupState backup);

// The screen for a snapshot and what the view knows besides: the status
// line, the last operation's result or how the work goes, the buttons.
Screen Present(const Snapshot& snapshot, const Moment& moment);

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
  Details,    // the details shown or hidden
  Copy,       // the details to the clipboard
  Close,
};

// What the view does with it.
enum class Reaction {
  StartWork,    // run the operation off the window's thread
  RunHere,      // quick and asks nothing of the disk: the picker, the editor, the details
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
