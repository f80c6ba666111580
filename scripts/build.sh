#!/bin/bash
# Builds the Windows executables (build/windows), the Linux build
# (build/native) and its unit tests under ASan and UBSan (build/sanitize)
# from this source tree, and lays out the release. With --demo, only the two
# Windows programs that ./run puts into the demo installation. The fuzz
# targets have their own script, fuzz.sh. See build-steps.sh for where the
# build tools' output goes.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-steps.sh

if [ "${1:-}" = --demo ]; then
  [ -f build/windows/build.ninja ] ||
    echo "Configuring build/windows (a minute or two the first time)"
  windows_tree
  build build/windows TolvekNoAD.exe TolvekNoADw.exe
  exit 0
fi

[ -f build/windows/build.ninja ] && [ -f build/native/build.ninja ] && [ -f build/sanitize/build.ninja ] ||
  echo "Configuring and building build/windows, build/native and build/sanitize (a few minutes the first time)"
windows_tree
# The native tree names the Windows build's programs but needs them only
# when its tests run.
configure build/native -DCMAKE_BUILD_TYPE=RelWithDebInfo \
          -DTOLVEK_WINDOWS_EXE="$PWD/build/windows/TolvekNoAD.exe" \
          -DTOLVEK_STANDIN_MESSENGER="$PWD/build/windows/tests/TolvekMain.exe"
# No Wine end-to-end tests here: they run the Windows build, not this one.
CC=gcc CXX=g++ configure build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo \
          -DTOLVEK_SANITIZE=ON -DTOLVEK_WINDOWS_EXE=
side_by_side build/windows build/native build/sanitize

# What a user downloads.
quietly scripts/release.sh
