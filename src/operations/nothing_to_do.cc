/*
 * Decides whether a removal would have anything to do and, if not, reports that and picks the exit
 * code. The shorter overload makes the assessment itself and hands it to the longer one, which
 * does all the reporting. Console lines go to the reporter, while the paths of unrecognised and
 * damaged skins are appended to `notices` for the caller.
 */
#include "operations/nothing_to_do.h"

#include "operations/exit_codes.h"
#include "operations/layout_notices.h"
#include "operations/messages.h"
#include "backup/skin_backup.h"
#include "operations/removal_need.h"
#include "report/reporter.h"
#include "messenger/installation.h"

using platform::WideString;
using platform::WideView;

std::optional<int> NothingToDo(Reporter& reporter, const Installation& installation,
                               LayoutNotices& notices) {
  return NothingToDo(reporter, installation, AssessRemoval(), notices);
}

std::optional<int> NothingToDo(Reporter& reporter, const Installation& installation,
                               const RemovalNeed& need, LayoutNotices& notices) {
  // Returns before anything is said or noted, so a caller that gets nullopt can go on to the
  // removal with `notices` unchanged.
  if (!need.switchesPresent || need.AnyWork()) return std::nullopt;
  switch (need.WhyNoWork()) {
    case NoWork::AdFree:
      Say(reporter, LineMeaning::Notice, operation_text::kNothingToDo);
      break;
    case NoWork::AdsLeft:
      Say(reporter, LineMeaning::Notice, operation_text::kNothingToDoAdsLeft);
      break;
    case NoWork::EveryEditOff:
      Say(reporter, LineMeaning::Notice, operation_text::kNothingToDoEveryEditOff);
      break;
  }
  // `need.files`, `need.plans` and messenger::kSkinFileTable share one index, so their order must
  // stay the same.
  for (std::size_t i = 0; i < need.files.size(); ++i) {
    if (need.files[i] == FileNeed::UnknownLayout) PrintUnknownLayout(reporter, installation, i, notices);
    if (need.files[i] == FileNeed::Damaged) {
      const WideString skin = installation.File(messenger::kSkinFileTable[i].skin);
      Sayf(reporter, LineMeaning::Failure, DamagedSkinLine(need.plans[i]), WideView(skin));
      notices.damaged.push_back(skin);
    }
  }
  // Damage outranks an unknown layout: with one file of each kind, both get their line and their
  // note, but the code is kFileFailed. No edit was tried here, so damage is the only failure there
  // can be.
  if (need.AnyDamaged()) {
    notices.failureIsDamageAlone = true;
    return exit_code::kFileFailed;
  }
  return need.AnyUnknownLayout() ? exit_code::kUnknownLayout : exit_code::kDone;
}

void PrintUnknownLayout(Reporter& reporter, const Installation& installation, std::size_t index,
                        LayoutNotices& notices) {
  const WideString skin = installation.File(messenger::kSkinFileTable[index].skin);
  Sayf(reporter, LineMeaning::Notice, operation_text::kUnknownLayout, WideView(skin));
  notices.unknownLayouts.push_back(skin);
}
