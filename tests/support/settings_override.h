// A test's run context: the settings of an installation in a temporary
// folder, read from an INI file alone, as a run reads them at its start.
#pragma once

#include <string_view>

#include "settings/installation_context.h"
#include "settings/settings_store.h"

namespace test_support {

// A store that gives `folder` as the installation folder and reads the
// switches from the INI file `iniPath` alone (no registry; nothing at all
// when it is empty).
SettingsStore StoreAt(std::u16string_view folder, std::u16string_view iniPath = {});

// The run context that store gives.
Installation ContextAt(std::u16string_view folder, std::u16string_view iniPath = {});

}  // namespace test_support
