#!/bin/sh
# Makes (setup) or stops (cleanup) the throwaway Wine prefix of a test run,
# and with COUNT above 1 its copies PREFIX-1 ... PREFIX-(COUNT-1), for tests
# that run side by side, each in a prefix of its own with its own server.
# Creating a prefix races when done in parallel, so it is done once, here,
# under a lock; a copy of a made prefix takes a fraction of a second where
# wineboot takes ten.
set -eu
action=$1
prefix=$2
count=${3:-1}
export WINEDEBUG=-all LANG=ko_KR.UTF-8 LC_ALL=ko_KR.UTF-8
wine=/usr/lib/wine/wine64
server=/usr/lib/wine/wineserver

# The copies' paths.
copies() {
  n=1
  while [ "$n" -lt "$count" ]; do
    echo "$prefix-$n"
    n=$((n + 1))
  done
}

# made PREFIX: a wineboot cut short leaves the registry without the system's
# DLLs, and every later start in it fails to load kernel32.
made() {
  [ -f "$1/system.reg" ] && [ -f "$1/drive_c/windows/system32/kernel32.dll" ]
}

# start_session PREFIX
start_session() {
  export WINEPREFIX="$1"
  # One Wine session for the whole test run: a persistent server, with the
  # session's own processes (services and the like) started here on
  # /dev/null. Otherwise every run would start a session of its own, which
  # takes seconds and leaves those processes holding the run's output pipe.
  # Not with the lock's descriptor: the server and the session outlive this
  # script, and would hold the lock against the next set-up.
  "$server" -p </dev/null >/dev/null 2>&1 9>&- || true  # one may run already
  "$wine" cmd /c exit </dev/null >/dev/null 2>&1 9>&- || true
  # The menu texts are compared as code page 949 bytes: a missing Korean
  # locale would silently give code page 1252 instead.
  "$wine" reg query "HKLM\\System\\CurrentControlSet\\Control\\Nls\\CodePage" /v ACP 2>/dev/null 9>&- | grep -q 949 || {
    echo "Wine does not run with code page 949 in $1: generate the ko_KR.UTF-8 locale" >&2
    return 1
  }
}

case "$action" in
  setup)
    mkdir -p "$(dirname "$prefix")"
    exec 9>"$prefix.lock"
    flock 9
    # A prefix left half made is made again, once.
    for attempt in 1 2; do
      made "$prefix" && break
      WINEPREFIX="$prefix" "$server" -k 2>/dev/null || true
      rm -rf "$prefix"
      WINEPREFIX="$prefix" "$wine" wineboot -i >/dev/null 2>&1 9>&- || true
      # Done creating it only once its server has written everything out.
      WINEPREFIX="$prefix" "$server" -w
    done
    made "$prefix" || { echo "wineboot could not make the Wine prefix $prefix" >&2; exit 1; }
    for copy in $(copies); do
      [ -f "$copy/system.reg" ] && continue
      rm -rf "$copy"
      # Without the name of the first one's server folder: each copy's
      # server makes its own.
      cp -a "$prefix" "$copy.part"
      rm -f "$copy.part/wineserver"
      mv "$copy.part" "$copy"
    done
    # The sessions side by side: each prefix has a server of its own.
    pids=""
    for each in "$prefix" $(copies); do
      start_session "$each" &
      pids="$pids $!"
    done
    failed=0
    for pid in $pids; do
      wait "$pid" || failed=1
    done
    exit $failed
    ;;
  cleanup)
    for each in "$prefix" $(copies); do
      WINEPREFIX="$each" "$server" -k 2>/dev/null || true
    done
    ;;
  made)
    made "$prefix"
    ;;
  *)
    echo "usage: $0 setup|cleanup|made PREFIX [COUNT]" >&2
    exit 2
    ;;
esac
