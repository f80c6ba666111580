// The run context as the settings give it now.
#pragma once

#include "settings/installation_context.h"

Installation ReadInstallation();
