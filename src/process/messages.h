// Everything the running-messenger guard says, as the user sees it.
#pragma once

namespace guard_text {

inline constexpr const char16_t* kChecking = u"\t톨벡 실행 여부 확인 중... \n";
inline constexpr const char16_t* kRunning = u"\t톨벡이 실행중 입니다. \n\n";

}  // namespace guard_text
