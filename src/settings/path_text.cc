#include "settings/path_text.h"

#include "messenger/installation.h"
#include "platform/shell_string.h"

WideString ReplaceExtension(WideView path, WideView extension) {
  std::size_t component = path.find_last_of(u"\\/");
  component = component == WideView::npos ? 0 : component + 1;
  std::size_t dot = path.find_last_of(u'.');
  if (dot != WideView::npos && dot >= component) path = path.substr(0, dot);
  WideString result(path);
  result += extension;
  return result;
}

WideString WithFinalBackslash(WideView folder) {
  WideString result(folder);
  if (result.empty() || result.back() != u'\\') result += u'\\';
  return result;
}

namespace {

constexpr WideView kBinFolder = u"BIN";  // the folder of kMainExecutable

// `path` without `tail` (a relative path, any letter case) when `tail` is
// its whole last part; the folder before it keeps its backslash.
std::optional<WideView> FolderBefore(WideView path, WideView tail) {
  if (path.size() <= tail.size()) return std::nullopt;
  const std::size_t at = path.size() - tail.size();
  if (path[at - 1] != u'\\' || platform::FindNoCase(path.substr(at), tail) != 0) {
    return std::nullopt;
  }
  return path.substr(0, at);
}

}  // namespace

std::optional<WideString> FolderAboveBin(WideView path) {
  if (!path.empty() && path.back() == u'\\') path.remove_suffix(1);
  for (WideView tail : {messenger::kMainExecutable, kBinFolder}) {
    if (std::optional<WideView> folder = FolderBefore(path, tail)) return WideString(*folder);
  }
  return std::nullopt;
}
