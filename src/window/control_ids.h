// The window's controls by their ids: the view makes them, and a program
// that drives the window from outside (the tests' driver) finds them so.
#pragma once

#include <cstddef>

namespace window {

inline constexpr wchar_t kWindowClassName[] = L"TolvekNoADWindow";

enum ControlId : int {
  kRemoveId = 1,  // IDOK
  kCloseId = 2,   // IDCANCEL: Esc
  kRestoreId = 100,
  kStatusIconId,  // its user data: the tone shown, 1 + window::Tone
  kStatusId,
  kFolderLabelId,
  kFolderEditId,  // the folder's end where it is too long to show whole
  kBrowseId,
  kHeaderFileId,
  kHeaderStateId,
  kHeaderBackupId,
  kRowFirstId,  // three per skin file: name, state, backup
  kSwitchesLabelId = kRowFirstId + 9,
  kSwitchFirstId,  // six, in the order of the switches; the reserved one hidden
  kOpenIniId = kSwitchFirstId + 6,
  kAutostartId,
  kRestartId,
  kResultIconId,  // as the status icon
  kResultId,
  kSummaryId,  // one short line per file
  kDetailsId,  // shows or hides kOutputId
  kCopyId,
  kOutputId,  // every line of the last operation
  kBusyId,
};

}  // namespace window
