// What the edits of one recipe came to on one text.
#pragma once

// What the edits of one recipe came to, in the terms of PatchOutcome (skin_recipes.h).
struct EditSummary {
  bool changed = false;
  bool alreadyAdFree = false;
  bool editsAsked = true;
};
