#include "platform/relaunch_proof.h"

#include <string>

namespace platform::relaunch {

namespace {

WideString Decimal(unsigned long value) {
  const std::string digits = std::to_string(value);
  return WideString(digits.begin(), digits.end());
}

}  // namespace

WideString ProofText(unsigned long processId, const unsigned char (&token)[kTokenBytes]) {
  constexpr char16_t kDigits[] = u"0123456789abcdef";
  WideString text = Decimal(processId);
  text += u'-';
  for (const unsigned char byte : token) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0xF];
  }
  return text;
}

bool SplitProofText(WideView text, unsigned long& processId, WideString& tokenHex) {
  const std::size_t dash = text.find(u'-');
  if (dash == 0 || dash == WideView::npos || dash > 10) return false;
  unsigned long long id = 0;
  for (const char16_t c : text.substr(0, dash)) {
    if (c < u'0' || c > u'9') return false;
    id = id * 10 + static_cast<unsigned>(c - u'0');
  }
  if (id > 0xFFFFFFFFULL) return false;
  const WideView hex = text.substr(dash + 1);
  if (hex.size() != 2 * kTokenBytes) return false;
  for (const char16_t c : hex) {
    if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'))) return false;
  }
  processId = static_cast<unsigned long>(id);
  tokenHex = WideString(hex);
  return true;
}

WideString ObjectName(unsigned long processId) {
  return u"TolvekNoAD-relaunch-" + Decimal(processId);
}

}  // namespace platform::relaunch
