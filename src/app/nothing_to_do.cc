/*
 * Ends a removal early when the assessment finds no work: it prints why and gives the exit code,
 * while an empty optional tells the caller to go on. The general reason comes first, then a line
 * for each file that is damaged or of unknown layout, which is noted as well as printed.
 */
#include "app/nothing_to_do.h"

#include "app/exit_codes.h"
#include "app/layout_notices.h"
#include "app/messages.h"
#include "backup/skin_backup.h"
#include "operations/removal_need.h"
#include "console/console_output.h"
#include "messenger/installation.h"
#include "settings/settings_store.h"

using platform::WideString;
using platform::WideView;

std::optional<int> NothingToDo() { return NothingToDo(AssessRemoval()); }

std::optional<int> NothingToDo(const RemovalNeed& need) {
  // Without the switches the caller goes on even when no work was found.
  if (!need.switchesPresent || need.AnyWork()) return std::nullopt;
  switch (need.WhyNoWork()) {
    case NoWork::AdFree:
      Print(app_text::kNothingToDo);
      break;
    case NoWork::AdsLeft:
      Print(app_text::kNothingToDoAdsLeft);
      break;
    case NoWork::EveryEditOff:
      Print(app_text::kNothingToDoEveryEditOff);
      break;
  }
  for (std::size_t i = 0; i < need.files.size(); ++i) {
    if (need.files[i] == FileNeed::UnknownLayout) PrintUnknownLayout(i);
    if (need.files[i] == FileNeed::Damaged) {
      const WideString skin = InstallFile(messenger::kSkinFileTable[i].skin);
      Printf(DamagedSkinLine(need.plans[i]), WideView(skin));
      NoteDamagedSkin(skin);
    }
  }
  // Damage outranks an unknown layout: one file of each gives kFileFailed. No edit was tried here,
  // so damage is the only failure to report.
  if (need.AnyDamaged()) {
    NoteFailureIsDamageAlone();
    return exit_code::kFileFailed;
  }
  return need.AnyUnknownLayout() ? exit_code::kUnknownLayout : exit_code::kDone;
}

void PrintUnknownLayout(std::size_t index) {
  const WideString skin = InstallFile(messenger::kSkinFileTable[index].skin);
  Printf(app_text::kUnknownLayout, WideView(skin));
  NoteUnknownLayout(skin);
}
