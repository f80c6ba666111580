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

// ---- What the console says of the operations -----------------------------

inline constexpr const char16_t* kFrameworkFailed = u"Fatal Error: MFC initialization failed\n";
inline constexpr const char16_t* kEmptyLine = u"\n";
inline constexpr const char16_t* kFolderNotFound = u"경로 %s 에 톨벡 파일이 존재하지 않습니다\n";

// The skin files as the reports name them, in the order of the file table.
inline constexpr const char16_t* kMainWindowFile = u"주 화면 파일";
inline constexpr const char16_t* kChatWindowFile = u"대화창 파일";
inline constexpr const char16_t* kMemoReadWindowFile = u"쪽지읽기창 파일";

// After a removal or a restore: one line per skin file, then the whole.
inline constexpr const char16_t* kSummaryHeading = u"\n\t결과 :\n";
inline constexpr const char16_t* kSummaryLine = u"\t\t%s : %s\n";
inline constexpr const char16_t* kOutcomeEdited = u"광고를 제거했습니다";
inline constexpr const char16_t* kOutcomeAlreadyAdFree = u"이미 광고가 제거되어 있습니다";
inline constexpr const char16_t* kOutcomeNotRecognised =
    u"수정할 곳을 찾지 못했습니다 (알 수 없는 형식)";
inline constexpr const char16_t* kOutcomeSwitchedOff = u"설정에서 꺼져 있어 수정하지 않았습니다";
inline constexpr const char16_t* kOutcomeMissing = u"실패 - 파일이 없습니다";
inline constexpr const char16_t* kOutcomeNotOpened = u"실패 - 파일을 열 수 없습니다";
inline constexpr const char16_t* kOutcomeNoBackup = u"실패 - 백업이 없어 수정하지 않았습니다";
inline constexpr const char16_t* kOutcomeNotWhollyReadable =
    u"실패 - 파일을 온전히 읽을 수 없어 수정하지 않았습니다";
inline constexpr const char16_t* kOutcomeSaveFailed = u"실패 - 파일을 저장하지 못했습니다";
inline constexpr const char16_t* kOutcomeBackupNotRenewed =
    u"실패 - 백업을 새로 만들지 못해 수정하지 않았습니다";
inline constexpr const char16_t* kOutcomeDamaged =
    u"실패 - 파일이 손상되어 있어 백업하거나 수정하지 않았습니다";
inline constexpr const char16_t* kOutcomeNoOriginal =
    u"이미 광고가 제거되어 있습니다 (원본 백업이 없어 그대로 둡니다)";

// A restore's line per skin file; a file without a backup says
// kPlanNothingToRestore.
inline constexpr const char16_t* kRestoreOutcomeRestored = u"백업으로 되돌렸습니다";
inline constexpr const char16_t* kRestoreOutcomeRestoredOverDamaged =
    u"손상된 파일 대신 백업으로 되돌렸습니다";
inline constexpr const char16_t* kRestoreOutcomeRestoredAnyway = u"그래도 백업으로 되돌렸습니다";
inline constexpr const char16_t* kRestoreOutcomeBackupDeleted =
    u"광고가 그대로 있어 같은 내용의 백업을 지웠습니다";
inline constexpr const char16_t* kRestoreOutcomeBackupKept =
    u"광고가 그대로 있어 바꾸지 않았습니다 (톨벡이 업데이트되기 전의 백업은 BackUP 폴더에 남습니다)";
inline constexpr const char16_t* kRestoreOutcomeRefused =
    u"복원하지 않았습니다 - 백업을 수정한 파일이 아니거나 비교할 수 없습니다";
inline constexpr const char16_t* kRestoreOutcomeMoveFailed =
    u"실패 - 백업을 되돌리지 못했습니다 (백업은 BackUP 폴더에 남아 있습니다)";
inline constexpr const char16_t* kRestoreOutcomeNotTried =
    u"실패 - 백업 폴더를 열 수 없어 되돌리지 못했습니다";

// The block's last line: the operation as a whole.
inline constexpr const char16_t* kVerdictRemoved = u"\t광고를 제거했습니다.\n";
inline constexpr const char16_t* kVerdictNothingToChange = u"\t바꿀 것이 없었습니다.\n";
inline constexpr const char16_t* kVerdictAdsLeft =
    u"\t이 도구가 모르는 형식의 파일이 있어 광고가 일부 남았습니다.\n";
inline constexpr const char16_t* kVerdictSomeFailed = u"\t일부 파일을 처리하지 못했습니다.\n";
inline constexpr const char16_t* kVerdictRestored = u"\t스킨 파일을 복원했습니다.\n";
inline constexpr const char16_t* kVerdictNothingToRestore = u"\t되돌릴 것이 없었습니다.\n";
inline constexpr const char16_t* kVerdictSomeLeft = u"\t일부 파일은 복원하지 않았습니다.\n";
inline constexpr const char16_t* kVerdictSomeNotRestored = u"\t일부 파일을 복원하지 못했습니다.\n";

// /autostart, and what /status and a restore say of it. %s: the command the
// entry runs, or a program's full path.
inline constexpr const char16_t* kAutostartOn =
    u"\t로그온할 때마다 광고를 제거하도록 등록했습니다 : %s\n";
inline constexpr const char16_t* kAutostartOff = u"\t로그온할 때의 광고 제거 등록을 지웠습니다.\n";
inline constexpr const char16_t* kAutostartWasOff =
    u"\t로그온할 때의 광고 제거는 등록되어 있지 않습니다.\n";
inline constexpr const char16_t* kAutostartFromTemporaryFolder =
    u"\t임시 폴더(압축 파일 안)에서 실행하면 등록할 수 없습니다. 광고 제거기를 다른 폴더에 "
    u"풀어 놓고 다시 실행해주세요.\n";
inline constexpr const char16_t* kAutostartNoWindowlessProgram =
    u"\t%s 파일이 없어 등록할 수 없습니다. 광고 제거기의 모든 파일을 같은 폴더에 두세요.\n";
// %d: the longest command Windows starts from the Run key.
inline constexpr const char16_t* kAutostartTooLong =
    u"\t등록할 명령이 %d 글자보다 길어 등록할 수 없습니다. 광고 제거기를 더 짧은 경로의 "
    u"폴더에 두세요.\n";
// %d: the Windows error code.
inline constexpr const char16_t* kAutostartNotWritten =
    u"\t로그온할 때의 광고 제거 등록을 바꾸지 못했습니다 (오류 코드 %d).\n";
inline constexpr const char16_t* kAutostartStatusOn = u"\t로그온할 때 광고 제거 : 등록됨 (%s)\n";
inline constexpr const char16_t* kAutostartStatusOff = u"\t로그온할 때 광고 제거 : 등록 안 됨\n";
inline constexpr const char16_t* kAutostartProgramGone =
    u"\t\t등록된 %s 파일이 없습니다. /autostart off 로 지우거나 다시 등록해주세요.\n";
inline constexpr const char16_t* kAutostartRemovedByRestore =
    u"\t스킨 파일을 복원했으므로 로그온할 때의 광고 제거 등록도 지웠습니다.\n";
// A restore leaves the entry: it restored nothing, the entry removes the
// ads of another installation (%s: the folder it works in), or which one
// cannot be told (not a removal of this tool's, or no folder known for it).
inline constexpr const char16_t* kAutostartKeptNothingRestored =
    u"\t복원한 파일이 없어 로그온할 때의 광고 제거 등록은 그대로 둡니다.\n";
inline constexpr const char16_t* kAutostartKeptOtherInstallation =
    u"\t로그온할 때의 광고 제거 등록은 다른 톨벡 설치 경로(%s)의 것이라 그대로 둡니다.\n";
inline constexpr const char16_t* kAutostartKeptUnknownInstallation =
    u"\t로그온할 때의 광고 제거 등록이 어느 톨벡 설치 경로의 것인지 알 수 없어 그대로 둡니다. "
    u"필요 없으면 /autostart off 로 지워주세요.\n";

// Nothing a removal would change: said in one line, and nothing is touched.
inline constexpr const char16_t* kNothingToDo =
    u"\t스킨 파일에 이미 광고가 제거되어 있습니다. 바꿀 것이 없어 아무것도 하지 않았습니다.\n";
// The same when the switches turn every edit off: the skins were not
// judged, so nothing is said of their ads.
inline constexpr const char16_t* kNothingToDoEveryEditOff =
    u"\t설정에서 모든 수정을 꺼 두어 아무것도 바꾸지 않았습니다.\n";
// The same when some file is of an unknown layout: its ads are still there,
// and the lines after this one name it.
inline constexpr const char16_t* kNothingToDoAdsLeft =
    u"\t이 도구가 바꿀 수 있는 것이 없어 아무것도 하지 않았습니다.\n";
// %s: the skin file, as a full path. Its recipe found none of its anchors.
inline constexpr const char16_t* kUnknownLayout =
    u"\t%s 파일은 톨벡의 새 버전에서 바뀌어 이 도구가 모르는 형식입니다. 이 파일의 광고는 "
    u"그대로 남습니다. 광고 제거기의 새 버전이 필요합니다.\n";
inline constexpr const char16_t* kRelaunchDeclined =
    u"\t관리자 권한으로 실행하지 않아 아무것도 바꾸지 않았습니다.\n";
// The copy runs hidden: what it prints is shown here once it has ended.
inline constexpr const char16_t* kRelaunching =
    u"\t관리자 권한으로 실행한 사본이 작업을 계속합니다...\n";
inline constexpr const char16_t* kRelaunchCancelled =
    u"\t관리자 권한으로 실행하는 것이 취소되어 아무것도 바꾸지 않았습니다.\n";
// The same after files were changed before the refusal; a summary line for
// each of them follows.
inline constexpr const char16_t* kRelaunchDeclinedAfterChanges =
    u"\t관리자 권한으로 실행하지 않아 여기서 멈췄습니다. 쓰기가 거부되기 전에 바꾼 파일 :\n";
inline constexpr const char16_t* kRelaunchCancelledAfterChanges =
    u"\t관리자 권한으로 실행하는 것이 취소되어 여기서 멈췄습니다. 쓰기가 거부되기 전에 바꾼 "
    u"파일 :\n";
inline constexpr const char16_t* kChangedBeforeRefusal = u"\t쓰기가 거부되기 전에 바꾼 파일 :\n";
inline constexpr const char16_t* kChangeBackupMade = u"원본을 BackUP 폴더에 백업했습니다";
inline constexpr const char16_t* kChangeBackupRenewed =
    u"톨벡이 업데이트되어 백업을 새로 만들었습니다";
// %d: the Windows error code.
inline constexpr const char16_t* kRelaunchFailed =
    u"\t관리자 권한으로 다시 실행하지 못했습니다 (오류 코드 %d).\n";
// The copy crashed or was ended before it handed back its result.
inline constexpr const char16_t* kRelaunchNoResult =
    u"\t관리자 권한으로 실행한 사본이 결과를 알리지 않고 끝났습니다 (종료 코드 %d).\n";

// /status: one block per skin file, then the rest.
inline constexpr const char16_t* kFileHeading = u"\t%s : %s\n";  // label, path
inline constexpr const char16_t* kFileExists = u"\t\t파일 : 있음\n";
inline constexpr const char16_t* kFileMissing = u"\t\t파일 : 없음\n";
inline constexpr const char16_t* kStateLine = u"\t\t상태 : %s\n";
inline constexpr const char16_t* kStateOriginal = u"원본 - 광고가 그대로 있습니다";
inline constexpr const char16_t* kStateAdFree = u"광고 제거됨 - 이 도구로 수정되어 있습니다";
inline constexpr const char16_t* kStatePartly =
    u"일부만 수정됨 - 일부 항목은 이미 수정되었거나 찾을 수 없습니다";
inline constexpr const char16_t* kStateNotRecognised =
    u"알 수 없는 형식 - 수정할 곳을 찾지 못했습니다";
inline constexpr const char16_t* kStateUnreadable = u"파일을 온전히 읽을 수 없습니다";
inline constexpr const char16_t* kStateDamaged =
    u"손상됨 - 비어 있거나 스킨 파일의 내용이 아닙니다";
inline constexpr const char16_t* kBackupDamaged = u"\t\t백업 : 있음 (손상됨 - 원본이 아닙니다)\n";
// What BackUP\old holds for the file (%s: its full path).
inline constexpr const char16_t* kPreviousBackup = u"\t\t이전 백업 : %s\n";
inline constexpr const char16_t* kPreviousBackupDamaged = u"\t\t이전 백업 : %s (손상됨)\n";
inline constexpr const char16_t* kPreviousBackupUnreadable =
    u"\t\t이전 백업 : %s (온전히 읽을 수 없음)\n";
inline constexpr const char16_t* kBackupExists = u"\t\t백업 : 있음\n";
inline constexpr const char16_t* kBackupMissing = u"\t\t백업 : 없음\n";
inline constexpr const char16_t* kBackupSame = u"\t\t백업과 비교 : 같음\n";
inline constexpr const char16_t* kBackupDiffers =
    u"\t\t백업과 비교 : 다름 - 백업한 뒤에 톨벡이 업데이트된 것 같습니다\n";
inline constexpr const char16_t* kBackupNotComparable = u"\t\t백업과 비교 : 비교할 수 없음\n";

inline constexpr const char16_t* kMessengerRunning = u"\t톨벡 실행 여부 : 실행 중\n";
inline constexpr const char16_t* kMessengerNotRunning = u"\t톨벡 실행 여부 : 실행 중이 아님\n";
inline constexpr const char16_t* kMessengerUnknown = u"\t톨벡 실행 여부 : 확인할 수 없음\n";
inline constexpr const char16_t* kInstallFolderLine = u"\t톨벡 설치 경로 : %s (%s)\n";
inline constexpr const char16_t* kInstallFolderUnknown = u"\t톨벡 설치 경로 : 알 수 없음\n";
inline constexpr const char16_t* kInstallFolderNoMessenger =
    u"\t\t이 경로에 BIN\\TolvekMain.exe 가 없습니다\n";
inline constexpr const char16_t* kFromRegistry = u"레지스트리";
inline constexpr const char16_t* kFromIniFile = u"설정 파일";
inline constexpr const char16_t* kFromPathOption = u"/path 옵션";
inline constexpr const char16_t* kIniFileFound = u"\t설정 파일 : %s (있음)\n";
inline constexpr const char16_t* kIniFileMissing = u"\t설정 파일 : %s (없음)\n";
inline constexpr const char16_t* kSwitchesHeading = u"\t설정값 :\n";
inline constexpr const char16_t* kSwitchLine = u"\t\t%s = %s (%s)\n";  // name, value, source
inline constexpr const char16_t* kSwitchAbsent = u"\t\t%s : 없음\n";
inline constexpr const char16_t* kLogFileLine = u"\t기록 파일 : %s\n";
inline constexpr const char16_t* kLogFileUnknown = u"\t기록 파일 : 알 수 없음\n";

// /status: what a removal and a restore would do with each file.
inline constexpr const char16_t* kPlanRemovalLine = u"\t\t제거할 때 : %s\n";
inline constexpr const char16_t* kPlanRestoreLine = u"\t\t복원할 때 : %s\n";
inline constexpr const char16_t* kPlanCopy = u"원본을 백업한 뒤 수정합니다";
inline constexpr const char16_t* kPlanKeep = u"백업을 그대로 둡니다";
inline constexpr const char16_t* kPlanRenew = u"톨벡이 업데이트되어 백업을 새로 만듭니다";
inline constexpr const char16_t* kPlanNoOriginal = u"원본 백업이 없어 그대로 둡니다";
inline constexpr const char16_t* kPlanHalfEdited =
    u"알 수 없는 형식 - 광고가 일부만 제거되어 있고 원본 백업이 없어 그대로 둡니다";
inline constexpr const char16_t* kPlanRenewDamaged =
    u"백업이 손상되어 있어 지금 파일로 백업을 새로 만듭니다";
inline constexpr const char16_t* kPlanDamaged =
    u"손상된 파일이라 백업하거나 수정하지 않습니다 - 광고 복원으로 백업을 되돌릴 수 있습니다";
inline constexpr const char16_t* kPlanDamagedNoBackup =
    u"손상된 파일이라 백업하거나 수정하지 않습니다 - 백업이 없습니다. 톨벡을 다시 설치해 주세요";
inline constexpr const char16_t* kPlanDamagedBackupDamaged =
    u"손상된 파일이라 백업하거나 수정하지 않습니다 - 백업도 손상되어 있습니다. 톨벡을 다시 "
    u"설치해 주세요";
inline constexpr const char16_t* kPlanMoveBackOverDamaged = u"손상된 파일 대신 백업을 되돌립니다";
inline constexpr const char16_t* kPlanBackupDamaged =
    u"복원하지 않습니다 - 백업이 손상되어 있습니다 (/force 로 되돌릴 수 있습니다)";
inline constexpr const char16_t* kPlanSkinMissing = u"파일이 없어 아무것도 하지 않습니다";
inline constexpr const char16_t* kPlanNothingToRestore = u"되돌릴 백업이 없습니다";
inline constexpr const char16_t* kPlanMoveBack = u"백업을 되돌립니다";
inline constexpr const char16_t* kPlanDeleteBackup =
    u"광고가 그대로 있어 같은 내용의 백업을 지웁니다";
inline constexpr const char16_t* kPlanKeepOlderBackup =
    u"광고가 그대로 있어 바꾸지 않습니다 (백업은 톨벡이 업데이트되기 전의 파일입니다)";
inline constexpr const char16_t* kPlanRefuse =
    u"복원하지 않습니다 - 이 백업을 수정한 파일이 아닙니다 (/force 로 되돌릴 수 있습니다)";
inline constexpr const char16_t* kPlanNotComparable =
    u"복원하지 않습니다 - 파일이나 백업을 온전히 읽을 수 없습니다 (/force 로 되돌릴 수 있습니다)";
// %d: how many temporary files an interrupted run of this tool left.
inline constexpr const char16_t* kLeftoversFound =
    u"\t작업이 중간에 끊긴 흔적이 있습니다 (임시 파일 %d개). 다음 제거나 복원이 지우고 "
    u"위와 같이 마칩니다.\n";

// /remove /dry-run: what a removal would do, touching nothing.
inline constexpr const char16_t* kDryRunHeading = u"\n\t미리 보기 : 아무것도 바꾸지 않습니다.\n";
inline constexpr const char16_t* kDryRunWouldEnd = u"\t\t/yes 가 있어 제거할 때 톨벡을 종료합니다.\n";
inline constexpr const char16_t* kDryRunWouldStop =
    u"\t\t/yes 가 없어 제거는 여기서 멈춥니다. 톨벡을 종료하지 않습니다.\n";
inline constexpr const char16_t* kDryRunBackupFolderExists = u"\t백업 폴더 : %s (있음)\n";
inline constexpr const char16_t* kDryRunBackupFolderCreated = u"\t백업 폴더 : %s (새로 만듭니다)\n";
inline constexpr const char16_t* kDryRunBackupKept = u"\t\t백업 : 있음 (그대로 둡니다)\n";
inline constexpr const char16_t* kDryRunBackupTaken = u"\t\t백업 : 없음 (새로 만듭니다)\n";
inline constexpr const char16_t* kDryRunBackupRenewed =
    u"\t\t백업 : 있음 (톨벡이 업데이트되어 새로 만듭니다)\n";
inline constexpr const char16_t* kDryRunNoOriginal =
    u"\t\t백업 : 없음 (이미 수정된 파일이라 백업하지 않고 그대로 둡니다)\n";
inline constexpr const char16_t* kDryRunHalfEdited =
    u"\t\t백업 : 없음 (광고가 일부만 제거된 알 수 없는 형식의 파일이라 백업하지 않고 그대로 "
    u"둡니다)\n";
inline constexpr const char16_t* kDryRunBackupRenewedDamaged =
    u"\t\t백업 : 있음 (손상되어 있어 지금 파일로 새로 만듭니다)\n";
inline constexpr const char16_t* kDryRunDamaged =
    u"\t\t파일이 손상되어 있어 백업하거나 수정하지 않습니다\n";
inline constexpr const char16_t* kDryRunFileMissing = u"\t\t파일이 없어 수정할 수 없습니다\n";
inline constexpr const char16_t* kDryRunNotOpened = u"\t\t파일을 열 수 없어 수정할 수 없습니다\n";
inline constexpr const char16_t* kDryRunNotWhollyReadable =
    u"\t\t파일을 온전히 읽을 수 없어 수정하지 않습니다\n";
inline constexpr const char16_t* kDryRunSwitchOff = u"\t\t%s 설정이 꺼져 있어 수정하지 않습니다\n";
inline constexpr const char16_t* kDryRunEdit = u"\t\t%s : %s\n";  // edit, state
// The dry run's last line: what a removal would come to. %d: how many
// files it would edit.
inline constexpr const char16_t* kDryRunWouldRemove = u"\t제거하면 : 파일 %d개의 광고를 제거합니다.\n";
inline constexpr const char16_t* kDryRunNothingToChange = u"\t제거하면 : 바꿀 것이 없습니다.\n";
inline constexpr const char16_t* kDryRunWouldLeaveAds =
    u"\t제거하면 : 파일 %d개의 광고를 제거하고, 이 도구가 모르는 형식의 파일은 광고가 그대로 "
    u"남습니다.\n";
inline constexpr const char16_t* kDryRunWouldFailSome =
    u"\t제거하면 : 위의 일부 파일을 처리하지 못합니다.\n";
inline constexpr const char16_t* kDryRunWouldChangeNothing =
    u"\t제거하면 : 톨벡이 종료되지 않아 아무것도 바꾸지 않고 멈춥니다.\n";
inline constexpr const char16_t* kEditWouldApply = u"수정됩니다";
inline constexpr const char16_t* kEditAlreadyMade = u"이미 수정되어 있습니다";
inline constexpr const char16_t* kEditNotFound = u"찾을 수 없습니다";
inline constexpr const char16_t* kEditSwitchOff = u"설정에서 꺼져 있습니다";

inline constexpr const char16_t* kEditChatTickerButton = u"광고 티커 버튼 추가";
inline constexpr const char16_t* kEditChatCellBackground = u"광고 칸 배경 지정";
inline constexpr const char16_t* kEditChatBannerComment = u"광고 버튼 주석 처리";
inline constexpr const char16_t* kEditMemoTickerHeight = u"광고 티커 높이를 00 으로";
inline constexpr const char16_t* kEditMemoTickerModeComment = u"이미지 티커 모드 주석 처리";
inline constexpr const char16_t* kEditMainTickerElement = u"이미지 티커 요소 높이를 00 으로";
inline constexpr const char16_t* kEditMainTickerRow = u"이미지 티커 줄 높이를 00 으로";
inline constexpr const char16_t* kEditMainBottomRow = u"아래쪽 줄 높이를 00 으로";
inline constexpr const char16_t* kEditMainInfoPanelElement = u"알림 패널 요소 높이를 00 으로";
inline constexpr const char16_t* kEditMainInfoPanelRow = u"알림 패널 줄 높이를 00 으로";

// No folder from the registry, the INI file or /path; like the not-found
// line, without a tab.
inline constexpr const char16_t* kInstallPathUnknown =
    u"톨벡 설치 경로를 알 수 없습니다. /path 로 지정해주세요.\n";

// A removal that the user told not to end the running messenger.
inline constexpr const char16_t* kMessengerLeftRunning =
    u"톨벡이 실행 중이어서 아무것도 바꾸지 않았습니다.\n";

}  // namespace operation_text
