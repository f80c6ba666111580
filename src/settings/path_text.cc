#include "settings/path_text.h"

namespace {

std::size_t ExtensionStart(WideView path) {
  std::size_t component = path.find_last_of(u"\\/");
  component = component == WideView::npos ? 0 : component + 1;
  std::size_t dot = path.find_last_of(u'.');
  if (dot == WideView::npos || dot < component) return WideView::npos;
  return dot;
}

}  // namespace

WideString RemoveExtension(WideView path) {
  std::size_t dot = ExtensionStart(path);
  return WideString(dot == WideView::npos ? path : path.substr(0, dot));
}

WideString AddExtension(WideView path, WideView extension) {
  WideString result(path);
  if (ExtensionStart(path) == WideView::npos) result += extension;
  return result;
}
