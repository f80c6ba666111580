// Everything the window says, as the user sees it.
#pragma once

namespace window_text {

inline constexpr const char16_t* kTitle = u"톨벡 광고 제거기";

inline constexpr const char16_t* kFolderLabel = u"설치 폴더(&F)";
inline constexpr const char16_t* kBrowseWithMnemonic = u"찾아보기(&B)...";
inline constexpr const char16_t* kBrowseTitle = u"톨벡이 설치된 폴더를 골라주세요";
inline constexpr const char16_t* kFolderUnknown = u"(알 수 없음)";
inline constexpr const char16_t* kNoMessengerHere = u"이 폴더에는 BIN\\TolvekMain.exe 가 없습니다.";
inline constexpr const char16_t* kNoFolderKnown = u"톨벡 설치 폴더를 찾지 못했습니다. 찾아보기로 골라주세요.";

inline constexpr const char16_t* kColumnFile = u"파일";
inline constexpr const char16_t* kColumnState = u"상태";
inline constexpr const char16_t* kColumnBackup = u"백업";

inline constexpr const char16_t* kChatWindow = u"대화창";
inline constexpr const char16_t* kMemoReadWindow = u"쪽지읽기창";
inline constexpr const char16_t* kMainWindow = u"주 화면";

inline constexpr const char16_t* kStateHasAds = u"광고 있음";
inline constexpr const char16_t* kStateAdFree = u"광고 제거됨";
inline constexpr const char16_t* kStatePartly = u"일부 제거됨";
inline constexpr const char16_t* kStateUnknownLayout = u"알 수 없는 형식";
inline constexpr const char16_t* kStateMissing = u"파일 없음";
inline constexpr const char16_t* kStateUnreadable = u"읽을 수 없음";
inline constexpr const char16_t* kStateDamaged = u"손상됨";

inline constexpr const char16_t* kBackupPresent = u"있음";
inline constexpr const char16_t* kBackupMissing = u"없음";
inline constexpr const char16_t* kBackupOlder = u"더 오래된 백업";
inline constexpr const char16_t* kBackupNotThisFile = u"이 파일의 백업이 아님";
inline constexpr const char16_t* kBackupNotComparable = u"비교할 수 없음";
inline constexpr const char16_t* kBackupDamaged = u"손상됨";
// After the backup's state, when BackUP\old holds a file for the row.
inline constexpr const char16_t* kPreviousBackupKept = u" (BackUP\\old 에 이전 백업)";

inline constexpr const char16_t* kSwitchesLabel = u"설정";
inline constexpr const char16_t* kSwitchMissingNote = u"설정 파일에 없는 항목이 있어 광고를 제거할 수 없습니다.";
inline constexpr const char16_t* kIniMissingNote = u"설정 파일이 없습니다: %s";
inline constexpr const char16_t* kOpenIni = u"설정 파일 열기(&S)";

inline constexpr const char16_t* kRemove = u"광고 제거(&R)";
inline constexpr const char16_t* kRestore = u"광고 복구(&U)";
inline constexpr const char16_t* kClose = u"닫기(&C)";
inline constexpr const char16_t* kAutostart = u"로그온할 때마다 다시 적용(&L)";
inline constexpr const char16_t* kOutputLabel = u"작업 내용";
inline constexpr const char16_t* kWorking = u"작업 중...";

inline constexpr const char16_t* kAskEndMessenger =
    u"톨벡이 실행 중입니다. 톨벡을 종료하고 광고를 제거할까요?";
inline constexpr const char16_t* kAskRestoreAnyway =
    u"백업이 지금 파일의 원본이 아닌 파일이 있습니다. 그래도 백업으로 되돌릴까요?";
inline constexpr const char16_t* kAskRunAsAdministrator =
    u"이 폴더를 바꿀 권한이 없습니다. 관리자 권한으로 다시 실행할까요?";

}  // namespace window_text
