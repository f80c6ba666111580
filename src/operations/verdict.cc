/*
 * Maps a patch outcome to one verdict per skin file and sorts verdicts into failures and the rest,
 * working from the arguments alone, so the caller has to find out whether the skin exists.
 */
#include "operations/verdict.h"

FileVerdict RemovalVerdict(const std::optional<PatchOutcome>& outcome, bool skinExists) {
  if (!outcome) return FileVerdict::SwitchedOff;
  switch (outcome->result) {
    case PatchResult::NotOpened:
      return skinExists ? FileVerdict::NotOpened : FileVerdict::Missing;
    case PatchResult::NoBackup:
      return FileVerdict::NoBackup;
    case PatchResult::NotWhollyReadable:
      return FileVerdict::NotWhollyReadable;
    case PatchResult::SaveFailed:
    case PatchResult::RightsRefused:
      return FileVerdict::SaveFailed;
    case PatchResult::NoOriginal:
      return FileVerdict::NoOriginal;
    case PatchResult::HalfEdited:
      // Ads are left, and this tool cannot finish the edit: an unknown layout.
      return FileVerdict::NotRecognised;
    case PatchResult::BackupNotRenewed:
      return FileVerdict::BackupNotRenewed;
    case PatchResult::Damaged:
      return FileVerdict::Damaged;
    case PatchResult::Saved:
      break;
  }
  // Only Saved gets here, and the order decides: a change counts first, then whether any edit was
  // asked for. With changed false, editsAsked true and alreadyAdFree false the verdict is
  // NotRecognised.
  if (outcome->changed) return FileVerdict::Edited;
  if (!outcome->editsAsked) return FileVerdict::SwitchedOff;
  if (outcome->alreadyAdFree) return FileVerdict::AlreadyAdFree;
  return FileVerdict::NotRecognised;
}

bool IsFailure(FileVerdict verdict) {
  switch (verdict) {
    case FileVerdict::Missing:
    case FileVerdict::NotOpened:
    case FileVerdict::NoBackup:
    case FileVerdict::NotWhollyReadable:
    case FileVerdict::SaveFailed:
    case FileVerdict::BackupNotRenewed:
    case FileVerdict::Damaged:
      return true;
    case FileVerdict::SwitchedOff:
    case FileVerdict::NoOriginal:
    case FileVerdict::Edited:
    case FileVerdict::AlreadyAdFree:
    // No failure, even when HalfEdited led here and ads are left.
    case FileVerdict::NotRecognised:
      return false;
  }
  // Reached only by a value outside the enumerators, which counts as a failure.
  return true;
}
