// Everything the window says, as the user sees it.
#pragma once

namespace window_text {

// WindowTitle() adds a space and the build's version after this text, so no version belongs here.
inline constexpr const char16_t* kTitle = u"톨벡 광고 제거기";

inline constexpr const char16_t* kFolderLabel = u"설치 폴더(&F)";
inline constexpr const char16_t* kBrowseWithMnemonic = u"찾아보기(&B)...";
inline constexpr const char16_t* kBrowseTitle = u"톨벡이 설치된 폴더를 골라주세요";
inline constexpr const char16_t* kFolderUnknown = u"(알 수 없음)";
inline constexpr const char16_t* kColumnFile = u"파일";
inline constexpr const char16_t* kColumnState = u"상태";
inline constexpr const char16_t* kColumnBackup = u"백업";

// FileName() puts these three into skin file table order, which is not the order they are declared
// in here.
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
// The switches by what they remove, in the order of kSwitches; the reserved
// one is not shown.
inline constexpr const char16_t* kSwitchMainViewAd = u"주 화면 광고";
inline constexpr const char16_t* kSwitchMainViewBlank = u"주 화면 아래 빈칸";
inline constexpr const char16_t* kSwitchMainViewInfoPanel = u"알림 패널";
inline constexpr const char16_t* kSwitchReserved = u"예약된 설정";
inline constexpr const char16_t* kSwitchMainChatAd = u"대화창 광고";
inline constexpr const char16_t* kSwitchMemoReadAd = u"쪽지 광고";
// The reserved switch, named where its absence is said; %s: its INI key.
inline constexpr const char16_t* kReservedSwitchNamed = u"예약된 설정(%s)";
inline constexpr const char16_t* kOpenIni = u"설정 파일 열기(&S)";

inline constexpr const char16_t* kRemove = u"광고 제거(&R)";
inline constexpr const char16_t* kRestore = u"광고 복원(&U)";
inline constexpr const char16_t* kClose = u"닫기(&C)";
inline constexpr const char16_t* kAutostart = u"로그온할 때마다 광고 제거(&L)";
inline constexpr const char16_t* kRestartAfterWork = u"작업이 끝나면 톨벡 다시 시작(&T)";
inline constexpr const char16_t* kDetails = u"자세히(&D)";
inline constexpr const char16_t* kDetailsHide = u"간단히(&D)";
inline constexpr const char16_t* kCopyDetails = u"내용 복사(&O)";
inline constexpr const char16_t* kWorking = u"작업 중...";
// Joins the names of a list said in one line.
inline constexpr const char16_t* kListSeparator = u", ";

// The status line at the top: where things stand.
inline constexpr const char16_t* kStatusAllRemoved = u"광고가 모두 제거되어 있습니다.";
inline constexpr const char16_t* kStatusRemovedAsSet = u"설정에서 켠 광고는 모두 제거되어 있습니다.";
inline constexpr const char16_t* kStatusHasAds = u"광고가 있습니다. [광고 제거]를 누르세요.";
inline constexpr const char16_t* kStatusPartly = u"광고가 일부 남아 있습니다. [광고 제거]를 누르세요.";
inline constexpr const char16_t* kStatusSomeUnknown =
    u"일부 파일은 이 도구가 모르는 형식이라 광고가 남아 있습니다.";
inline constexpr const char16_t* kStatusAllUnknown =
    u"스킨 파일이 이 도구가 모르는 형식이라 광고를 제거할 수 없습니다.";
inline constexpr const char16_t* kStatusNoFolder = u"톨벡 폴더를 찾지 못했습니다. [찾아보기]로 골라 주세요.";
inline constexpr const char16_t* kStatusNoMessenger =
    u"이 폴더에는 톨벡이 없습니다(BIN\\TolvekMain.exe). [찾아보기]로 톨벡 폴더를 골라 주세요.";
// %s: the INI file's full path.
inline constexpr const char16_t* kStatusNoIni = u"설정 파일이 없어 광고를 제거할 수 없습니다: %s";
// %s: the missing switches by name.
inline constexpr const char16_t* kStatusSwitchMissing =
    u"설정 파일에 빠진 항목이 있어 광고를 제거할 수 없습니다: %s";
// %s: the files by name.
inline constexpr const char16_t* kStatusDamaged = u"손상된 스킨 파일이 있습니다: %s";
inline constexpr const char16_t* kStatusDamagedRestorable =
    u"손상된 스킨 파일이 있습니다: %s. [광고 복원]으로 백업을 되돌릴 수 있습니다.";
inline constexpr const char16_t* kStatusUnreadable = u"읽을 수 없는 스킨 파일이 있습니다: %s";
inline constexpr const char16_t* kStatusFileMissing = u"스킨 파일이 없습니다: %s";
// In the result's place while work runs and has said nothing yet.
inline constexpr const char16_t* kStatusWorking = u"작업 중입니다. 잠시 기다려 주세요.";
// Put before the state once a picked folder holds the messenger.
inline constexpr const char16_t* kStatusFolderPicked = u"고른 폴더에서 톨벡을 찾았습니다. ";

// The result line after an operation. %d: a count; %s: the files and why.
inline constexpr const char16_t* kResultRemoved = u"완료: 파일 %d개의 광고를 제거했습니다.";
inline constexpr const char16_t* kResultRestored = u"완료: 파일 %d개를 원래대로 되돌렸습니다.";
inline constexpr const char16_t* kResultNothingToChange = u"바꿀 것이 없었습니다.";
inline constexpr const char16_t* kResultNothingToRestore = u"되돌릴 것이 없었습니다.";
inline constexpr const char16_t* kResultSomeFailed = u"일부 파일을 처리하지 못했습니다: %s";
inline constexpr const char16_t* kResultRemovalFailed = u"광고를 제거하지 못했습니다: %s";
inline constexpr const char16_t* kResultRestoreFailed = u"스킨 파일을 복원하지 못했습니다: %s";
inline constexpr const char16_t* kResultMessengerLeftRunning =
    u"톨벡이 실행 중이어서 아무것도 바꾸지 않았습니다.";
// An administrator's copy met the missing right all the same.
inline constexpr const char16_t* kResultRightsRefusedToCopy =
    u"관리자 권한으로 실행했지만 이 폴더를 바꿀 권한이 없어 작업을 마치지 못했습니다.";
inline constexpr const char16_t* kResultRightsNeeded =
    u"이 폴더를 바꿀 권한이 없어 작업을 마치지 못했습니다. 관리자 권한으로 다시 실행해 주세요.";
inline constexpr const char16_t* kResultNotFinished =
    u"작업을 마치지 못했습니다. [자세히]에서 내용을 볼 수 있습니다.";
inline constexpr const char16_t* kResultLogonOn = u"로그온할 때마다 광고를 다시 제거합니다.";
inline constexpr const char16_t* kResultLogonOff = u"로그온할 때 광고를 제거하지 않습니다.";
inline constexpr const char16_t* kResultLogonFailed =
    u"로그온 설정을 바꾸지 못했습니다. [자세히]에서 내용을 볼 수 있습니다.";
// After the result, when an administrator's copy did the work.
inline constexpr const char16_t* kByAdministratorCopy = u" (관리자 권한으로 실행)";
// A file and why it was not done, in the result line: %s %s.
inline constexpr const char16_t* kFileWithReason = u"%s (%s)";

// Why a file was not done, short, in the result line.
inline constexpr const char16_t* kReasonHeld = u"다른 프로그램이 사용 중";
inline constexpr const char16_t* kReasonRights = u"권한 없음";
inline constexpr const char16_t* kReasonUnknownLayout = u"모르는 형식";
inline constexpr const char16_t* kReasonDamaged = u"손상된 파일";
inline constexpr const char16_t* kReasonMissing = u"파일 없음";
inline constexpr const char16_t* kReasonRefused = u"원본이 아닌 백업";
inline constexpr const char16_t* kReasonNotOpened = u"열 수 없음";
inline constexpr const char16_t* kReasonNoBackup = u"백업을 만들 수 없음";
inline constexpr const char16_t* kReasonNotWhollyReadable = u"끝까지 읽을 수 없음";
inline constexpr const char16_t* kReasonSaveFailed = u"저장 실패";
inline constexpr const char16_t* kReasonBackupNotRenewed = u"백업을 새로 만들 수 없음";
inline constexpr const char16_t* kReasonFailed = u"실패";
// %d: the system's error code.
inline constexpr const char16_t* kReasonErrorCode = u"오류 코드 %d";

// One short line per file: %s: the file's name, then what became of it.
inline constexpr const char16_t* kFileLine = u"%s: %s";
inline constexpr const char16_t* kLineEdited = u"광고를 제거했습니다";
inline constexpr const char16_t* kLineAlreadyAdFree = u"광고가 이미 없습니다";
inline constexpr const char16_t* kLineSwitchedOff = u"설정에서 꺼져 있어 그대로 두었습니다";
inline constexpr const char16_t* kLineNoOriginal = u"이미 바뀐 파일인데 원본이 없어 그대로 두었습니다";
inline constexpr const char16_t* kLineUnknownLayout = u"이 도구가 모르는 형식이라 광고가 남아 있습니다";
inline constexpr const char16_t* kLineHeld = u"다른 프로그램이 사용 중이라 바꾸지 못했습니다";
inline constexpr const char16_t* kLineRights = u"권한이 없어 바꾸지 못했습니다";
inline constexpr const char16_t* kLineDamaged = u"손상된 파일이라 건드리지 않았습니다";
inline constexpr const char16_t* kLineMissing = u"파일이 없습니다";
inline constexpr const char16_t* kLineNotOpened = u"파일을 열지 못했습니다";
inline constexpr const char16_t* kLineNoBackup = u"백업을 만들지 못해 바꾸지 않았습니다";
inline constexpr const char16_t* kLineNotWhollyReadable = u"끝까지 읽을 수 없어 바꾸지 않았습니다";
inline constexpr const char16_t* kLineSaveFailed = u"저장하지 못했습니다. 파일은 그대로입니다";
inline constexpr const char16_t* kLineBackupNotRenewed = u"오래된 백업을 새로 만들지 못해 바꾸지 않았습니다";
inline constexpr const char16_t* kLineFailed = u"처리하지 못했습니다";
inline constexpr const char16_t* kLineRestored = u"원래대로 되돌렸습니다";
inline constexpr const char16_t* kLineRestoredOverDamaged = u"손상된 파일을 백업으로 되돌렸습니다";
inline constexpr const char16_t* kLineRestoredAnyway = u"원본이 아닌 백업이지만 되돌렸습니다";
inline constexpr const char16_t* kLineNoBackupToRestore = u"백업이 없어 그대로입니다";
inline constexpr const char16_t* kLineBackupDeleted = u"광고가 있는 원래 파일이라 백업만 지웠습니다";
inline constexpr const char16_t* kLineBackupKept = u"광고가 있는 원래 파일이라 그대로 두었습니다";
inline constexpr const char16_t* kLineRefused = u"백업이 이 파일의 원본이 아니라 되돌리지 않았습니다";
inline constexpr const char16_t* kLineHeldRestore = u"다른 프로그램이 사용 중이라 되돌리지 못했습니다";
inline constexpr const char16_t* kLineRestoreFailed = u"되돌리지 못했습니다";
inline constexpr const char16_t* kLineNotTried = u"손대지 않았습니다";

// What the guard did, after the files' lines.
inline constexpr const char16_t* kGuardEnded = u"톨벡을 종료했습니다.";
inline constexpr const char16_t* kGuardRestarted = u"톨벡을 종료했다가 다시 시작했습니다.";
inline constexpr const char16_t* kGuardNotRestarted =
    u"톨벡을 종료했습니다. 다시 시작하지 못했으니 직접 실행해 주세요.";
inline constexpr const char16_t* kGuardLeftRunning = u"톨벡이 실행 중인 채로 바꾸었습니다.";

inline constexpr const char16_t* kAskEndMessenger =
    u"톨벡이 실행 중입니다. 톨벡을 종료하고 광고를 제거할까요?";
inline constexpr const char16_t* kAskRestoreAnyway =
    u"백업이 지금 파일의 원본이 아닌 파일이 있습니다. 그래도 백업으로 되돌릴까요?";
inline constexpr const char16_t* kAskRunAsAdministrator =
    u"이 폴더를 바꿀 권한이 없습니다. 관리자 권한으로 다시 실행할까요?";

}  // namespace window_text
