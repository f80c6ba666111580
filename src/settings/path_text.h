// The few shell path operations the program needs, on wide text with
// backslashes (and, for the Linux build's own paths, slashes) as separators.
#pragma once

#include "platform/wide.h"

using platform::WideString;
using platform::WideView;

// PathRemoveExtensionW: drops the last ".xxx" of the final path component.
WideString RemoveExtension(WideView path);

// PathAddExtensionW: appends the extension when the final component has none.
WideString AddExtension(WideView path, WideView extension);
