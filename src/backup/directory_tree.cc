#include "backup/directory_tree.h"

#include <array>
#include <cstddef>

#include "platform/files.h"

namespace {

// MAX_PATH: the longest accepted path leaves room for the terminator.
constexpr std::size_t kWorkBufferSize = 260;
constexpr std::size_t kShortestPath = 4;
constexpr std::size_t kLongestPath = kWorkBufferSize - 1;
// A backslash before this index never ends a level (the D:\ of a drive).
constexpr std::size_t kFirstSeparatorIndex = 3;
constexpr unsigned kLevelLimit = 122;

}  // namespace

unsigned MakeDirectoryTree(platform::WideView path) {
  return MakeDirectoryTree(path, [](platform::WideView level) {
    return platform::CreateDirectoryLevel(level);
  });
}

unsigned MakeDirectoryTree(platform::WideView path, const CreateLevelCall& create) {
  const std::size_t length = path.size();
  if (length < kShortestPath || length > kLongestPath) return platform::kErrorBadPathname;

  std::array<char16_t, kWorkBufferSize> level{};
  std::size_t scan = kFirstSeparatorIndex;
  unsigned calls = 0;
  while (scan < length) {
    std::size_t levelLength = path.find(u'\\', scan);
    if (levelLength != platform::WideView::npos) {
      scan = levelLength + 1;
    } else {
      levelLength = length;
      calls = kLevelLimit;  // the whole path is the last level
    }
    path.copy(level.data(), levelLength);
    level[levelLength] = u'\0';

    const unsigned error = create(platform::WideView(level.data(), levelLength));
    if (error != platform::kErrorSuccess && error != platform::kErrorAlreadyExists) return error;
    if (++calls >= kLevelLimit) break;
  }
  return platform::kErrorSuccess;
}
