# shellcheck shell=bash
# Sourced by the build scripts, from the top of the source tree. What CMake
# and Ninja print goes to the build log ($BUILD_LOG, else build/build.log);
# the screen gets one line before a tree that has work to do, and what went
# wrong when a step fails. Each script that is not given a log starts
# build/build.log anew.
set -o pipefail  # a failed tool fails the pipe that logs it
jobs=$(nproc)
build_log=${BUILD_LOG:-$PWD/build/build.log}
mkdir -p "$(dirname "$build_log")"
[ -n "${BUILD_LOG:-}" ] || : >"$build_log"

# quietly [--say LINE] COMMAND...: runs a build tool with its output in the
# log; LINE is shown at the tool's first progress line that is real work.
# When the tool fails, shows that step's output without Ninja's progress
# lines (what remains is the failed commands and the compiler's errors) and
# the log's path.
quietly() {
  local say="" from
  if [ "$1" = --say ]; then say=$2; shift 2; fi
  from=$(($(wc -l <"$build_log") + 1))
  if "$@" 2>&1 | awk -v say="$say" -v logfile="$build_log" '
      { print >>logfile; fflush(logfile) }
      say != "" && /^\[[0-9]+\/[0-9]+\] / && !/Re-checking globbed directories/ {
        print say; fflush(); say = ""
      }'; then
    return 0
  fi
  echo "Failed: $*" >&2
  tail -n +"$from" "$build_log" | grep -v -e '^\[[0-9]*/[0-9]*\] ' -e '^ninja: Entering directory' >&2
  echo "The whole build log: $build_log" >&2
  return 1
}

# configure TREE CMAKE_ARGUMENT...: (re)configures a Ninja tree of this source.
configure() {
  local tree=$1
  shift
  quietly cmake -S . -B "$tree" -G Ninja "$@"
}

# build TREE [TARGET...]: builds the targets (all when none are named),
# saying so only when there is something to build.
build() {
  local tree=$1
  shift
  quietly --say "Building $tree${*:+ ($*)}" ninja -C "$tree" -j"$jobs" "$@"
}

# side_by_side TREE...: builds the trees at once (one alone leaves cores
# idle at its slowest files and its links), each tool's output into
# TREE/build.log, appended to the build log in turn; fails when one fails.
side_by_side() {
  local tree pids=() failed=0
  for tree in "$@"; do
    (
      build_log=$PWD/$tree/build.log
      : >"$build_log"
      build "$tree"
    ) &
    pids+=($!)
  done
  for tree in "$@"; do
    wait "${pids[0]}" || failed=1
    pids=("${pids[@]:1}")
    cat "$tree/build.log" >>"$build_log"
  done
  return $failed
}

windows_tree() {
  configure build/windows -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake"
}
