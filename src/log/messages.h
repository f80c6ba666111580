// What the log says, one line per event: the operation, then what became of
// the skin file (or of the messenger, or of this program).
#pragma once

namespace log_text {

// Operations.
inline constexpr const char16_t* kRemoval = u"광고 제거";
inline constexpr const char16_t* kRestore = u"광고 복원";
inline constexpr const char16_t* kMessenger = u"톨벡";
inline constexpr const char16_t* kElevation = u"관리자 권한";

// What became of a skin file. The refusal and failure texts take the
// reason (%s).
inline constexpr const char16_t* kAdsRemoved = u"광고를 제거했습니다";
inline constexpr const char16_t* kAlreadyAdFree = u"이미 광고가 제거되어 있습니다";
inline constexpr const char16_t* kBackupMade = u"백업을 만들었습니다";
inline constexpr const char16_t* kBackupRenewed = u"톨벡 업데이트 뒤의 파일로 백업을 새로 만들었습니다";
inline constexpr const char16_t* kRestored = u"백업에서 복원했습니다";
inline constexpr const char16_t* kRefused = u"거부했습니다 - %s";
inline constexpr const char16_t* kBackupDeleted = u"광고가 그대로 있어 같은 내용의 백업을 지웠습니다";
inline constexpr const char16_t* kOlderBackupKept =
    u"광고가 그대로 있어 톨벡 업데이트 전의 백업을 BackUP 폴더에 남겼습니다";
inline constexpr const char16_t* kNothingToDo = u"이미 광고가 제거되어 있어 아무것도 하지 않았습니다";
inline constexpr const char16_t* kNothingToDoAdsLeft =
    u"이 도구가 바꿀 수 있는 것이 없어 아무것도 하지 않았습니다";
inline constexpr const char16_t* kNothingToDoEveryEditOff =
    u"설정에서 모든 수정을 꺼 두어 아무것도 바꾸지 않았습니다";
inline constexpr const char16_t* kAnotherRunWorking =
    u"다른 광고 제거기가 이 설치 폴더에서 작업 중이어서 아무것도 바꾸지 않았습니다";

// Reasons, for kRefused and kFailed.
inline constexpr const char16_t* kNeedsAdministrator = u"관리자 권한이 필요합니다";
inline constexpr const char16_t* kNotAnEditOfTheBackup = u"이 백업을 수정한 파일이 아닙니다";
inline constexpr const char16_t* kNotComparedWithTheBackup =
    u"파일이나 그 백업을 온전히 읽을 수 없어 비교하지 못했습니다";
inline constexpr const char16_t* kBackupDamaged = u"백업이 손상되어 있어 원본이 아닙니다";
inline constexpr const char16_t* kBackupNotMade = u"백업하지 못했습니다";
inline constexpr const char16_t* kBackupNotMovedBack = u"백업을 되돌리지 못했습니다";
inline constexpr const char16_t* kFailed = u"실패했습니다 - %s";

// What became of the messenger, and of this program.
inline constexpr const char16_t* kMessengerEnded = u"실행 중인 톨벡을 종료했습니다";
inline constexpr const char16_t* kMessengerStarted = u"톨벡을 다시 시작했습니다";
inline constexpr const char16_t* kRelaunchedAsAdministrator = u"관리자 권한으로 다시 실행했습니다";
inline constexpr const char16_t* kCopyEndedWithoutResult =
    u"관리자 권한으로 실행한 사본이 결과를 알리지 않고 끝났습니다 (종료 코드 %d)";

}  // namespace log_text
