// What the operations say of their own, as the user sees it.
#pragma once

namespace operation_text {

// The ad removal itself: the guard said stop, or a switch is missing.
inline constexpr const char16_t* kGuardStopped = u"\t\t톨벡을 종료하는데 실패하였습니다.\n";
inline constexpr const char16_t* kCloseMessengerYourself =
    u"\t\t톨벡을 직접 종료하신 후 재실행하여 주세요.\n";
inline constexpr const char16_t* kSwitchMissing =
    u"\t일부 설정값이 존재하지 않거나, 정상적인 값이 아닙니다.\n";
inline constexpr const char16_t* kCheckSettingsFile = u"\t설정 파일을 확인해주세요.\n";

}  // namespace operation_text
