#!/bin/sh
# Starts (setup) or stops (cleanup) the virtual X display of the window's
# tests and their own Wine prefixes: PREFIX, and USER_PREFIX for the tests
# run by a user without administrator rights (made when root can make
# it). The display number is the first free one, which Xvfb picks itself;
# it is written to STATE/display for the tests. The prefix's session is
# started on that display (a session started without one cannot make
# windows later), and its desktop with the desktop's shell is kept by
# DRIVER (WindowDriver.exe) started on /dev/null: the shell holds the
# standard handles of the program it was started for, which would keep a
# test's pipes open long after its program has ended.
#
# No window manager runs on the display: Wine is told so, or it waits two
# seconds for one each time it hides a window (a message box that was
# answered), with the window's thread stopped. Without one Wine draws the
# windows' frames itself.
set -eu
action=$1
state=$2
prefix=$3
driver=$4
user_prefix=$5
here=$(dirname "$0")
wine=/usr/lib/wine/wine64
server=/usr/lib/wine/wineserver
# As the window tests' user ("tolvekuser", made by the tests' harness or
# here, under the same lock).
user=tolvekuser
export WINEPREFIX="$prefix" WINEDEBUG=-all LANG=ko_KR.UTF-8 LC_ALL=ko_KR.UTF-8

as_user() {
  runuser -u "$user" -- env -i HOME="$(getent passwd "$user" | cut -d: -f6)" \
    PATH=/usr/local/bin:/usr/bin:/bin WINEPREFIX="$user_prefix" WINEDEBUG=-all \
    LANG=ko_KR.UTF-8 LC_ALL=ko_KR.UTF-8 DISPLAY="${DISPLAY:-}" "$@" </dev/null >/dev/null 2>&1 9>&-
}

unmanaged='HKCU\Software\Wine\X11 Driver'

# The user's prefix for windows, made once per build tree (about 12 s):
# the user's shared prefix has its session without a display.
make_user_prefix() {
  [ "$(id -u)" -eq 0 ] && command -v runuser >/dev/null && command -v useradd >/dev/null || {
    echo "No prefix for the window tests run as another user: needs root, runuser and useradd" >&2
    return 0
  }
  (
    exec 9>/tmp/tolvek-unprivileged-wine.lock
    flock 9
    getent passwd "$user" >/dev/null || useradd -m -s /bin/sh "$user" 9>&-
  )
  exec 9>"$user_prefix.lock"
  flock 9
  # A prefix left half made is made again, once.
  for attempt in 1 2; do
    "$here/wine-prefix.sh" made "$user_prefix" && break
    [ ! -d "$user_prefix" ] || as_user "$server" -k 2>/dev/null || true
    rm -rf "$user_prefix"
    mkdir -p "$user_prefix"
    chown "$user:" "$user_prefix"
    as_user "$wine" wineboot -i || true
    as_user "$server" -w || true
  done
  exec 9>&-
  as_user "$wine" reg add "$unmanaged" /v Managed /t REG_SZ /d N /f || true
  as_user test -f "$user_prefix/system.reg" ||
    echo "$user could not make its prefix $user_prefix: every folder above it must let other users through" >&2
}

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
    # A session still running from a run that was stopped is on another
    # display.
    [ ! -d "$prefix" ] || "$server" -k 2>/dev/null || true
    # The user's prefix is made meanwhile: its own server, on the same display.
    make_user_prefix &
    user_setup=$!
    "$here/wine-prefix.sh" setup "$prefix"
    "$wine" reg add "$unmanaged" /v Managed /t REG_SZ /d N /f </dev/null >/dev/null 2>&1
    ready="$state/desktop.ready"
    rm -f "$ready"
    (cd / && exec "$wine" "$driver" desktop "Z:$ready" </dev/null >/dev/null 2>&1) &
    for _ in $(seq 1 300); do
      [ -f "$ready" ] && break
      sleep 0.1
    done
    [ -f "$ready" ] || { echo "The desktop did not start" >&2; exit 1; }
    wait "$user_setup"
    ;;
  cleanup)
    "$here/wine-prefix.sh" cleanup "$prefix"
    if [ -f "$user_prefix/system.reg" ] && command -v runuser >/dev/null; then
      as_user "$server" -k || true
    fi
    if [ -f "$state/xvfb.pid" ]; then
      kill "$(cat "$state/xvfb.pid")" 2>/dev/null || true
      rm -f "$state/xvfb.pid" "$state/display"
    fi
    ;;
  *)
    echo "usage: $0 setup|cleanup STATE_FOLDER PREFIX DRIVER USER_PREFIX" >&2
    exit 2
    ;;
esac
