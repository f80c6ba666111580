#!/bin/bash
# Lays out what a user downloads in build/release from the Windows build in
# build/windows, with SHA256SUMS.txt over it. Run by build.sh; the release
# test runs it too, in a copy of the source tree.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --install build/windows --prefix build/release >/dev/null
