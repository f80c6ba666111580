// The check before a removal: at most logons the skins are ad-free already.
#pragma once

#include <cstddef>
#include <optional>

#include "operations/removal_need.h"
#include "report/reporter.h"

// With every switch there and nothing for a removal to do: the one line,
// and a line per skin file of a layout this tool does not know. Gives the
// exit code (0, kUnknownLayout, or kFileFailed when a file is damaged: its
// line says which of three), or nullopt when there is work to do.
std::optional<int> NothingToDo(Reporter& reporter);
// The same for a check already made.
std::optional<int> NothingToDo(Reporter& reporter, const RemovalNeed& need);

// The line for row `index` of messenger::kSkinFileTable, whose layout this
// tool does not know; the row is noted for the log.
void PrintUnknownLayout(Reporter& reporter, std::size_t index);
