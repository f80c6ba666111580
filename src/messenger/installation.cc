#include "messenger/installation.h"

namespace messenger {

WideView BackupOf(WideView skin) {
  for (const SkinFile& file : kSkinFileTable) {
    if (file.skin == skin) return file.backup;
  }
  return {};
}

}  // namespace messenger
