#include "window/window_model.h"

#include "report/format_text.h"
#include "settings/switches.h"
#include "settings/switches.h"
#include "window/messages.h"

#ifndef TOLVEK_VERSION
#error "TOLVEK_VERSION comes from the build (the project's version)"
#endif

using platform::WideString;
using platform::WideView;

namespace window {
namespace {

// The reserved switch: read and required, never shown.
constexpr std::size_t kReservedSwitch = 3;

// Which switches act on which skin file, in the order of the skin file
// table; the reserved one acts on none.
constexpr std::array<std::array<bool, kSwitchCount>, kFileCount> kSwitchActsOn = {{
    {true, true, true, false, false, false},
    {false, false, false, false, true, false},
    {false, false, false, false, false, true},
}};

const char16_t* SwitchName(std::size_t i) {
  static constexpr std::array<const char16_t*, kSwitchCount> kNames = {
      window_text::kSwitchMainViewAd,  window_text::kSwitchMainViewBlank,
      window_text::kSwitchMainViewInfoPanel, window_text::kSwitchReserved,
      window_text::kSwitchMainChatAd,  window_text::kSwitchMemoReadAd};
  return kNames[i];
}

// A switch that is off still counts as present; only nullopt, a switch found nowhere, fails the
// test.
bool AllSwitchesPresent(const Snapshot& snapshot) {
  for (const std::optional<bool>& value : snapshot.switches) {
    if (!value) return false;
  }
  return true;
}

void Append(WideString& list, WideView item) {
  if (!list.empty()) list += window_text::kListSeparator;
  list += item;
}

// The names of the rows that `pick` chooses, joined.
template <class Pick>
WideString RowNames(const Snapshot& snapshot, Pick pick) {
  WideString names;
  for (std::size_t i = 0; i < kFileCount; ++i) {
    if (pick(snapshot.files[i])) Append(names, FileName(i));
  }
  return names;
}

bool HasAdsToRemove(const Snapshot& snapshot, std::size_t row) {
  const FileState state = snapshot.files[row].state;
  if (state != FileState::HasAds && state != FileState::Partly) return false;
  for (std::size_t i = 0; i < kSwitchCount; ++i) {
    if (kSwitchActsOn[row][i] && snapshot.switches[i].value_or(false)) return true;
  }
  return false;
}

bool AnyAdsToRemove(const Snapshot& snapshot) {
  for (std::size_t i = 0; i < kFileCount; ++i) {
    if (HasAdsToRemove(snapshot, i)) return true;
  }
  return false;
}

bool Restorable(const Snapshot& snapshot) {
  for (const FileRow& row : snapshot.files) {
    if (row.backup != BackupState::Missing) return true;
  }
  return false;
}

// A damaged file whose backup a restore brings back.
bool DamagedWithBackup(const Snapshot& snapshot) {
  for (const FileRow& row : snapshot.files) {
    if (row.state == FileState::Damaged && row.backup == BackupState::Present) return true;
  }
  return false;
}

ToneLine StateLine(const Snapshot& snapshot) {
  using namespace window_text;
  switch (snapshot.folder) {
    case FolderCheck::Unknown:
      return {Tone::Warning, kStatusNoFolder};
    case FolderCheck::NoMessenger:
      return {Tone::Warning, kStatusNoMessenger};
    case FolderCheck::Found:
      break;
  }
  if (!snapshot.iniFound) {
    return {Tone::Error, FormatText(kStatusNoIni, WideView(snapshot.iniPath))};
  }
  if (!AllSwitchesPresent(snapshot)) {
    WideString missing;
    for (std::size_t i = 0; i < kSwitchCount; ++i) {
      if (snapshot.switches[i]) continue;
      Append(missing, i == kReservedSwitch ? FormatText(kReservedSwitchNamed, kSwitches[i])
                                           : WideString(SwitchName(i)));
    }
    return {Tone::Error, FormatText(kStatusSwitchMissing, WideView(missing))};
  }
  const auto is = [](FileState state) {
    return [state](const FileRow& row) { return row.state == state; };
  };
  if (const WideString damaged = RowNames(snapshot, is(FileState::Damaged)); !damaged.empty()) {
    return {Tone::Error, FormatText(DamagedWithBackup(snapshot) ? kStatusDamagedRestorable : kStatusDamaged,
                                    WideView(damaged))};
  }
  if (const WideString unreadable = RowNames(snapshot, is(FileState::Unreadable)); !unreadable.empty()) {
    return {Tone::Error, FormatText(kStatusUnreadable, WideView(unreadable))};
  }
  if (AnyAdsToRemove(snapshot)) {
    bool whole = false;
    for (std::size_t i = 0; i < kFileCount; ++i) {
      whole = whole || (HasAdsToRemove(snapshot, i) && snapshot.files[i].state == FileState::HasAds);
    }
    return {Tone::Information, whole ? kStatusHasAds : kStatusPartly};
  }
  const WideString unknown = RowNames(snapshot, is(FileState::UnknownLayout));
  if (!unknown.empty()) {
    const bool all = RowNames(snapshot, [](const FileRow& row) {
                       return row.state != FileState::UnknownLayout;
                     }).empty();
    return {Tone::Warning, all ? kStatusAllUnknown : kStatusSomeUnknown};
  }
  if (const WideString missing = RowNames(snapshot, is(FileState::Missing)); !missing.empty()) {
    return {Tone::Warning, FormatText(kStatusFileMissing, WideView(missing))};
  }
  const bool adsLeft = !RowNames(snapshot, [](const FileRow& row) {
                         return row.state != FileState::AdFree;
                       }).empty();
  return {Tone::Information, adsLeft ? kStatusRemovedAsSet : kStatusAllRemoved};
}

bool Allowed(const Screen& shown, Request request) {
  switch (request) {
    case Request::Remove:
      return shown.removeEnabled;
    case Request::Restore:
      return shown.restoreEnabled;
    case Request::AutostartOn:
      return shown.autostartEnabled && !shown.autostartChecked;
    case Request::AutostartOff:
      return shown.autostartEnabled && shown.autostartChecked;
    case Request::Browse:
    case Request::UseFolder:
      return shown.browseEnabled;
    case Request::OpenIni:
      return shown.openIniEnabled;
    case Request::Details:
    case Request::Copy:
      return shown.detailsEnabled;
    case Request::Close:
      return true;
  }
  return false;
}

// Why a file was not done, in the result line, and its short line; both
// empty for a file that was done.
struct FileWords {
  const char16_t* reason = nullptr;  // nullptr: done
  const char16_t* line = u"";
  bool done() const { return reason == nullptr; }
};

// What the trouble says, where it says more than the verdict.
std::optional<FileWords> TroubleWords(FileTrouble trouble, bool restore) {
  using namespace window_text;
  switch (trouble) {
    case FileTrouble::Held:
      return FileWords{kReasonHeld, restore ? kLineHeldRestore : kLineHeld};
    case FileTrouble::Rights:
      return FileWords{kReasonRights, kLineRights};
    case FileTrouble::UnknownLayout:
      return FileWords{kReasonUnknownLayout, kLineUnknownLayout};
    case FileTrouble::Damaged:
      return FileWords{kReasonDamaged, kLineDamaged};
    case FileTrouble::Missing:
      return FileWords{kReasonMissing, kLineMissing};
    case FileTrouble::Refused:
      return FileWords{kReasonRefused, kLineRefused};
    case FileTrouble::None:
    case FileTrouble::Failed:
      break;
  }
  return std::nullopt;
}

FileWords RemovalWords(FileVerdict verdict) {
  using namespace window_text;
  switch (verdict) {
    case FileVerdict::Edited:
      return {nullptr, kLineEdited};
    case FileVerdict::AlreadyAdFree:
      return {nullptr, kLineAlreadyAdFree};
    case FileVerdict::SwitchedOff:
      return {nullptr, kLineSwitchedOff};
    case FileVerdict::NoOriginal:
      return {nullptr, kLineNoOriginal};
    case FileVerdict::NotRecognised:
      return {kReasonUnknownLayout, kLineUnknownLayout};
    case FileVerdict::Damaged:
      return {kReasonDamaged, kLineDamaged};
    case FileVerdict::Missing:
      return {kReasonMissing, kLineMissing};
    case FileVerdict::NotOpened:
      return {kReasonNotOpened, kLineNotOpened};
    case FileVerdict::NoBackup:
      return {kReasonNoBackup, kLineNoBackup};
    case FileVerdict::NotWhollyReadable:
      return {kReasonNotWhollyReadable, kLineNotWhollyReadable};
    case FileVerdict::SaveFailed:
      return {kReasonSaveFailed, kLineSaveFailed};
    case FileVerdict::BackupNotRenewed:
      return {kReasonBackupNotRenewed, kLineBackupNotRenewed};
  }
  return {kReasonFailed, kLineFailed};
}

FileWords RestoreWords(RestoreResult result) {
  using namespace window_text;
  switch (result) {
    case RestoreResult::Restored:
      return {nullptr, kLineRestored};
    case RestoreResult::RestoredOverDamaged:
      return {nullptr, kLineRestoredOverDamaged};
    case RestoreResult::RestoredAnyway:
      return {nullptr, kLineRestoredAnyway};
    case RestoreResult::NoBackup:
      return {nullptr, kLineNoBackupToRestore};
    case RestoreResult::BackupDeleted:
      return {nullptr, kLineBackupDeleted};
    case RestoreResult::BackupKept:
      return {nullptr, kLineBackupKept};
    case RestoreResult::Refused:
      return {kReasonRefused, kLineRefused};
    case RestoreResult::MoveFailed:
      return {kReasonFailed, kLineRestoreFailed};
    case RestoreResult::NotTried:
      return {kReasonFailed, kLineNotTried};
  }
  return {kReasonFailed, kLineRestoreFailed};
}

bool Restored(const FileOutcome& file) {
  return file.restore == RestoreResult::Restored || file.restore == RestoreResult::RestoredOverDamaged ||
         file.restore == RestoreResult::RestoredAnyway;
}

FileWords WordsFor(const FileOutcome& file, bool restore) {
  // The trouble, where there is one, says more than the verdict.
  if (const std::optional<FileWords> trouble = TroubleWords(file.trouble, restore)) return *trouble;
  if (restore && file.restore) return RestoreWords(*file.restore);
  if (!restore && file.removal) return RemovalWords(*file.removal);
  return {window_text::kReasonFailed, window_text::kLineFailed};
}

WideString Reason(const FileWords& words, const FileOutcome& file) {
  const bool unexplained = words.reason == window_text::kReasonFailed;
  if (unexplained && file.errorCode) {
    return FormatText(window_text::kReasonErrorCode, static_cast<std::int32_t>(*file.errorCode));
  }
  return words.reason;
}

WideString GuardLine(const OperationOutcome& outcome) {
  using namespace window_text;
  switch (outcome.guard) {
    case GuardEnd::Ended:
      if (!outcome.restarted) return kGuardEnded;
      return *outcome.restarted ? kGuardRestarted : kGuardNotRestarted;
    case GuardEnd::LeftRunning:
      return kGuardLeftRunning;
    case GuardEnd::NotAsked:
    case GuardEnd::NotRunning:
    case GuardEnd::Stopped:
      break;
  }
  return {};
}

WideString Details(const OperationOutcome& outcome) {
  WideString lines;
  for (const SaidLine& line : outcome.lines) lines += line.text;
  return WithCrLf(lines);
}

ToneLine FilesResult(const OperationOutcome& outcome, bool restore,
                     const std::vector<std::pair<std::size_t, WideString>>& failed, int done, int seen) {
  using namespace window_text;
  if (!failed.empty()) {
    WideString list;
    for (const auto& [row, reason] : failed) {
      Append(list, FormatText(kFileWithReason, WideView(FileName(row)), WideView(reason)));
    }
    const bool none = done == 0 && static_cast<int>(failed.size()) == seen;
    const char16_t* format = !none ? kResultSomeFailed : restore ? kResultRestoreFailed : kResultRemovalFailed;
    return {Tone::Error, FormatText(format, WideView(list))};
  }
  if (outcome.exitCode != 0) return {Tone::Error, kResultNotFinished};
  if (done > 0) return {Tone::Information, FormatText(restore ? kResultRestored : kResultRemoved, done)};
  return {Tone::Information, restore ? kResultNothingToRestore : kResultNothingToChange};
}

}  // namespace

WideString WindowTitle() {
  const std::string_view version = TOLVEK_VERSION;
  WideString title = window_text::kTitle;
  title += u' ';
  // Widens the version char by char with no decoding, which is right only while it is plain ASCII.
  title.append(version.begin(), version.end());
  return title;
}

const char16_t* FileName(std::size_t row) {
  // The order of the skin file table: main window, chat window, memo.
  static constexpr std::array<const char16_t*, kFileCount> kNames = {
      window_text::kMainWindow, window_text::kChatWindow, window_text::kMemoReadWindow};
  // A row past the table gives an empty string, never null.
  return row < kNames.size() ? kNames[row] : u"";
}

const char16_t* StateText(FileState state) {
  switch (state) {
    case FileState::HasAds:
      return window_text::kStateHasAds;
    case FileState::AdFree:
      return window_text::kStateAdFree;
    case FileState::Partly:
      return window_text::kStatePartly;
    case FileState::UnknownLayout:
      return window_text::kStateUnknownLayout;
    case FileState::Missing:
      return window_text::kStateMissing;
    case FileState::Unreadable:
      return window_text::kStateUnreadable;
    case FileState::Damaged:
      return window_text::kStateDamaged;
  }
  return window_text::kStateUnreadable;
}

const char16_t* BackupText(BackupState backup) {
  switch (backup) {
    case BackupState::Present:
      return window_text::kBackupPresent;
    case BackupState::Missing:
      return window_text::kBackupMissing;
    case BackupState::Older:
      return window_text::kBackupOlder;
    case BackupState::NotThisFile:
      return window_text::kBackupNotThisFile;
    case BackupState::NotComparable:
      return window_text::kBackupNotComparable;
    case BackupState::Damaged:
      return window_text::kBackupDamaged;
  }
  return window_text::kBackupNotComparable;
}

OperationView Describe(const OperationOutcome& outcome) {
  using namespace window_text;
  OperationView view;
  view.details = Details(outcome);
  const bool restore = outcome.kind == OperationKind::Restore;
  switch (outcome.kind) {
    case OperationKind::LogonOn:
    case OperationKind::LogonOff:
      view.result = outcome.exitCode != 0 ? ToneLine{Tone::Error, kResultLogonFailed}
                    : outcome.kind == OperationKind::LogonOn ? ToneLine{Tone::Information, kResultLogonOn}
                                                             : ToneLine{Tone::Information, kResultLogonOff};
      return view;
    case OperationKind::Status:
      view.result = outcome.exitCode != 0 ? ToneLine{Tone::Error, kResultNotFinished} : ToneLine{};
      return view;
    case OperationKind::Removal:
    case OperationKind::DryRun:
    case OperationKind::Restore:
      break;
  }
  std::vector<std::pair<std::size_t, WideString>> failed;
  int done = 0;
  int seen = 0;
  for (std::size_t i = 0; i < outcome.files.size() && i < kFileCount; ++i) {
    if (!outcome.files[i]) continue;
    const FileOutcome& file = *outcome.files[i];
    const FileWords words = WordsFor(file, restore);
    ++seen;
    view.shortLines.push_back(FormatText(kFileLine, WideView(FileName(i)), WideView(words.line)));
    if (!words.done()) {
      failed.emplace_back(i, Reason(words, file));
    } else if (restore ? Restored(file) : file.removal == FileVerdict::Edited) {
      ++done;
    }
  }
  if (const WideString guard = GuardLine(outcome); !guard.empty()) view.shortLines.push_back(guard);

  if (outcome.administratorNeeded) {
    view.result = {Tone::Error,
                   outcome.doneByAdministratorCopy ? kResultRightsRefusedToCopy : kResultRightsNeeded};
    return view;
  }
  if (outcome.guard == GuardEnd::Stopped) {
    view.result = {Tone::Warning, kResultMessengerLeftRunning};
  } else {
    view.result = FilesResult(outcome, restore, failed, done, seen);
  }
  if (outcome.doneByAdministratorCopy) view.result.text += kByAdministratorCopy;
  return view;
}

namespace {

// Where the installation stands.
ToneLine StatusLine(const Snapshot& snapshot, const Moment& moment) {
  ToneLine line = StateLine(snapshot);
  if (moment.folderPicked && snapshot.folder == FolderCheck::Found) {
    line.text = window_text::kStatusFolderPicked + line.text;
  }
  return line;
}

// What shows in the result's place while work runs: the last line said so
// far, else that it works.
ToneLine WorkLine(WideView linesSoFar) {
  // The last line said so far, when there is one: a wait says what it
  // waits for while it lasts.
  WideView lines = linesSoFar;
  while (!lines.empty() && (lines.back() == u'\n' || lines.back() == u'\r')) lines.remove_suffix(1);
  const std::size_t end = lines.find_last_of(u'\n');
  WideView last = end == WideView::npos ? lines : lines.substr(end + 1);
  while (!last.empty() && (last.front() == u'\t' || last.front() == u' ')) last.remove_prefix(1);
  return {Tone::Information, last.empty() ? WideString(window_text::kStatusWorking) : WideString(last)};
}

}  // namespace

Screen Present(const Snapshot& snapshot, const Moment& moment) {
  Screen screen;
  screen.title = WindowTitle();
  screen.status = StatusLine(snapshot, moment);
  screen.folderText = snapshot.folderPath.empty() ? WideString(window_text::kFolderUnknown)
                                                  : snapshot.folderPath;
  for (std::size_t i = 0; i < kFileCount; ++i) {
    screen.rows[i] = {FileName(i), StateText(snapshot.files[i].state),
                      BackupText(snapshot.files[i].backup),
                      snapshot.files[i].previousKept ? window_text::kPreviousBackupKept : u""};
  }
  for (std::size_t i = 0; i < kSwitchCount; ++i) {
    screen.switches[i] = {SwitchName(i), kSwitches[i], snapshot.switches[i].value_or(false),
                          snapshot.switches[i].has_value(), i != kReservedSwitch};
  }
  if (moment.busy) {
    // The result's place says how the work goes, so that the window keeps
    // its size meanwhile.
    screen.result = WorkLine(moment.linesSoFar);
    screen.details = WithCrLf(moment.linesSoFar);
  } else if (moment.last != nullptr) {
    screen.result = moment.last->result;
    for (const WideString& line : moment.last->shortLines) {
      if (!screen.summary.empty()) screen.summary += u"\r\n";
      screen.summary += line;
    }
    screen.details = moment.last->details;
  }
  screen.detailsOpen = moment.detailsOpen;
  screen.restartChecked = moment.restartChecked;
  screen.autostartChecked = snapshot.autostartOn;
  if (moment.busy) {
    screen.busyText = window_text::kWorking;
    return screen;
  }

  const bool found = snapshot.folder == FolderCheck::Found;
  const bool settingsComplete = snapshot.iniFound && AllSwitchesPresent(snapshot);
  screen.detailsEnabled = !screen.details.empty();
  screen.browseEnabled = true;
  screen.openIniEnabled = snapshot.iniFound;
  screen.removeEnabled = found && settingsComplete;
  screen.restoreEnabled = found && Restorable(snapshot);
  screen.restartEnabled = screen.removeEnabled;
  // Turning the entry on needs what a removal needs; taking it away needs
  // nothing, as a gone folder is when it is most wanted away.
  screen.autostartEnabled = snapshot.autostartOn || (found && settingsComplete);
  if (screen.removeEnabled && AnyAdsToRemove(snapshot)) {
    screen.defaultButton = DefaultButton::Remove;
  } else if (screen.restoreEnabled && DamagedWithBackup(snapshot)) {
    screen.defaultButton = DefaultButton::Restore;
  }
  return screen;
}

WideString WithCrLf(WideView text) {
  WideString out;
  // Room for one added CR per 16 characters, so 160 characters reserve 170; shorter lines merely
  // make the string grow.
  out.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // "a\nb\r\n" becomes "a\r\nb\r\n": the first LF gains a CR, the second already has one. The i
    // == 0 test comes first so that text[i - 1] is not read before the start.
    if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')) out += u'\r';
    out += text[i];
  }
  return out;
}

Reaction React(Session& session, const Screen& shown, Request request) {
  if (request == Request::Close) {
    if (!session.busy) return Reaction::CloseNow;
    session.closeAsked = true;
    return Reaction::CloseLater;
  }
  if (session.busy || !Allowed(shown, request)) return Reaction::Ignore;
  if (request == Request::Browse || request == Request::OpenIni || request == Request::Details ||
      request == Request::Copy) {
    return Reaction::RunHere;
  }
  session.busy = true;
  return Reaction::StartWork;
}

// closeAsked is not cleared, so on true the caller is expected to close the window rather than
// carry on with this session.
bool WorkEnded(Session& session) {
  session.busy = false;
  return session.closeAsked;
}

}  // namespace window
