// The posix INI reader on arbitrary file contents, with an arbitrary section,
// key and buffer size. The first bytes give the buffer size and the lengths
// of the section and key names that follow; the rest is the file.
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "platform/locale_posix.h"
#include "platform/path_posix.h"
#include "platform/profile.h"

namespace {

using platform::WideString;

// One file per process, so that parallel runs (-jobs, -fork) never share it.
struct ScratchFile {
  std::filesystem::path folder;
  std::filesystem::path file;
  WideString widePath;

  ScratchFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "profile_fuzz.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    folder = pattern;
    file = folder / "fuzz.ini";
    widePath = platform::posix::Utf8ToUtf16(file.string());
  }
  ~ScratchFile() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  void Write(std::string_view bytes) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) std::abort();
  }
};

ScratchFile& Scratch() {
  static ScratchFile scratch;
  return scratch;
}

constexpr std::uint32_t kRoomy = 1 << 16;  // more than any fuzz file holds

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The reader decodes in the locale's set; fix it so that runs repeat.
  platform::posix::EnsureProcessLocale();
  std::setlocale(LC_ALL, "C.UTF-8");
  Scratch();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size >= kRoomy) return 0;
  fuzz::Reader input(data, size);
  const std::uint8_t sizeByte = input.Byte();
  const std::uint32_t bufferSize = sizeByte < 0xF0 ? sizeByte % 40 : 1u << (sizeByte - 0xF0);
  const std::size_t sectionLength = input.Byte() % 16;
  const std::size_t keyLength = input.Byte() % 16;
  const WideString section = fuzz::Widen(input.Bytes(sectionLength));
  const WideString key = fuzz::Widen(input.Bytes(keyLength));
  const std::string_view contents = input.Rest();

  const ScratchFile& scratch = Scratch();
  scratch.Write(contents);

  // Exactly the size asked for, so that a write past it is caught.
  const auto buffer = std::make_unique<char16_t[]>(bufferSize);
  const std::uint32_t count =
      platform::ReadProfileString(section, key, buffer.get(), bufferSize, scratch.widePath);
  if (bufferSize == 0) {
    FUZZ_CHECK(count == 0);
  } else {
    FUZZ_CHECK(count <= bufferSize - 1);
    FUZZ_CHECK(buffer[count] == u'\0');
  }
  FUZZ_CHECK(platform::ReadProfileString(section, key, nullptr, 8, scratch.widePath) == 0);

  // A small buffer holds the start of what a roomy one holds: the value cut
  // to size - 1, one less for a quoted value that reaches the end.
  const auto roomy = std::make_unique<char16_t[]>(kRoomy);
  const std::uint32_t whole =
      platform::ReadProfileString(section, key, roomy.get(), kRoomy, scratch.widePath);
  FUZZ_CHECK(whole < kRoomy && roomy[whole] == u'\0');
  if (bufferSize > 0) {
    const std::uint32_t cut = std::min(whole, bufferSize - 1);
    FUZZ_CHECK(count == cut || (count + 1 == cut && count + 1 == bufferSize - 1));
    FUZZ_CHECK(std::u16string_view(buffer.get(), count) ==
               std::u16string_view(roomy.get(), count));
  }
  return 0;
}
