// Everything the running-messenger guard says, as the user sees it.
#pragma once

namespace guard_text {

inline constexpr const char16_t* kChecking = u"\t톨벡 실행 여부 확인 중... \n";
inline constexpr const char16_t* kRunning = u"\t톨벡이 실행중 입니다. \n\n";
inline constexpr const char16_t* kChoiceTerminate = u"\t톨벡을 종료하시겠습니까 -> 1\n";
inline constexpr const char16_t* kChoiceQuit = u"\t광고 제거기 종료           -> 2\n";
inline constexpr const char16_t* kChoicePrompt = u"\t선택해주세요               -> ";

}  // namespace guard_text
