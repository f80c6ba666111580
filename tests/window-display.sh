#!/bin/sh
# Starts (setup) or stops (cleanup) the virtual X display of the window's
# tests and their own Wine prefix. The display number is the first free
# one, which Xvfb picks itself; it is written to STATE/display for the
# tests. The prefix's session is started on that display: a session
# started without one cannot make windows later.
set -eu
action=$1
state=$2
prefix=$3
here=$(dirname "$0")
export WINEPREFIX="$prefix" WINEDEBUG=-all LANG=ko_KR.UTF-8 LC_ALL=ko_KR.UTF-8
case "$action" in
  setup)
    mkdir -p "$state"
    if [ -f "$state/xvfb.pid" ] && kill -0 "$(cat "$state/xvfb.pid")" 2>/dev/null; then
      kill "$(cat "$state/xvfb.pid")" || true
    fi
    rm -f "$state/display"
    Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$state/display" </dev/null >/dev/null 2>&1 &
    echo $! >"$state/xvfb.pid"
    for _ in $(seq 1 100); do
      [ -s "$state/display" ] && break
      sleep 0.1
    done
    [ -s "$state/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
    DISPLAY=":$(cat "$state/display")"
    export DISPLAY
    "$here/wine-prefix.sh" setup "$prefix"
    ;;
  cleanup)
    "$here/wine-prefix.sh" cleanup "$prefix"
    if [ -f "$state/xvfb.pid" ]; then
      kill "$(cat "$state/xvfb.pid")" 2>/dev/null || true
      rm -f "$state/xvfb.pid" "$state/display"
    fi
    ;;
  *)
    echo "usage: $0 setup|cleanup STATE_FOLDER PREFIX" >&2
    exit 2
    ;;
esac
