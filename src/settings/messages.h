// Everything the settings subsystem says, as the user sees it.
#pragma once

#include "platform/wide.h"

namespace settings_text {

// The settings file beside the executable is missing (also printed by the ad
// removal when a switch is missing).
inline constexpr const char16_t* kIniMissing1 = u"\t\t광고제거기 설정파일이 없거나 읽을 수 없습니다.\n";
inline constexpr const char16_t* kIniMissing2 = u"\t\t설정파일이 실행파일과 같은 폴더에 위치하는지 확인해주세요.\n";
inline constexpr const char16_t* kIniMissing3 = u"\t\t설정파일에 설정이 올바르게 되어있는지 확인해주세요.\n";

}  // namespace settings_text
