// What the skin edit recipes say, as the user sees it.
#pragma once

namespace skin_text {

inline constexpr const char16_t* kRecipeStart = u"\n\n";

inline constexpr const char16_t* kChatHeading = u"\t대화창 광고 수정 시작\n";
inline constexpr const char16_t* kChatOpening = u"\t대화창 파일 : %s 열기\n";

inline constexpr const char16_t* kMemoReadHeading = u"\t쪽지읽기창 광고 수정\n";
inline constexpr const char16_t* kMemoReadOpening = u"\t쪽지읽기창 파일 : %s 열기\n";

inline constexpr const char16_t* kMainHeading = u"\t주 화면 광고 수정\n";
inline constexpr const char16_t* kMainOpening = u"\t주 화면 파일 : %s 열기\n";

// %s is the skin file's full path in each of these.
inline constexpr const char16_t* kNoBackup = u"\t%s 파일의 백업이 없어 수정하지 않았습니다.\n";
inline constexpr const char16_t* kNotWhollyReadable =
    u"\t%s 파일을 온전히 읽을 수 없어 수정하지 않았습니다.\n";
inline constexpr const char16_t* kSaveFailed =
    u"\t%s 파일을 저장하지 못했습니다. 원래 파일은 그대로 남아 있습니다.\n";

}  // namespace skin_text
