#!/bin/bash
# Installs what building and testing need on Debian, when it is missing, and
# generates the Korean locale that Wine needs for code page 949.
set -euo pipefail

packages=(cmake ninja-build g++ clang libclang-rt-14-dev libgtest-dev libgmock-dev googletest
          libbenchmark-dev libexpat1-dev g++-mingw-w64-x86-64-posix wine64 locales tmux
          xvfb fonts-nanum imagemagick)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; elif command -v sudo >/dev/null; then sudo "$@"; else
    echo "Please install as root: $*" >&2; exit 1; fi
}

# apt-get's own output goes to a log, shown by its path when it fails.
log="$(cd "$(dirname "$0")/.." && pwd)/build/apt-get.log"
apt() {
  as_root true  # says so here, not in the log, when it cannot be root
  as_root env DEBIAN_FRONTEND=noninteractive apt-get "$@" >>"$log" 2>&1 || {
    echo "apt-get $1 failed; its output is in $log" >&2
    exit 1
  }
}

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing with apt-get (a minute or more): ${missing[*]}"
  mkdir -p "$(dirname "$log")"
  : >"$log"
  apt update -qq
  apt install -y -qq "${missing[@]}"
fi

if ! locale -a 2>/dev/null | grep -qi '^ko_KR\.utf-\?8$'; then
  echo "Generating the ko_KR.UTF-8 locale"
  as_root sed -i 's/^# *ko_KR.UTF-8/ko_KR.UTF-8/' /etc/locale.gen
  grep -q '^ko_KR.UTF-8' /etc/locale.gen || echo 'ko_KR.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
  as_root locale-gen >/dev/null
fi
