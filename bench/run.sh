#!/bin/bash
# Builds the skin benchmark and the Linux TolvekNoAD in build/bench (Release,
# -O2) and the Windows TolvekNoAD.exe (build/windows), runs the benchmark,
# then times, on a 64 MB main window skin, cp, cp followed by a flush, a
# whole ad removal and a Python script doing the same edits, once with the
# files on the disk and once on a tmpfs, side by side, with the peak memory
# of the removal, of /status and of /restore on the files it left; and
# /status under Wine against an empty mingw program. Checks the figures against the targets where the
# README sets them, prints PASS or FAIL per target (the warm Wine server's
# figure beside them, with no verdict) and exits 1 when one fails.
# Environment: BENCH_QUICK=1 times only the 64 MB files (no benchmark, no
# Wine); BENCH_REPETITIONS (default 3) passes of each benchmark, of
# which the median counts; RUNS (default 5) timed runs of each command;
# BENCH_SCRATCH, the folder on the disk the files are made in (default
# build/bench/scratch); BENCH_TMPFS, the one on a tmpfs (default a folder in
# /dev/shm).
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
build="$source_dir/build/bench"
disk="${BENCH_SCRATCH:-$build/scratch}"
tmpfs="${BENCH_TMPFS:-/dev/shm/tolvek-bench.$$}"
repetitions=${BENCH_REPETITIONS:-3}
runs=${RUNS:-5}
big=$((64 * 1024 * 1024))
sixteen=$((16 * 1024 * 1024))
wine=/usr/lib/wine/wine64

if [ ! -x /usr/bin/time ]; then
  echo "Installing time (for the peak resident memory)"
  if [ "$(id -u)" -eq 0 ]; then apt-get install -y -qq time >/dev/null; else sudo apt-get install -y -qq time >/dev/null; fi
fi

cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DTOLVEK_BENCH=ON -DTOLVEK_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target skin_benchmark TolvekNoAD
bench="$build/bench/skin_benchmark"
# The Windows build as scripts/build.sh configures it, and its yardstick.
windows="$source_dir/build/windows"
[ -f "$windows/build.ninja" ] ||
  cmake -S "$source_dir" -B "$windows" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-w64-x86_64.cmake" >/dev/null
quick=${BENCH_QUICK:-}
if [ -z "$quick" ]; then
  cmake --build "$windows" -j"$(nproc)" --target TolvekNoAD
  x86_64-w64-mingw32-g++-posix -O2 -static -o "$build/empty_program.exe" "$source_dir/bench/empty_program.cc"
fi

rm -rf "$disk" "$tmpfs"
mkdir -p "$disk" "$tmpfs"
wine_dir="$build/wine"
# Some hundreds of megabytes of skin files and a Wine prefix: gone however
# the script ends.
trap '"$source_dir/tests/wine-prefix.sh" cleanup "$wine_dir/prefix" >/dev/null 2>&1 || true
      rm -rf "$disk" "$tmpfs" "$wine_dir"' EXIT

# ---- The benchmark: every pass gets fresh memory ---------------------------------
[ -n "$quick" ] || "$bench" --scratch="$disk" --benchmark_repetitions="$repetitions" \
         --benchmark_report_aggregates_only=true --benchmark_out_format=csv \
         --benchmark_out="$build/results.csv"
results="$build/results.csv"

# Field of the median of a benchmark's passes (the pass itself when it ran
# once): real_time (ms) or bytes_per_second.
median() {  # file name field
  awk -F, -v median="\"$2/real_time_median\"" -v single="\"$2/real_time\"" -v field="$3" '
    /^name,/ { for (i = 1; i <= NF; ++i) column[$i] = i }
    $1 == median || $1 == single { value = $(column[field]); found = 1 }
    END { if (!found) exit 1; print value }' "$1" || { echo "no result for $2 in $1" >&2; exit 2; }
}

now_ms() { echo "${EPOCHREALTIME/[.,]/}" | awk '{ printf "%.3f", $1 / 1000 }'; }
middle() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
since() { awk -v a="$1" -v b="$(now_ms)" 'BEGIN { printf "%.3f", b - a }'; }

# ---- One place: cp, cp + flush, the removal and the Python script -----------------
# Each timed command starts on clean files: what was written before it is
# flushed first, untimed, so that no command pays for another's writeback.
tool_locale=C.UTF-8
locale -a 2>/dev/null | grep -qi '^ko_KR\.utf-\?8$' && tool_locale=ko_KR.UTF-8

# True when the main window skin holds the edited rows and none of the old
# ones.
main_edited() {  # file
  local text
  text=$(iconv -f UTF-16 -t UTF-8 "$1" | tr -d '\r')
  grep -q '<tr name="image_ticker_tr" height="00">' <<<"$text" &&
    ! grep -q '<tr name="image_ticker_tr" height="62">' <<<"$text" &&
    ! grep -q '<tr name="main_bottom_tr" height="18">' <<<"$text"
}

# The peak resident memory in kB that /usr/bin/time wrote to its file.
peak_of() { awk -F': ' '/Maximum resident set size/ { print $2 }' "$1"; }

measure() {  # folder prefix: sets ${prefix}_cp, _cp_sync, _tool, _py, _py_sync and
             # the peaks _peak_kb (removal), _status_kb, _restore_kb
  local dir=$1 prefix=$2 pristine=$1/pristine install=$1/install tool=$1/tool
  "$bench" --write-skins="$pristine" --main-bytes="$big"
  mkdir -p "$install/BIN" "$tool"
  printf 'placeholder for the messenger executable\r\n' > "$install/BIN/TolvekMain.exe"
  cp "$build/TolvekNoAD" "$tool/TolvekNoAD"
  cat > "$tool/TolvekNoAD.INI" <<EOF
[Root]
Tolvek Path=$install/
[TolvekNoAD]
MainView_AD=1
MainView_Blank=1
MainView_InfoPanel=1
MainView_QuickLaunch=1
MainChat_AD=1
MemoRead_AD=1
EOF
  local main=$pristine/Main_View.xml copy=$dir/copy.xml start run
  local cp_times=() sync_times=() tool_times=() py_times=() py_sync_times=() peak=0 kb
  local status_peak=0 restore_peak=0
  for run in $(seq 0 "$runs"); do  # run 0 warms the files and is not counted
    rm -f "$copy"; sync -f "$dir"
    start=$(now_ms); cp "$main" "$copy"; [ "$run" -eq 0 ] || cp_times+=("$(since "$start")")
    rm -f "$copy"; sync -f "$dir"
    start=$(now_ms); cp "$main" "$copy"; sync "$copy"; [ "$run" -eq 0 ] || sync_times+=("$(since "$start")")

    rm -rf "$install/BackUP" "$install/SKINS" "$copy"
    mkdir -p "$install/SKINS"
    cp -r "$pristine" "$install/SKINS/DEFSKIN"
    sync -f "$dir"
    start=$(now_ms)
    printf '1\n' | env -u TOLVEKNOAD_REGISTRY LANG="$tool_locale" LC_ALL="$tool_locale" \
      /usr/bin/time -v -o "$dir/time.txt" "$tool/TolvekNoAD" > "$dir/removal.out" 2>&1 || true
    [ "$run" -eq 0 ] || tool_times+=("$(since "$start")")
    if ! main_edited "$install/SKINS/DEFSKIN/Main_View.xml" ||
       ! cmp -s "$install/BackUP/Main_View.xml" "$main" ||
       cmp -s "$install/SKINS/DEFSKIN/Chat_Window.xml" "$pristine/Chat_Window.xml"; then
      echo "$dir, run $run: the removal did not edit and back up the files; its output:" >&2
      cat "$dir/removal.out" >&2
      exit 2
    fi
    kb=$(peak_of "$dir/time.txt")
    if [ "$run" -ne 0 ] && [ "$kb" -gt "$peak" ]; then peak=$kb; fi
    # The status and the restore of what the removal left: both compare the
    # edited file with its backup, in pieces.
    if [ "$run" -ne 0 ]; then
      env -u TOLVEKNOAD_REGISTRY LANG="$tool_locale" LC_ALL="$tool_locale" \
        /usr/bin/time -v -o "$dir/time.txt" "$tool/TolvekNoAD" /status </dev/null > "$dir/status.out" 2>&1 || true
      grep -q "Main_View.xml" "$dir/status.out" ||
        { echo "$dir: /status named no skin file; its output:" >&2; cat "$dir/status.out" >&2; exit 2; }
      kb=$(peak_of "$dir/time.txt")
      [ "$kb" -le "$status_peak" ] || status_peak=$kb
      env -u TOLVEKNOAD_REGISTRY LANG="$tool_locale" LC_ALL="$tool_locale" \
        /usr/bin/time -v -o "$dir/time.txt" "$tool/TolvekNoAD" /restore </dev/null > "$dir/restore.out" 2>&1 || true
      if ! cmp -s "$install/SKINS/DEFSKIN/Main_View.xml" "$main"; then
        echo "$dir: /restore did not bring the main window back; its output:" >&2
        cat "$dir/restore.out" >&2
        exit 2
      fi
      kb=$(peak_of "$dir/time.txt")
      [ "$kb" -le "$restore_peak" ] || restore_peak=$kb
    fi

    for flush in "" fsync; do
      cp "$main" "$copy"; sync -f "$dir"
      start=$(now_ms); python3 "$source_dir/bench/python_peer.py" "$copy" $flush
      if [ "$run" -ne 0 ]; then
        if [ -z "$flush" ]; then py_times+=("$(since "$start")"); else py_sync_times+=("$(since "$start")"); fi
      fi
      main_edited "$copy" || { echo "the Python script did not edit $copy" >&2; exit 2; }
      rm -f "$copy"
    done
  done
  rm -rf "$install/BackUP" "$install/SKINS"
  printf -v "${prefix}_cp" '%s' "$(printf '%s\n' "${cp_times[@]}" | middle)"
  printf -v "${prefix}_cp_sync" '%s' "$(printf '%s\n' "${sync_times[@]}" | middle)"
  printf -v "${prefix}_tool" '%s' "$(printf '%s\n' "${tool_times[@]}" | middle)"
  printf -v "${prefix}_py" '%s' "$(printf '%s\n' "${py_times[@]}" | middle)"
  printf -v "${prefix}_py_sync" '%s' "$(printf '%s\n' "${py_sync_times[@]}" | middle)"
  printf -v "${prefix}_peak_kb" '%s' "$peak"
  printf -v "${prefix}_status_kb" '%s' "$status_peak"
  printf -v "${prefix}_restore_kb" '%s' "$restore_peak"
  printf -v "${prefix}_bytes" '%s' "$(stat -c %s "$main")"
}
measure "$disk" disk
measure "$tmpfs" tmpfs

# ---- /status under Wine against an empty program ----------------------------------
# Both ways a user's Wine may start them: with a Wine server already running
# (as the tests keep one), and cold, each run starting its own server.
if [ -z "$quick" ]; then
prefix="$wine_dir/prefix"
server=/usr/lib/wine/wineserver
"$source_dir/tests/wine-prefix.sh" setup "$prefix"
"$source_dir/scripts/demo.sh" "$wine_dir/Tolvek" "$wine_dir/tool" "$windows/TolvekNoAD.exe"
cp "$build/empty_program.exe" "$wine_dir/tool/"
folder="Z:${wine_dir//\//\\}\\Tolvek"
wine_runs() {  # warm|cold: sets ${mode}_status and ${mode}_empty
  local mode=$1 status_times=() empty_times=() run program code took start
  for run in $(seq 0 "$runs"); do
    for program in TolvekNoAD empty_program; do
      # A cold start waits for the last run's server to end.
      [ "$mode" = warm ] || WINEPREFIX="$prefix" "$server" -w
      start=$(now_ms)
      code=0
      WINEPREFIX="$prefix" WINEDEBUG=-all LANG=ko_KR.UTF-8 LC_ALL=ko_KR.UTF-8 \
        "$wine" "$wine_dir/tool/$program.exe" /status /path "$folder" </dev/null \
        >"$wine_dir/$program.out" 2>&1 || code=$?
      took=$(since "$start")
      if [ "$code" -ne 0 ]; then
        echo "$program /status ended with $code; its output:" >&2
        cat "$wine_dir/$program.out" >&2
        exit 2
      fi
      [ "$run" -eq 0 ] && continue
      if [ "$program" = TolvekNoAD ]; then status_times+=("$took"); else empty_times+=("$took"); fi
    done
  done
  grep -q "Main_View.xml" "$wine_dir/TolvekNoAD.out" || { echo "/status named no skin file" >&2; exit 2; }
  printf -v "${mode}_status" '%s' "$(printf '%s\n' "${status_times[@]}" | middle)"
  printf -v "${mode}_empty" '%s' "$(printf '%s\n' "${empty_times[@]}" | middle)"
}
wine_runs warm
WINEPREFIX="$prefix" "$server" -k
wine_runs cold
fi

# ---- The targets ------------------------------------------------------------------
# The verdicts are printed from command substitutions: a failure is noted
# in a file, as a variable set there would not outlive them.
failures="$build/failures"
rm -f "$failures"
verdict() {  # value limit [strict]: PASS when value <= limit (< with strict)
  if awk -v v="$1" -v l="$2" -v s="${3:-}" 'BEGIN { exit !(s == "strict" ? v < l : v <= l) }'; then
    echo PASS
  else
    echo FAIL | tee -a "$failures"
  fi
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

if [ -z "$quick" ]; then
echo
echo "Time per MB at 64 MB over time per MB at 16 MB (target <= 1.3)"
printf '%-40s %10s %10s %7s\n' "benchmark" "16 MB ms" "64 MB ms" "ratio"
linear() {  # label name-at-16MB name-at-64MB
  local r
  r=$(ratio "$(median "$results" "$2" bytes_per_second)" "$(median "$results" "$3" bytes_per_second)")
  printf '%-40s %10.3f %10.3f %7s %s\n' "$1" "$(median "$results" "$2" real_time)" \
         "$(median "$results" "$3" real_time)" "$r" "$(verdict "$r" 1.3)"
}
linear "load (Open + ReadAll)" "BM_Load/$sixteen" "BM_Load/$big"
linear "decode (DecodeSkinBytes)" "BM_Decode/$sixteen" "BM_Decode/$big"
linear "main window edits (one pass)" "BM_MainEdits/$sixteen" "BM_MainEdits/$big"
linear "main window status (one pass)" "BM_MainStatus/$sixteen" "BM_MainStatus/$big"
linear "encode (EncodeSkinText)" "BM_Encode/$sixteen" "BM_Encode/$big"
linear "ReplaceAll, 1 match" "BM_ReplaceAll/$sixteen/1" "BM_ReplaceAll/$big/1"
linear "ReplaceAll, 1,000 matches" "BM_ReplaceAll/$sixteen/1000" "BM_ReplaceAll/$big/1000"
linear "ReplaceAll, 250,000 / 1,000,000 matches" "BM_ReplaceAll/$sixteen/250000" \
       "BM_ReplaceAll/$big/1000000"
linear "skin check (IsPlausibleSkinText)" "BM_Plausibility/$sixteen" "BM_Plausibility/$big"
fi

# shellcheck disable=SC2154  # set by measure
{
disk_ratio=$(ratio "$disk_tool" "$disk_cp_sync")
tmpfs_ratio=$(ratio "$tmpfs_tool" "$tmpfs_cp")
echo
echo "64 MB main window file ($disk_bytes bytes), medians of $runs runs"
printf '%-44s %12s %12s\n' "" "disk" "tmpfs"
printf '%-44s %9.1f ms %9.1f ms\n' "cp" "$disk_cp" "$tmpfs_cp"
printf '%-44s %9.1f ms %9.1f ms\n' "cp, then fsync of the copy" "$disk_cp_sync" "$tmpfs_cp_sync"
printf '%-44s %9.1f ms %9.1f ms\n' "whole ad removal, backup included" "$disk_tool" "$tmpfs_tool"
printf '%-44s %8d MiB %8d MiB\n' "its peak resident memory" "$((disk_peak_kb / 1024))" "$((tmpfs_peak_kb / 1024))"
printf '%-44s %8d MiB %8d MiB\n' "peak resident memory of /status after it" "$((disk_status_kb / 1024))" "$((tmpfs_status_kb / 1024))"
printf '%-44s %8d MiB %8d MiB\n' "peak resident memory of /restore after it" "$((disk_restore_kb / 1024))" "$((tmpfs_restore_kb / 1024))"
printf '%-44s %9.1f ms %9.1f ms\n' "Python str.replace, temporary file" "$disk_py" "$tmpfs_py"
printf '%-44s %9.1f ms %9.1f ms\n' "Python str.replace, temporary file, fsync" "$disk_py_sync" "$tmpfs_py_sync"
printf '%-44s %9s    %9s\n' "removal x (cp + fsync)" "$disk_ratio" "$(ratio "$tmpfs_tool" "$tmpfs_cp_sync")"
printf '%-44s %9s    %9s\n' "removal x cp" "$(ratio "$disk_tool" "$disk_cp")" "$tmpfs_ratio"
echo
echo "Targets"
echo "removal on the disk: $disk_ratio x (cp + fsync), target <= 1.5: $(verdict "$disk_ratio" 1.5)"
echo "removal on the tmpfs: $tmpfs_ratio x cp, target <= 2: $(verdict "$tmpfs_ratio" 2)"
for place in disk tmpfs; do
  for run in peak status restore; do
    kb_var="${place}_${run}_kb"
    [ "$run" = peak ] && kb_var="${place}_peak_kb"
    label=$run
    [ "$run" = peak ] && label=removal
    memory=$(awk -v k="${!kb_var}" -v b="$disk_bytes" 'BEGIN { printf "%.2f", k * 1024 / b }')
    echo "peak resident memory of the $label, $place: $((${!kb_var} / 1024)) MiB, $memory x the file," \
         "target <= 1.2: $(verdict "$memory" 1.2)"
  done
done
if [ -z "$quick" ]; then
# The target is set for a start that includes Wine's own (cold); with a
# server already running the figure is shown beside it, for comparison only.
cold_ratio=$(ratio "$cold_status" "$cold_empty")
echo "/status under Wine, cold server: $cold_status ms, empty program $cold_empty ms:" \
     "$cold_ratio x, target <= 1.10: $(verdict "$cold_ratio" 1.10)"
echo "/status under Wine, warm server: $warm_status ms, empty program $warm_empty ms:" \
     "$(ratio "$warm_status" "$warm_empty") x (no target: see the README)"
fi
}

[ -n "$quick" ] || {
echo
echo "In-process parts at 64 MB (median ms): load $(median "$results" "BM_Load/$big" real_time)," \
     "main window edits $(median "$results" "BM_MainEdits/$big" real_time)," \
     "encode $(median "$results" "BM_Encode/$big" real_time)," \
     "save with flush $(median "$results" "BM_Save/$big" real_time)," \
     "load-edit-save $(median "$results" "BM_LoadEditSave/$big" real_time)"
echo "Results: $results"
}
[ ! -s "$failures" ]
