// The log of disk-changing calls that the Linux build writes under
// TOLVEKNOAD_DISK_LOG, and the rules of order a whole run must keep.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

struct DiskCall {
  std::string kind;  // "create", "write", "rename", ...
  std::string path;
  std::string other;  // the new name of a rename or link
};

// The calls in order; a missing file is an empty log.
std::vector<DiskCall> ReadDiskLog(const std::filesystem::path& file);

// Is this path one of the tool's records about other files?
using IsRecord = std::function<bool(const std::string& path)>;

// What breaks the rules in the calls of one whole run, one line each
// (none when all hold):
// - every file a rename or link makes count was flushed and then closed
//   after its last create, write or copy and before that rename (a call
//   logged as failed, "flush-failed", counts for none);
// - every rename or link is written through: its target's folder is flushed
//   before the next rename or link, and before the run ends;
// - a record is renamed into place only at a quiet moment: every file the
//   run created before it has been renamed, linked or deleted, so that the
//   files it could describe are all in place. (What a record claims is not
//   read here; the stop table shows whether the next run trusts it too far.)
std::vector<std::string> CheckDiskOrder(const std::vector<DiskCall>& calls,
                                        const IsRecord& isRecord);

}  // namespace test_support
