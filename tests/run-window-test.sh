#!/bin/bash
# `./run --window` where there is no X display: it lays out a demo of its
# own (DEMO_FOLDER), ends by itself and leaves a screenshot of the window
# that is more than one colour, with no display or program of it left.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
demo=$1
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

said=$(env -u DISPLAY TOLVEK_DEMO="$demo" timeout 240 "$top/run" --window --fresh 2>&1)
status=$?
echo "$said"
[ "$status" -eq 0 ] || fail "./run --window ended with $status"
shot=$(sed -n 's/^Screenshot of the window: //p' <<<"$said")
if [ "$shot" != "$demo/window.png" ]; then
  fail "no line naming the screenshot $demo/window.png"
elif [ ! -f "$shot" ]; then
  fail "$shot is not there"
else
  read -r colours width height < <(identify -format '%k %w %h\n' "$shot")
  [ "${colours:-0}" -gt 1 ] || fail "$shot is one colour"
  # The window itself, not a crumb of the display around it.
  if [ "${width:-0}" -lt 300 ] || [ "${height:-0}" -lt 200 ]; then
    fail "$shot is only ${width}x$height"
  fi
fi
# The window runs in the tool's folder, the virtual display in a folder of
# its own in the demo.
for process in /proc/[0-9]*; do
  case "$(readlink "$process/cwd" 2>/dev/null)" in
    "$demo" | "$demo"/*)
      fail "a process was left running in $(readlink "$process/cwd"): $(tr '\0' ' ' <"$process/cmdline")" ;;
  esac
done
[ "$failures" -eq 0 ] && echo "./run --window: a screenshot of the window, nothing left running"
exit $((failures != 0))
