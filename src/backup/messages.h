// Everything backup and restore say, as the user sees it.
#pragma once

namespace backup_text {

inline constexpr const char16_t* kCreatingBackups = u"\t백업 파일을 생성합니다... \n\n";
inline constexpr const char16_t* kRestoringBackups = u"\t백업 파일을 확인 후 복원합니다... \n\n";

// %s: the skin file, as a full path; %d: the Windows error code.
inline constexpr const char16_t* kBackupFailed = u"\t%s 파일을 백업하지 못했습니다 (오류 코드 %d).\n";
inline constexpr const char16_t* kRestoreFailed =
    u"\t%s 파일을 복원하지 못했습니다 (오류 코드 %d). 백업 파일은 BackUP 폴더에 남아 있습니다.\n";

// The backup of the skin file (%s) is still a second name of it after the
// edits: a program that writes into the skin file would change it too.
inline constexpr const char16_t* kSeparateFailed =
    u"\t%s 파일의 백업을 따로 떼어 두지 못했습니다 (오류 코드 %d). 다시 실행해주세요.\n";

// The messenger wrote new original skin files since the backup was taken.
inline constexpr const char16_t* kBackupRenewed =
    u"\t%s 파일의 백업을 새로 만들었습니다. 백업한 뒤에 톨벡이 업데이트되었습니다.\n";
// The skin file carries this tool's edits and there is no backup: copying
// it would keep an ad-free file as the original.
inline constexpr const char16_t* kNoOriginalKept =
    u"\t%s 파일은 이미 광고가 제거되어 있지만 원본 백업이 없어 그대로 둡니다.\n";
// The same for a file that carries only some of its recipe's edits: its ads
// are not all gone, and only the messenger's own file could be edited whole.
inline constexpr const char16_t* kHalfEditKept =
    u"\t%s 파일은 광고가 일부만 제거되어 있고 원본 백업이 없어 그대로 둡니다. 톨벡을 복구하거나 "
    u"다시 설치한 뒤 다시 실행해주세요.\n";

// %s: the BackUP folder; %d: the Windows error code.
inline constexpr const char16_t* kBackupFolderFailed =
    u"\t백업 폴더 %s 를 만들거나 열 수 없습니다 (오류 코드 %d).\n";

// A restore, per skin file (%s, a full path), when the backup is not moved.
inline constexpr const char16_t* kRestoreNotNeeded =
    u"\t%s 파일에는 이미 광고가 그대로 있습니다. 같은 내용의 백업은 필요 없어 지웠습니다.\n";
inline constexpr const char16_t* kRestoreBackupOlder =
    u"\t%s 파일에는 이미 광고가 그대로 있습니다. 백업은 톨벡이 업데이트되기 전의 파일이라 "
    u"BackUP 폴더에 그대로 둡니다.\n";
inline constexpr const char16_t* kRestoreRefused =
    u"\t%s 파일은 이 백업을 수정한 파일이 아닙니다 (백업한 뒤에 톨벡이 업데이트된 것 같습니다). "
    u"복원하지 않았습니다. 톨벡을 복구하거나 다시 설치해주세요.\n";
inline constexpr const char16_t* kRestoreNotComparable =
    u"\t%s 파일이나 그 백업을 온전히 읽을 수 없어 비교하지 못했습니다. 복원하지 않았습니다.\n";

// A refused file (%s) moved back all the same, after the question or with
// /force; in place of the refusal line when nothing was asked.
inline constexpr const char16_t* kRestoredAnyway =
    u"\t%s 파일은 이 백업을 수정한 파일이 아니지만 그래도 백업으로 되돌렸습니다.\n";
inline constexpr const char16_t* kRestoredAnywayNotCompared =
    u"\t%s 파일이나 그 백업을 온전히 읽을 수 없어 비교하지 못했지만 그래도 백업으로 "
    u"되돌렸습니다.\n";

// A skin file (%s) that is no skin: never backed up nor edited. What is
// said depends on its backup.
inline constexpr const char16_t* kSkinDamagedBackupKept =
    u"\t%s 파일이 손상되어 있습니다. 백업은 그대로 두었습니다. 광고 복원으로 원본을 되돌릴 수 "
    u"있습니다.\n";
inline constexpr const char16_t* kSkinDamagedNoBackup =
    u"\t%s 파일이 손상되어 있습니다. 백업이 없습니다. 톨벡을 다시 설치해 주세요.\n";
inline constexpr const char16_t* kSkinDamagedBackupDamaged =
    u"\t%s 파일이 손상되어 있습니다. 백업도 손상되어 있어 되돌릴 원본이 없습니다. 톨벡을 다시 "
    u"설치해 주세요.\n";

// A backup that was no skin, replaced by the skin file (%s) beside it.
inline constexpr const char16_t* kDamagedBackupRenewed =
    u"\t%s 파일의 백업이 손상되어 있어 지금 파일로 백업을 새로 만들었습니다.\n";
// The backup before (of %s) could not be kept in BackUP\old; %d: the
// Windows error code. The renewal goes on all the same.
inline constexpr const char16_t* kPreviousBackupNotKept =
    u"\t%s 파일의 이전 백업을 BackUP\\old 폴더에 남기지 못했습니다 (오류 코드 %d). 백업은 "
    u"그대로 새로 만듭니다.\n";

// A restore over a skin file (%s) that is no skin; the damaged file kept
// in BackUP\old, or not (%d: the Windows error code).
inline constexpr const char16_t* kRestoredOverDamaged =
    u"\t%s 파일이 손상되어 있어 백업으로 되돌렸습니다.\n";
inline constexpr const char16_t* kDamagedSkinKept =
    u"\t손상되어 있던 파일은 %s 에 남겨 두었습니다.\n";
inline constexpr const char16_t* kDamagedSkinNotKept =
    u"\t손상되어 있던 %s 파일을 BackUP\\old 폴더에 남기지 못했습니다 (오류 코드 %d).\n";
// A backup that is no skin is no original: moved back only when told.
inline constexpr const char16_t* kRestoreBackupDamaged =
    u"\t%s 파일의 백업이 손상되어 있어 원본이 아닙니다. 복원하지 않았습니다.\n";
inline constexpr const char16_t* kRestoredAnywayBackupDamaged =
    u"\t%s 파일의 백업은 손상되어 있지만 그래도 백업으로 되돌렸습니다.\n";

}  // namespace backup_text
