// A skin file and another of the same skin (its backup), judged and
// compared from the files, so that a large main window file is read in
// pieces and never held whole: what a restore and the status report need.
#pragma once

#include <optional>

#include "platform/wide.h"
#include "skin/skin_lineage.h"

// `skin` is one of the messenger::k...Skin paths in each of these.

// The judgement LoadAndJudge makes of the file at `path`, keeping nothing.
SkinJudgement JudgeSkinFile(platform::WideView skin, platform::WideView path);

// Each comparison below also judges the second file on the same read, when
// `secondPlausible` is given: IsPlausibleSkinText of its text, or nullopt
// when it was not read whole.

// The two files hold the same text as they decode; nullopt when either
// cannot be read whole.
std::optional<bool> SameSkinText(platform::WideView skin, platform::WideView a,
                                 platform::WideView b,
                                 std::optional<bool>* secondPlausible = nullptr);

// IsOwnEditOf for the texts of the two files; nullopt when either cannot be
// read whole.
std::optional<bool> IsOwnEditOfFile(platform::WideView skin, platform::WideView current,
                                    platform::WideView original,
                                    std::optional<bool>* secondPlausible = nullptr);
