#include "platform/relaunch_proof.h"

#include <cstdint>
#include <cstring>

namespace platform::relaunch {

namespace {

constexpr std::size_t kTokenTextBytes = 2 * kTokenBytes;
constexpr std::size_t kUsedAt = kTokenTextBytes;
constexpr std::size_t kHeaderBytes = 64;
constexpr std::size_t kRoom = kObjectBytes - kHeaderBytes;
constexpr std::size_t kLengthBytes = sizeof(std::uint32_t);

std::uint32_t ReadNumber(const unsigned char* at) {
  std::uint32_t value = 0;
  std::memcpy(&value, at, sizeof value);
  return value;
}

void WriteNumber(unsigned char* at, std::uint32_t value) { std::memcpy(at, &value, sizeof value); }

}  // namespace

WideString TokenText(const Token& token) {
  constexpr char16_t kDigits[] = u"0123456789abcdef";
  WideString text;
  for (const unsigned char byte : token) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0xF];
  }
  return text;
}

bool IsTokenText(WideView text) {
  if (text.size() != kTokenTextBytes) return false;
  for (const char16_t c : text) {
    if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'))) return false;
  }
  return true;
}

WideString ObjectName(WideView tokenText) { return u"TolvekNoAD-relaunch-" + WideString(tokenText); }

void StartObject(unsigned char* object, WideView tokenText) {
  std::memset(object, 0, kHeaderBytes);
  for (std::size_t i = 0; i < kTokenTextBytes && i < tokenText.size(); ++i) {
    object[i] = static_cast<unsigned char>(tokenText[i]);
  }
}

bool ObjectHoldsToken(const unsigned char* object, WideView tokenText) {
  if (!IsTokenText(tokenText)) return false;
  for (std::size_t i = 0; i < kTokenTextBytes; ++i) {
    if (object[i] != static_cast<unsigned char>(tokenText[i])) return false;
  }
  return true;
}

bool AppendPiece(unsigned char* object, std::string_view piece) {
  const std::size_t used = ReadNumber(object + kUsedAt);
  if (used > kRoom || kRoom - used < kLengthBytes || kRoom - used - kLengthBytes < piece.size()) {
    return false;
  }
  unsigned char* at = object + kHeaderBytes + used;
  WriteNumber(at, static_cast<std::uint32_t>(piece.size()));
  std::memcpy(at + kLengthBytes, piece.data(), piece.size());
  // Counted only once whole: a copy ended in the middle leaves the pieces
  // before it.
  WriteNumber(object + kUsedAt, static_cast<std::uint32_t>(used + kLengthBytes + piece.size()));
  return true;
}

std::vector<std::string> PiecesOf(const unsigned char* object) {
  std::vector<std::string> pieces;
  const std::size_t end = ReadNumber(object + kUsedAt);
  // No writer of ours counts past its room.
  if (end > kRoom) return pieces;
  std::size_t at = 0;
  while (end - at >= kLengthBytes) {
    const std::size_t length = ReadNumber(object + kHeaderBytes + at);
    at += kLengthBytes;
    if (length > end - at) break;
    pieces.emplace_back(reinterpret_cast<const char*>(object + kHeaderBytes + at), length);
    at += length;
  }
  return pieces;
}

}  // namespace platform::relaunch
