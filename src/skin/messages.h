// What the ad removal and its skin edit recipes say, as the user sees it.
#pragma once

namespace skin_text {

// The ad removal itself: the guard said stop, or a switch is missing.
inline constexpr const char16_t* kGuardStopped = u"\t\t톨벡을 종료하는데 실패하였습니다.\n";
inline constexpr const char16_t* kCloseMessengerYourself =
    u"\t\t톨벡을 직접 종료하신 후 재실행하여 주세요.\n";
inline constexpr const char16_t* kSwitchMissing =
    u"\t일부 설정값이 존재하지 않거나, 정상적인 값이 아닙니다.\n";
inline constexpr const char16_t* kCheckSettingsFile = u"\t설정 파일을 확인해주세요.\n";

inline constexpr const char16_t* kRecipeStart = u"\n\n";

inline constexpr const char16_t* kChatHeading = u"\t대화창 광고 수정 시작\n";
inline constexpr const char16_t* kChatOpening = u"\t대화창 파일 : %s 열기\n";

inline constexpr const char16_t* kMemoReadHeading = u"\t쪽지읽기창 광고 수정\n";
inline constexpr const char16_t* kMemoReadOpening = u"\t쪽지읽기창 파일 : %s 열기\n";

inline constexpr const char16_t* kMainHeading = u"\t주 화면 광고 수정\n";
inline constexpr const char16_t* kMainOpening = u"\t주 화면 파일 : %s 열기\n";

// %s is the skin file's full path in each of these; %d a Windows error code.
inline constexpr const char16_t* kNoBackup = u"\t%s 파일의 백업이 없어 수정하지 않았습니다.\n";
inline constexpr const char16_t* kNotWhollyReadable =
    u"\t%s 파일을 온전히 읽을 수 없어 수정하지 않았습니다.\n";
inline constexpr const char16_t* kSaveFailed =
    u"\t%s 파일을 저장하지 못했습니다 (오류 코드 %d). 원래 파일은 그대로 남아 있습니다.\n";

}  // namespace skin_text
