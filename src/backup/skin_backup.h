// One untouched copy of each skin file in the BackUP folder, and putting
// those copies back.
#pragma once

// Copies each skin file that has no backup yet; never replaces a backup.
void BackUpSkinFiles();

// Moves every backup back over its skin file, then removes the emptied
// backup folder (menu choice 2).
void RestoreSkinFiles();
