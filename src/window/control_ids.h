// The window's controls by their ids: the view makes them, and a program
// that drives the window from outside (the tests' driver) finds them so.
#pragma once

#include <cstddef>

namespace window {

inline constexpr wchar_t kWindowClassName[] = L"TolvekNoADWindow";

enum ControlId : int {
  kRemoveId = 1,  // IDOK: Enter
  kCloseId = 2,   // IDCANCEL: Esc
  kRestoreId = 100,
  kFolderLabelId,
  kFolderEditId,
  kBrowseId,
  kFolderNoteId,
  kHeaderFileId,
  kHeaderStateId,
  kHeaderBackupId,
  kRowFirstId,  // three per skin file: name, state, backup
  kSwitchesLabelId = kRowFirstId + 9,
  kSwitchFirstId,  // six
  kSettingsNoteId = kSwitchFirstId + 6,
  kOpenIniId,
  kAutostartId,
  kOutputLabelId,
  kOutputId,
  kBusyId,
};

}  // namespace window
