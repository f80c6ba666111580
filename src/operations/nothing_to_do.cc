#include "operations/nothing_to_do.h"

#include "operations/exit_codes.h"
#include "operations/layout_notices.h"
#include "operations/messages.h"
#include "backup/skin_backup.h"
#include "operations/removal_need.h"
#include "report/reporter.h"
#include "messenger/installation.h"
#include "settings/settings_store.h"

using platform::WideString;
using platform::WideView;

std::optional<int> NothingToDo(Reporter& reporter) { return NothingToDo(reporter, AssessRemoval()); }

std::optional<int> NothingToDo(Reporter& reporter, const RemovalNeed& need) {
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
  for (std::size_t i = 0; i < need.files.size(); ++i) {
    if (need.files[i] == FileNeed::UnknownLayout) PrintUnknownLayout(reporter, i);
    if (need.files[i] == FileNeed::Damaged) {
      const WideString skin = InstallFile(messenger::kSkinFileTable[i].skin);
      Sayf(reporter, LineMeaning::Failure, DamagedSkinLine(need.plans[i]), WideView(skin));
      NoteDamagedSkin(skin);
    }
  }
  if (need.AnyDamaged()) {
    NoteFailureIsDamageAlone();
    return exit_code::kFileFailed;
  }
  return need.AnyUnknownLayout() ? exit_code::kUnknownLayout : exit_code::kDone;
}

void PrintUnknownLayout(Reporter& reporter, std::size_t index) {
  const WideString skin = InstallFile(messenger::kSkinFileTable[index].skin);
  Sayf(reporter, LineMeaning::Notice, operation_text::kUnknownLayout, WideView(skin));
  NoteUnknownLayout(skin);
}
