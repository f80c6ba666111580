#!/bin/sh
# Writes a UTF-8 text file as Korean Windows reads plain text files: code
# page 949 with CR LF line ends.
set -eu
mkdir -p "$(dirname "$2")"
iconv -f UTF-8 -t CP949 "$1" | sed 's/$/\r/' > "$2.part"
mv "$2.part" "$2"
