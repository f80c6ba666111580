/*
 * Builds and recognises the names of temporary files that sit beside their target. TemporarySuffix
 * and IsTemporaryNameOf spell out the same form separately, so a change to one needs the same
 * change in the other, or leftover files are no longer recognised.
 */
#include "platform/temporary_name.h"

#include <atomic>
#include <string>

#include "platform/shell_string.h"

namespace platform {

namespace {

void AppendDecimal(WideString& out, unsigned long value) {
  const std::string digits = std::to_string(value);
  out.append(digits.begin(), digits.end());
}

// Skips one run of decimal digits at `at`; false when there is none.
bool SkipDigits(WideView text, std::size_t& at) {
  const std::size_t begin = at;
  while (at < text.size() && text[at] >= u'0' && text[at] <= u'9') ++at;
  return at > begin;
}

bool SameName(WideView a, WideView b, bool foldCase) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const bool same = foldCase ? FoldAsciiCase(a[i]) == FoldAsciiCase(b[i]) : a[i] == b[i];
    if (!same) return false;
  }
  return true;
}

}  // namespace

WideString TemporarySuffix(unsigned long processId, unsigned long counter) {
  WideString suffix = u".";
  AppendDecimal(suffix, processId);
  suffix += u'-';
  AppendDecimal(suffix, counter);
  suffix += u".tmp";
  return suffix;
}

unsigned long NextTemporaryCounter() {
  static std::atomic<unsigned long> counter{0};
  // Atomic, so two threads cannot get the same number; the first one is 1.
  return ++counter;
}

bool IsTemporaryNameOf(WideView name, WideView targetName, bool foldCase) {
  if (targetName.empty() || name.size() <= targetName.size()) return false;
  if (!SameName(name.substr(0, targetName.size()), targetName, foldCase)) return false;
  std::size_t at = targetName.size();
  // Safe to index, as the name is longer than the target's. For "a.txt.12-3.tmp" and target
  // "a.txt", `at` goes from 5 over ".12" to 8, then over "-3" to 10, where ".tmp" must be all that
  // remains.
  if (name[at++] != u'.' || !SkipDigits(name, at)) return false;
  if (at >= name.size() || name[at++] != u'-' || !SkipDigits(name, at)) return false;
  return SameName(name.substr(at), u".tmp", foldCase);
}

std::size_t NameStartOf(WideView path) {
  const std::size_t separator = path.find_last_of(u"\\/");
  if (separator != WideView::npos) return separator + 1;
  // "C:a.txt" gives 2, "a.txt" gives 0.
  return path.size() >= 2 && path[1] == u':' ? 2 : 0;
}

}  // namespace platform
