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

// The guard found the messenger and was not told to end it (no /yes);
// followed by the line that asks the user to close it.
inline constexpr const char16_t* kNotEndedWithoutYes =
    u"\t\t/yes 가 없어 실행 중인 톨벡을 종료하지 않았습니다.\n";

// The messenger, started again after the removal had ended it (/restart).
inline constexpr const char16_t* kMessengerRestarted = u"\t톨벡을 다시 시작했습니다.\n";
inline constexpr const char16_t* kMessengerNotRestarted =
    u"\t톨벡을 다시 시작하지 못했습니다 (오류 코드 %d). 톨벡을 직접 실행해주세요.\n";

// One run at a time per installation folder. Said once, before the wait.
inline constexpr const char16_t* kAnotherRunWaiting =
    u"\t다른 광고 제거기가 이 설치 폴더에서 작업 중입니다. 끝나기를 기다립니다...\n";
inline constexpr const char16_t* kAnotherRunStillWorking =
    u"\t다른 광고 제거기의 작업이 끝나지 않아 아무것도 바꾸지 않고 멈췄습니다. 잠시 뒤에 다시 "
    u"실행해주세요.\n";
// /status and the dry run take no lock: what they show may change soon.
inline constexpr const char16_t* kAnotherRunWorking =
    u"\t다른 광고 제거기가 이 설치 폴더에서 작업 중입니다. 아래 내용은 그 작업이 끝나면 "
    u"달라질 수 있습니다.\n";
// %d: the Windows error code.
inline constexpr const char16_t* kInstallLockFailed =
    u"\t설치 폴더의 잠금을 만들지 못해 아무것도 바꾸지 않았습니다 (오류 코드 %d).\n";

}  // namespace operation_text
