#include "window/window_model.h"

#include "report/format_text.h"
#include "settings/switches.h"
#include "skin/skin_recipes.h"
#include "window/messages.h"

#ifndef TOLVEK_VERSION
#error "TOLVEK_VERSION comes from the build (the project's version)"
#endif

using platform::WideString;
using platform::WideView;

namespace window {
namespace {

bool AllSwitchesPresent(const Snapshot& snapshot) {
  for (const std::optional<bool>& value : snapshot.switches) {
    if (!value) return false;
  }
  return true;
}

WideString FolderNote(const Snapshot& snapshot) {
  switch (snapshot.folder) {
    case FolderCheck::Found:
      return {};
    case FolderCheck::Unknown:
      return window_text::kNoFolderKnown;
    case FolderCheck::NoMessenger:
      return window_text::kNoMessengerHere;
  }
  return {};
}

WideString SettingsNote(const Snapshot& snapshot) {
  if (!snapshot.iniFound) return FormatText(window_text::kIniMissingNote, WideView(snapshot.iniPath));
  if (!AllSwitchesPresent(snapshot)) return window_text::kSwitchMissingNote;
  return {};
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
    case Request::Close:
      return true;
  }
  return false;
}

}  // namespace

WideString WindowTitle() {
  const std::string_view version = TOLVEK_VERSION;
  WideString title = window_text::kTitle;
  title += u' ';
  title.append(version.begin(), version.end());
  return title;
}

const char16_t* FileName(std::size_t row) {
  // The order of the skin file table: main window, chat window, memo.
  static constexpr std::array<const char16_t*, kFileCount> kNames = {
      window_text::kMainWindow, window_text::kChatWindow, window_text::kMemoReadWindow};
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

Screen Present(const Snapshot& snapshot, bool busy, WideView lastLines) {
  Screen screen;
  screen.title = WindowTitle();
  screen.folderText = snapshot.folderPath.empty() ? WideString(window_text::kFolderUnknown)
                                                  : snapshot.folderPath;
  screen.folderNote = FolderNote(snapshot);
  for (std::size_t i = 0; i < kFileCount; ++i) {
    screen.rows[i] = {FileName(i), StateText(snapshot.files[i].state),
                      BackupText(snapshot.files[i].backup),
                      snapshot.files[i].previousKept ? window_text::kPreviousBackupKept : u""};
  }
  for (std::size_t i = 0; i < kSwitchCount; ++i) {
    screen.switches[i] = {kSwitches[i], snapshot.switches[i].value_or(false),
                          snapshot.switches[i].has_value()};
  }
  screen.settingsNote = SettingsNote(snapshot);
  screen.output = WithCrLf(lastLines);
  if (busy) {
    screen.busyText = window_text::kWorking;
    screen.autostartChecked = snapshot.autostartOn;
    return screen;
  }

  const bool found = snapshot.folder == FolderCheck::Found;
  const bool settingsComplete = snapshot.iniFound && AllSwitchesPresent(snapshot);
  screen.browseEnabled = true;
  screen.openIniEnabled = snapshot.iniFound;
  screen.removeEnabled = found && settingsComplete;
  screen.restoreEnabled = found;
  // Turning the entry on needs what a removal needs; taking it away needs
  // nothing, as a gone folder is when it is most wanted away.
  screen.autostartChecked = snapshot.autostartOn;
  screen.autostartEnabled = snapshot.autostartOn || (found && settingsComplete);
  return screen;
}

WideString WithCrLf(WideView text) {
  WideString out;
  out.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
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
  if (request == Request::Browse || request == Request::OpenIni) return Reaction::RunHere;
  session.busy = true;
  return Reaction::StartWork;
}

bool WorkEnded(Session& session) {
  session.busy = false;
  return session.closeAsked;
}

}  // namespace window
