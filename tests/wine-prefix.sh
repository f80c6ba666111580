#!/bin/sh
# Makes (setup) or stops (cleanup) the throwaway Wine prefix of a test run.
# Creating a prefix races when done in parallel, so it is done once, here,
# under a lock.
set -eu
action=$1
prefix=$2
export WINEPREFIX="$prefix" WINEDEBUG=-all LANG=ko_KR.UTF-8 LC_ALL=ko_KR.UTF-8
wine=/usr/lib/wine/wine64
server=/usr/lib/wine/wineserver
case "$action" in
  setup)
    mkdir -p "$(dirname "$prefix")"
    exec 9>"$prefix.lock"
    flock 9
    if [ ! -f "$prefix/system.reg" ]; then
      "$wine" wineboot -i >/dev/null 2>&1 9>&- || true
      # Done creating it only once its server has written everything out.
      "$server" -w
    fi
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
      echo "Wine does not run with code page 949: generate the ko_KR.UTF-8 locale" >&2
      exit 1
    }
    ;;
  cleanup)
    "$server" -k 2>/dev/null || true
    ;;
  *)
    echo "usage: $0 setup|cleanup PREFIX" >&2
    exit 2
    ;;
esac
