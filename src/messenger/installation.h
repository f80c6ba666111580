// The messenger installation as this tool sees it: fixed names and the paths
// relative to its installation folder. Every path is formed by appending one
// of these to the run's installation folder by plain concatenation.
#pragma once

#include <array>
#include <cstddef>

#include "platform/wide.h"

namespace messenger {

using platform::WideView;

inline constexpr WideView kRegistryBaseKey = u"Software\\Quorvane\\Common\\4.0";
inline constexpr WideView kInstallPathKey = u"Tolvek Path";
inline constexpr WideView kMainExecutable = u"BIN\\TolvekMain.exe";
// The messenger's working folder when this tool starts it again.
inline constexpr WideView kMainExecutableFolder = u"BIN";
// The running messenger's image name contains this, in any letter case.
inline constexpr WideView kProcessImageName = u"TolvekMain.EXE";

inline constexpr WideView kMainWindowSkin = u"SKINS\\DEFSKIN\\Main_View.xml";
inline constexpr WideView kChatWindowSkin = u"SKINS\\DEFSKIN\\Chat_Window.xml";
inline constexpr WideView kMemoReadWindowSkin = u"SKINS\\DEFSKIN\\Memo_Read_View.xml";

inline constexpr WideView kBackupFolder = u"BackUP";

// A file or folder of the installation in `install` (the folder as the
// settings give it, ending in its separator): the two joined as they stand.
inline platform::WideString InstallationFile(WideView install, WideView relative) {
  return platform::WideString(install) + platform::WideString(relative);
}

struct SkinFile {
  WideView skin;    // relative to the installation folder
  WideView backup;  // relative to the installation folder
};

// The order in which backup and restore visit the skin files.
inline constexpr std::array<SkinFile, 3> kSkinFileTable = {{
    {kMainWindowSkin, u"BackUP\\Main_View.xml"},
    {kChatWindowSkin, u"BackUP\\Chat_Window.xml"},
    {kMemoReadWindowSkin, u"BackUP\\Memo_Read_View.xml"},
}};

// The row of kSkinFileTable that holds a skin file (one of the k...Skin
// paths).
std::size_t SkinFileIndex(WideView skin);

// The backup file that belongs to a skin file (one of the k...Skin paths).
WideView BackupOf(WideView skin);

}  // namespace messenger
