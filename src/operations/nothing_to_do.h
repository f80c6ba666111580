// The check before a removal: at most logons the skins are ad-free already.
#pragma once

#include <cstddef>
#include <optional>

#include "operations/layout_notices.h"
#include "operations/removal_need.h"
#include "report/reporter.h"
#include "settings/installation_context.h"

// With every switch there and nothing for a removal to do: the one line,
// and a line per skin file of a layout this tool does not know, each such
// file and each damaged one noted in `notices`. Gives the
// exit code (0, kUnknownLayout, or kFileFailed when a file is damaged: its
// line says which of three), or nullopt when there is work to do.
std::optional<int> NothingToDo(Reporter& reporter, const Installation& installation,
                               LayoutNotices& notices);
// The same for a check already made.
std::optional<int> NothingToDo(Reporter& reporter, const Installation& installation,
                               const RemovalNeed& need, LayoutNotices& notices);

// The line for row `index` of messenger::kSkinFileTable, whose layout this
// tool does not know; the row is noted in `notices`.
void PrintUnknownLayout(Reporter& reporter, const Installation& installation, std::size_t index,
                        LayoutNotices& notices);
