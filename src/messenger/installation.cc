#include "messenger/installation.h"

namespace messenger {

std::size_t SkinFileIndex(WideView skin) {
  for (std::size_t i = 0; i < kSkinFileTable.size(); ++i) {
    if (kSkinFileTable[i].skin == skin) return i;
  }
  return 0;  // every caller passes one of the table's paths
}

WideView BackupOf(WideView skin) { return kSkinFileTable[SkinFileIndex(skin)].backup; }

}  // namespace messenger
