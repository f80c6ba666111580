#!/bin/bash
# Lays out a demo messenger installation: a placeholder BIN\TolvekMain.exe,
# the three sample skin files as the messenger keeps them (UTF-16LE with a
# byte-order mark and CR LF line ends), and the tool's programs with its
# sample INI file.
# Usage: demo.sh INSTALL_FOLDER TOOL_FOLDER WINDOWS_EXE...
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
install_dir=$1
tool_dir=$2
shift 2

rm -rf "$install_dir"
mkdir -p "$install_dir/BIN" "$install_dir/SKINS/DEFSKIN" "$tool_dir"
printf 'placeholder for the messenger executable\r\n' > "$install_dir/BIN/TolvekMain.exe"
for skin in Main_View.xml Chat_Window.xml Memo_Read_View.xml; do
  { printf '\xff\xfe'; sed 's/$/\r/' "$source_dir/demo/SKINS/DEFSKIN/$skin" | iconv -f UTF-8 -t UTF-16LE; } \
    > "$install_dir/SKINS/DEFSKIN/$skin"
done
cp "$@" "$tool_dir/"
"$source_dir/cmake/windows-text.sh" "$source_dir/release/TolvekNoAD.INI" "$tool_dir/TolvekNoAD.INI"
