// Everything backup and restore say, as the user sees it.
#pragma once

namespace backup_text {

inline constexpr const char16_t* kCreatingBackups = u"\t백업 파일을 생성합니다... \n\n";
inline constexpr const char16_t* kRestoringBackups = u"\t백업 파일을 확인 후 복원합니다... \n\n";

// %s: the skin file, as a full path.
inline constexpr const char16_t* kBackupFailed = u"\t%s 파일을 백업하지 못했습니다.\n";
inline constexpr const char16_t* kRestoreFailed =
    u"\t%s 파일을 복원하지 못했습니다. 백업 파일은 BackUP 폴더에 남아 있습니다.\n";

}  // namespace backup_text
