// Everything the console front end says, as the user sees it.
#pragma once

namespace app_text {

inline constexpr const char16_t* kSeparator =
    u"========================================================\n";
inline constexpr const char16_t* kTitle = u"톨벡 광고 제거기 ( for Build 1100 ) Ver. 2009-09-02";
inline constexpr const char16_t* kCredit = u"                                    제작 : Vorlax";
inline constexpr const char16_t* kLineFormat = u"%s\n";
inline constexpr const char16_t* kInstallPathLine = u"톨벡 설치 경로 = %s\n";
inline constexpr const char16_t* kChoiceSetPath = u"톨벡 설치 경로 설정 = %d\n";
inline constexpr const char16_t* kChoiceRemove = u"톨벡 광고 제거 = %d\n";
inline constexpr const char16_t* kChoiceRestore = u"톨벡 광고 복구 = %d\n";
inline constexpr const char16_t* kChoiceQuit = u"톨벡 광고 제거기 종료 = %d\n";
inline constexpr const char16_t* kChoicePrompt = u"선택해주세요 -----> ";

inline constexpr const char16_t* kAskFolder1 = u"\t톨벡이 설치된 경로를 입력해주세요.\n";
inline constexpr const char16_t* kAskFolder2 =
    u"\tTolvekMain.exe 가 포함된 폴더의 부모폴더를 입력해야합니다.\n";
inline constexpr const char16_t* kFolderPrompt = u"\t경로 : ";

// ---- A run without the menu ----------------------------------------------

// %s: the program's own file name, whichever of the two it is and however
// it was renamed.
inline constexpr const char16_t* kUsageLine =
    u"사용법 : %s 작업 [/path 폴더] [/yes] [/restart] [/force] [/elevate] [/quiet]\n";
// What each program does when it is started without arguments.
inline constexpr const char16_t* kUsageWithoutArgumentsMenu = u"인수 없이 실행하면 메뉴를 보여줍니다.\n";
inline constexpr const char16_t* kUsageWithoutArgumentsWindow = u"인수 없이 실행하면 창을 엽니다.\n";
inline constexpr const char16_t* kUsage =
    u"\n"
    u"작업 :\n"
    u"  /remove            톨벡 광고를 제거합니다 (메뉴의 1번).\n"
    u"  /remove /dry-run   무엇을 수정할지 보여주기만 하고 아무것도 바꾸지 않습니다.\n"
    u"  /restore           백업한 스킨 파일을 복원합니다 (메뉴의 2번).\n"
    u"  /status            스킨 파일과 백업, 톨벡 실행 여부, 설치 경로와 설정값을 보여줍니다.\n"
    u"  /autostart on      로그온할 때마다 광고를 제거하도록 등록합니다 (창 없이).\n"
    u"  /autostart off     그 등록을 지웁니다.\n"
    u"  /?, /help          이 도움말을 보여줍니다.\n"
    u"\n"
    u"옵션 :\n"
    u"  /path 폴더         이번 실행에 쓸 톨벡 설치 경로입니다 (메뉴의 0번과 같이,\n"
    u"                     TolvekMain.exe 가 포함된 폴더의 부모폴더).\n"
    u"  /yes               실행 중인 톨벡을 묻지 않고 종료합니다. 없으면 톨벡이\n"
    u"                     실행 중일 때 광고를 제거하지 않습니다.\n"
    u"  /restart           /yes 로 종료한 톨벡을 광고를 제거한 뒤 다시 시작합니다.\n"
    u"  /force             복원할 때, 백업을 수정한 파일이 아니어서 복원하지 않을\n"
    u"                     파일도 백업으로 되돌립니다.\n"
    u"  /elevate           Windows가 쓰기를 거부하면 관리자 권한으로 다시 실행합니다.\n"
    u"  /quiet             잘 끝나면 아무것도 출력하지 않습니다. 종료 코드가 0 이\n"
    u"                     아니면 모든 출력을 보여줍니다.\n"
    u"옵션은 / 또는 - 로 시작하며 대소문자를 가리지 않습니다.\n"
    u"\n"
    u"종료 코드 :\n"
    u"  0  완료\n"
    u"  1  프로그램을 초기화하지 못했습니다\n"
    u"  2  인수가 잘못되었습니다\n"
    u"  3  톨벡이 실행 중이며 종료되지 않았습니다\n"
    u"  4  설정값이 없습니다\n"
    u"  5  파일을 백업, 수정 또는 복원하지 못했습니다\n"
    u"  6  톨벡 설치 경로를 찾을 수 없습니다\n"
    u"  7  관리자 권한이 필요합니다\n"
    u"  8  이 도구가 모르는 형식의 스킨 파일이 있습니다\n"
    u"  9  다른 광고 제거기가 이 설치 폴더에서 작업 중입니다\n";

// Before the usage when the windowless program got no arguments and could
// make no window. %s: its own file name.
inline constexpr const char16_t* kWindowlessNeedsOperation =
    u"%s 는 창을 열 수 없어 명령줄의 작업 하나만 합니다. 작업을 골라주세요.\n\n";

// After an argument error, in place of the whole usage. %s: the program's
// own file name.
inline constexpr const char16_t* kSeeHelp = u"사용법은 %s /? 로 볼 수 있습니다.\n";

inline constexpr const char16_t* kUnknownOption = u"알 수 없는 옵션입니다 : %s\n";
inline constexpr const char16_t* kMissingPathValue = u"/path 다음에 톨벡 설치 경로를 적어주세요.\n";
inline constexpr const char16_t* kPathTwice = u"/path 는 한 번만 쓸 수 있습니다.\n";
inline constexpr const char16_t* kEmptyPathValue = u"/path 다음의 톨벡 설치 경로가 비어 있습니다.\n";
// %s: the folder, up to the quote. In cmd a backslash before the closing
// quote escapes it, and the rest of the line joins the folder.
inline constexpr const char16_t* kPathCutAtQuote =
    u"/path 의 경로에 따옴표(\")가 있어 그 앞까지만 경로로 쓰고, 뒤는 옵션으로 읽었습니다 : %s\n";
inline constexpr const char16_t* kTwoOperations = u"작업은 하나만 고를 수 있습니다 : %s\n";
inline constexpr const char16_t* kDryRunWithoutRemove =
    u"/dry-run 은 /remove 와 함께만 쓸 수 있습니다.\n";
inline constexpr const char16_t* kBadAutostartWord =
    u"/autostart 다음에 on 또는 off 를 적어주세요 : %s\n";
inline constexpr const char16_t* kMissingAutostartWord =
    u"/autostart 다음에 on(로그온할 때마다 광고 제거) 또는 off(그 등록 지우기)를 적어주세요.\n";
inline constexpr const char16_t* kAutostartOnAndOff =
    u"/autostart 는 on 과 off 중 하나만 고를 수 있습니다.\n";
inline constexpr const char16_t* kNoOperation =
    u"작업(/remove, /restore, /status, /autostart)을 하나 골라주세요.\n";

// /relaunched:, /relaunch-proof: and /no-console given by anyone but this
// program starting its own copy as administrator.
inline constexpr const char16_t* kRelaunchOptionsRefused =
    u"/relaunched:, /relaunch-proof:, /no-console 옵션은 광고 제거기가 관리자 권한으로 다시 실행할 때만 씁니다.\n";


// A write refused for lack of rights: the way out, in the guard's form.
inline constexpr const char16_t* kRelaunchChoiceYes = u"\n\t관리자 권한으로 다시 실행 -> 1\n";
inline constexpr const char16_t* kRelaunchChoiceNo = u"\t그만두기                   -> 2\n";

// Started from Explorer, the window would close with the program.
inline constexpr const char16_t* kPressEnter = u"\n끝내려면 Enter 키를 누르세요... ";

// The console's questions: the guard's, and the later ones asked in its form.
inline constexpr const char16_t* kGuardChoiceTerminate = u"\t톨벡을 종료하시겠습니까 -> 1\n";
inline constexpr const char16_t* kGuardChoiceQuit = u"\t광고 제거기 종료           -> 2\n";
inline constexpr const char16_t* kGuardChoicePrompt = u"\t선택해주세요               -> ";
// Asked once, after the lines of all three files, when a restore refused
// some of them.
inline constexpr const char16_t* kRestoreAnywayQuestion =
    u"\n\t복원하지 않은 파일을 그래도 백업으로 되돌리시겠습니까 -> 1\n";
inline constexpr const char16_t* kRestoreAnywayNo = u"\t그대로 두기                                -> 2\n";

}  // namespace app_text
