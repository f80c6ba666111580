#!/bin/bash
# The rooms of src/ and which way their includes may run: a room includes
# only rooms below it, the console only from the front ends, no modules
# include each other in a circle, and the features neither print nor read
# standard input. Prints every break of a rule and exits 1 when there is
# one. Usage: include-rules.sh [source folder]
set -uo pipefail
src=${1:-"$(dirname "$0")/../src"}
cd "$src" || exit 2

# Higher floors first; a room may include a room of a lower floor. The two
# front ends, the console's (app) and the window, share a floor over the
# operations' drivers and neither includes the other; only the entry point
# of the program that holds both sits above them.
floor() {
  case $1 in
    entry) echo 8 ;;
    window|app) echo 7 ;;
    operations) echo 5 ;;
    backup) echo 4 ;;
    skin|process) echo 3 ;;
    settings|log) echo 2 ;;
    messenger|report) echo 1 ;;
    console) echo 2 ;;
    platform) echo 0 ;;
    *) echo "" ;;
  esac
}
front_end() { [ "$1" = app ] || [ "$1" = window ] || [ "$1" = entry ]; }

status=0
fail() { echo "$1"; status=1; }

edges=$(mktemp)
trap 'rm -f "$edges"' EXIT

while IFS= read -r file; do
  room=${file%%/*}
  [ -n "$(floor "$room")" ] || { fail "$file: a room without a floor: $room"; continue; }
  module=${file%.*}
  while IFS= read -r included; do
    target=${included%%/*}
    [ -e "$included" ] || continue
    echo "$module ${included%.*}" >>"$edges"
    [ "$target" = "$room" ] && continue
    if [ -z "$(floor "$target")" ]; then
      fail "$file includes $included: a room without a floor"
    elif front_end "$room" && front_end "$target" && [ "$room" != entry ]; then
      fail "$file includes $included: one front end includes the other"
    elif [ "$target" = console ] && ! front_end "$room"; then
      fail "$file includes $included: the console is for the front ends only"
    elif [ "$(floor "$target")" -ge "$(floor "$room")" ]; then
      fail "$file includes $included: $target is not below $room"
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find . -name '*.h' -o -name '*.cc' | sed 's|^\./||' | sort)

# A module (a .h with its .cc) in a circle of includes.
loops=$(awk '$1 != $2' "$edges" | tsort 2>&1 >/dev/null | grep -v '^tsort: -: input contains a loop:$')
[ -z "$loops" ] || fail "modules that include each other in a circle:"$'\n'"$loops"

# The features say everything through the reporter and ask through the
# questioner.
io=$(grep -nE '\b(std::cout|std::cerr|std::cin|stdin|stdout|printf|puts|fputs|fwrite|getchar|fgets|scanf|ReadConsole|WriteConsole)\b' \
       skin backup process settings -rs --include='*.h' --include='*.cc' | grep -v '^[^:]*:[0-9]*:[[:space:]]*//')
[ -z "$io" ] || fail "standard input or output used by a feature:"$'\n'"$io"
exit $status
