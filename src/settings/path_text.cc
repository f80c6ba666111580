#include "settings/path_text.h"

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
