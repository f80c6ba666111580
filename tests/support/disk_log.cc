#include "support/disk_log.h"

#include <cstddef>
#include <fstream>
#include <set>

namespace test_support {

namespace {

bool IsMove(const DiskCall& call) { return call.kind == "rename" || call.kind == "link"; }

bool ChangesContent(const DiskCall& call) {
  return call.kind == "create" || call.kind == "write" || call.kind == "copy";
}

std::string FolderOf(const std::string& path) {
  return std::filesystem::path(path).parent_path().string();
}

// Counts from 1, so the number is also the call's line in the log.
std::string Describe(std::size_t index, const DiskCall& call) {
  std::string text = "call " + std::to_string(index + 1) + " (" + call.kind + " " + call.path;
  if (!call.other.empty()) text += " -> " + call.other;
  return text + ")";
}

}  // namespace

std::vector<DiskCall> ReadDiskLog(const std::filesystem::path& file) {
  std::vector<DiskCall> calls;
  std::ifstream in(file, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    DiskCall call;
    const std::size_t first = line.find('\t');
    call.kind = line.substr(0, first);
    if (first != std::string::npos) {
      const std::size_t second = line.find('\t', first + 1);
      call.path = line.substr(first + 1,
                              second == std::string::npos ? std::string::npos : second - first - 1);
      // "rename", "a" and "b" parted by tabs give kind, path and other; a further tab would stay
      // in other.
      if (second != std::string::npos) call.other = line.substr(second + 1);
    }
    calls.push_back(std::move(call));
  }
  return calls;
}

std::vector<std::string> CheckDiskOrder(const std::vector<DiskCall>& calls,
                                        const IsRecord& isRecord) {
  std::vector<std::string> problems;
  for (std::size_t r = 0; r < calls.size(); ++r) {
    const DiskCall& move = calls[r];
    if (!IsMove(move)) continue;

    // Flushed and closed after its last change and before it counts. A
    // call that failed ("flush-failed") is none.
    bool changed = false;
    bool flushed = false;
    bool closed = false;
    for (std::size_t i = 0; i < r; ++i) {
      if (calls[i].path != move.path) continue;
      if (ChangesContent(calls[i])) {
        changed = true;
        flushed = closed = false;
      } else if (calls[i].kind == "flush") {
        flushed = true;
      } else if (calls[i].kind == "close") {
        closed = flushed;
      }
    }
    if (changed && !flushed) {
      problems.push_back(Describe(r, move) + ": not flushed after its last write");
    } else if (changed && !closed) {
      problems.push_back(Describe(r, move) + ": not closed after its flush");
    }

    // Written through before anything can depend on it: before a move into
    // another folder. Moves into one folder in a row may share one flush,
    // as none of them relies on another.
    const std::string folder = FolderOf(move.other);
    bool through = false;
    for (std::size_t i = r + 1;
         i < calls.size() && !(IsMove(calls[i]) && FolderOf(calls[i].other) != folder); ++i) {
      if (calls[i].kind == "flush-folder" && calls[i].path == folder) {
        through = true;
        break;
      }
    }
    if (!through) {
      problems.push_back(Describe(r, move) + ": its folder is not flushed before the next step");
    }

    // A record waits until no file of the run is left half made.
    if (isRecord && isRecord(move.other)) {
      std::set<std::string> pending;
      for (std::size_t i = 0; i < r; ++i) {
        if (calls[i].kind == "create") {
          pending.insert(calls[i].path);
        } else if (IsMove(calls[i]) || calls[i].kind == "delete") {
          pending.erase(calls[i].path);
        }
      }
      pending.erase(move.path);
      for (const std::string& path : pending) {
        problems.push_back(Describe(r, move) + ": a record written while " + path +
                           " is not yet in place");
      }
    }
  }
  return problems;
}

}  // namespace test_support
