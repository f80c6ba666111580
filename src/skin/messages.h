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

// %s is the skin file's full path in each of these; %d a Windows error code.
inline constexpr const char16_t* kNoBackup = u"\t%s 파일의 백업이 없어 수정하지 않았습니다.\n";
inline constexpr const char16_t* kNotWhollyReadable =
    u"\t%s 파일을 온전히 읽을 수 없어 수정하지 않았습니다.\n";
inline constexpr const char16_t* kSaveFailed =
    u"\t%s 파일을 저장하지 못했습니다 (오류 코드 %d). 원래 파일은 그대로 남아 있습니다.\n";

// Windows refused to write into the installation folder (%s) for lack of
// rights: said once, and the operation stops there.
inline constexpr const char16_t* kRightsRefused =
    u"\tWindows가 톨벡 설치 폴더 %s 에 쓰는 것을 거부했습니다. 관리자 권한이 필요합니다.\n"
    u"\t광고 제거기를 관리자 권한으로 실행해주세요 (마우스 오른쪽 버튼 클릭 - 관리자 권한으로 실행).\n";

// Another program (a virus scanner, an indexer) holds a file open: the
// run waits for it, said once per run, and then names the file (%s) it
// could not replace. Administrator rights would not help.
inline constexpr const char16_t* kWaitingForHeldFile =
    u"\t다른 프로그램이 파일을 사용하고 있습니다. 파일을 놓아줄 때까지 잠시 기다립니다...\n";
inline constexpr const char16_t* kHeldByAnotherProgram =
    u"\t다른 프로그램(백신, 검색 색인 등)이 %s 파일을 사용하고 있어 바꾸지 못했습니다. "
    u"파일은 그대로 남아 있습니다. 그 프로그램이 끝난 뒤 다시 실행해주세요.\n";

}  // namespace skin_text
