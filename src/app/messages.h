// Everything the console front end says, as the user sees it.
#pragma once

namespace app_text {

inline constexpr const char16_t* kFrameworkFailed = u"Fatal Error: MFC initialization failed\n";

inline constexpr const char16_t* kSeparator =
    u"========================================================\n";
inline constexpr const char16_t* kTitle = u"톨벡 광고 제거기 ( for Build 1100 ) Ver. 2009-09-02";
inline constexpr const char16_t* kCredit = u"                                    제작 : Vorlax";
inline constexpr const char16_t* kLineFormat = u"%s\n";
inline constexpr const char16_t* kInstallPathLine = u"톨벡 설치 경로 = %s\n";
inline constexpr const char16_t* kEmptyLine = u"\n";
inline constexpr const char16_t* kChoiceSetPath = u"톨벡 설치 경로 설정 = %d\n";
inline constexpr const char16_t* kChoiceRemove = u"톨벡 광고 제거 = %d\n";
inline constexpr const char16_t* kChoiceRestore = u"톨벡 광고 복구 = %d\n";
inline constexpr const char16_t* kChoiceQuit = u"톨벡 광고 제거기 종료 = %d\n";
inline constexpr const char16_t* kChoicePrompt = u"선택해주세요 -----> ";

inline constexpr const char16_t* kAskFolder1 = u"\t톨벡이 설치된 경로를 입력해주세요.\n";
inline constexpr const char16_t* kAskFolder2 =
    u"\tTolvekMain.exe 가 포함된 폴더의 부모폴더를 입력해야합니다.\n";
inline constexpr const char16_t* kFolderPrompt = u"\t경로 : ";
inline constexpr const char16_t* kFolderNotFound = u"경로 %s 에 톨벡 파일이 존재하지 않습니다\n";

}  // namespace app_text
