/*
 * Looks a switch up in theSettings and compares its whole text form.
 */
#include "settings/switches.h"

#include "settings/settings_store.h"

bool IsSwitchOn(platform::WideView name) {
  return theSettings.Get(kSwitchSection, name).ToText() == u"1";
}
