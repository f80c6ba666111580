#!/bin/bash
# Builds the skin benchmark and the Linux TolvekNoAD in build/bench (Release,
# -O2), runs the benchmark, times cp and a whole ad removal on a 64 MB main
# window skin, and checks the figures against the targets. Prints a table and
# PASS or FAIL per target; exits 1 when one fails.
# Environment: BENCH_REPETITIONS (default 3) passes of each benchmark, of
# which the median counts; RUNS (default 5) timed runs of cp and of the tool;
# BENCH_SCRATCH, the folder the files are made and copied in (default
# build/bench/scratch; a folder on a tmpfs, such as /dev/shm/tolvek-bench,
# takes the disk and its flushes out of the comparison).
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
build="$source_dir/build/bench"
scratch="${BENCH_SCRATCH:-$build/scratch}"
repetitions=${BENCH_REPETITIONS:-3}
runs=${RUNS:-5}
big=$((64 * 1024 * 1024))
one=$((1024 * 1024))

if [ ! -x /usr/bin/time ]; then
  echo "Installing time (for the peak resident memory)"
  if [ "$(id -u)" -eq 0 ]; then apt-get install -y -qq time >/dev/null; else sudo apt-get install -y -qq time >/dev/null; fi
fi

cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DTOLVEK_BENCH=ON -DTOLVEK_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target skin_benchmark TolvekNoAD
bench="$build/bench/skin_benchmark"

rm -rf "$scratch"
mkdir -p "$scratch"
# Some hundreds of megabytes of skin files: gone however the script ends.
trap 'rm -rf "$scratch"' EXIT

# ---- The benchmark: fresh memory for every pass, then the reused heap for
# the linearity figures only ----------------------------------------------------
common=(--benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true
        --benchmark_out_format=csv)
"$bench" --scratch="$scratch" "${common[@]}" --benchmark_out="$build/results.csv"
"$bench" --scratch="$scratch" --warm-heap "${common[@]}" --benchmark_filter='BM_(Load|Decode|ReplaceAll)/' \
         --benchmark_out="$build/results-warm-heap.csv"

# Field of the median of a benchmark's passes (the pass itself when it ran
# once): real_time (ms) or bytes_per_second.
median() {  # file name field
  awk -F, -v median="\"$2/real_time_median\"" -v single="\"$2/real_time\"" -v field="$3" '
    /^name,/ { for (i = 1; i <= NF; ++i) column[$i] = i }
    $1 == median || $1 == single { value = $(column[field]); found = 1 }
    END { if (!found) exit 1; print value }' "$1" || { echo "no result for $2 in $1" >&2; exit 2; }
}

# ---- cp of the same 64 MB file, warm -----------------------------------------------
now_ms() { echo "${EPOCHREALTIME/[.,]/}" | awk '{ printf "%.3f", $1 / 1000 }'; }
middle() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

main_file="$scratch/Main_View-$big.xml"
[ -f "$main_file" ] || { echo "the benchmark left no $main_file" >&2; exit 2; }
cp "$main_file" "$scratch/copy.xml"  # warms both ends
cp_times=()
for _ in $(seq "$runs"); do
  rm -f "$scratch/copy.xml"
  start=$(now_ms); cp "$main_file" "$scratch/copy.xml"; end=$(now_ms)
  cp_times+=("$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')")
done
rm -f "$scratch/copy.xml"
cp_ms=$(printf '%s\n' "${cp_times[@]}" | middle)
# For comparison only: cp with the copy flushed to the disk, as every save
# and backup copy of the tool is.
sync_times=()
for _ in $(seq "$runs"); do
  rm -f "$scratch/copy.xml"
  start=$(now_ms); cp "$main_file" "$scratch/copy.xml"; sync "$scratch/copy.xml"; end=$(now_ms)
  sync_times+=("$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')")
done
rm -f "$scratch/copy.xml"
cp_sync_ms=$(printf '%s\n' "${sync_times[@]}" | middle)

# ---- A whole ad removal by the Linux build, main window skin 64 MB ------------
install="$scratch/install"
tool="$scratch/tool"
pristine="$scratch/pristine"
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
skin_bytes=$(stat -c %s "$pristine/Main_View.xml")
locale -a 2>/dev/null | grep -qi '^ko_KR\.utf-\?8$' && tool_locale=ko_KR.UTF-8 || tool_locale=C.UTF-8

# True when the main window skin holds the edited rows and none of the old
# ones, and the backup is the untouched file.
removal_done() {
  local text
  text=$(iconv -f UTF-16 -t UTF-8 "$install/SKINS/DEFSKIN/Main_View.xml" | tr -d '\r')
  grep -q '<tr name="image_ticker_tr" height="00">' <<<"$text" &&
    ! grep -q '<tr name="image_ticker_tr" height="62">' <<<"$text" &&
    ! grep -q '<tr name="main_bottom_tr" height="18">' <<<"$text" &&
    cmp -s "$install/BackUP/Main_View.xml" "$pristine/Main_View.xml" &&
    ! cmp -s "$install/SKINS/DEFSKIN/Chat_Window.xml" "$pristine/Chat_Window.xml"
}

removal_times=()
peak_kb=0
for run in $(seq 0 "$runs"); do  # run 0 warms the files and is not counted
  rm -rf "$install/BackUP" "$install/SKINS"
  mkdir -p "$install/SKINS"
  cp -r "$pristine" "$install/SKINS/DEFSKIN"
  start=$(now_ms)
  printf '1\n' | env -u TOLVEKNOAD_REGISTRY LANG="$tool_locale" LC_ALL="$tool_locale" \
    /usr/bin/time -v -o "$scratch/time.txt" "$tool/TolvekNoAD" > "$scratch/removal.out" 2>&1 || true
  end=$(now_ms)
  if ! removal_done; then
    echo "run $run: the removal did not edit the files as expected; its output:" >&2
    cat "$scratch/removal.out" >&2
    exit 2
  fi
  if [ "$run" -eq 0 ]; then continue; fi
  removal_times+=("$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')")
  kb=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$scratch/time.txt")
  if [ "$kb" -gt "$peak_kb" ]; then peak_kb=$kb; fi
done
removal_ms=$(printf '%s\n' "${removal_times[@]}" | middle)

# ---- The targets ------------------------------------------------------------------
failed=0
verdict() {  # value limit: PASS when value <= limit (or < with "strict")
  if awk -v v="$1" -v l="$2" -v s="${3:-}" 'BEGIN { exit !(s == "strict" ? v < l : v <= l) }'; then
    echo PASS
  else
    echo FAIL
  fi
}

results="$build/results.csv"
warm="$build/results-warm-heap.csv"
echo
echo "Linearity: time per MB at 64 MB over time per MB at 1 MB (target <= 1.5)"
printf '%-34s %12s %12s %8s %s\n' "benchmark" "1 MB ms" "64 MB ms" "ratio" ""
linear() {  # label name-at-1MB name-at-64MB
  local small_bps big_bps small_ms big_ms ratio warm_ratio result
  small_bps=$(median "$results" "$2" bytes_per_second)
  big_bps=$(median "$results" "$3" bytes_per_second)
  small_ms=$(median "$results" "$2" real_time)
  big_ms=$(median "$results" "$3" real_time)
  ratio=$(awk -v s="$small_bps" -v b="$big_bps" 'BEGIN { printf "%.2f", s / b }')
  warm_ratio=$(awk -v s="$(median "$warm" "$2" bytes_per_second)" \
                   -v b="$(median "$warm" "$3" bytes_per_second)" 'BEGIN { printf "%.2f", s / b }')
  result=$(verdict "$ratio" 1.5)
  [ "$result" = PASS ] || failed=1
  # With a reused heap the 1 MB passes run on pages (and caches) already
  # warm while every 64 MB pass maps new memory: shown, not judged.
  printf '%-34s %12.3f %12.3f %8s %s  (reused heap, for information: %s)\n' "$1" "$small_ms" \
         "$big_ms" "$ratio" "$result" "$warm_ratio"
}
linear "(a) load (Open + ReadAll)" "BM_Load/$one" "BM_Load/$big"
linear "(a) decode (DecodeSkinBytes)" "BM_Decode/$one" "BM_Decode/$big"
linear "(a) ReplaceAll, 1 match" "BM_ReplaceAll/$one/1" "BM_ReplaceAll/$big/1"
linear "(a) ReplaceAll, 1,000 matches" "BM_ReplaceAll/$one/1000" "BM_ReplaceAll/$big/1000"
linear "(a) ReplaceAll, 1,000,000 at 64 MB" "BM_ReplaceAll/$one/15625" "BM_ReplaceAll/$big/1000000"

edit_ms=$(median "$results" "BM_LoadEditSave/$big" real_time)
edit_ratio=$(awk -v e="$edit_ms" -v c="$cp_ms" 'BEGIN { printf "%.1f", e / c }')
removal_ratio=$(awk -v e="$removal_ms" -v c="$cp_ms" 'BEGIN { printf "%.1f", e / c }')
memory_ratio=$(awk -v k="$peak_kb" -v b="$skin_bytes" 'BEGIN { printf "%.2f", k * 1024 / b }')

echo
echo "64 MB file ($skin_bytes bytes); medians of $runs: cp $cp_ms ms, cp + sync $cp_sync_ms ms"
printf '%-42s %12s %10s\n' "measure" "value" "x cp/size"
row() {  # label value ratio limit [strict] [note]
  local result op="<="
  if [ "${5:-}" = strict ]; then op="<"; fi
  result=$(verdict "$3" "$4" "${5:-}")
  [ "$result" = PASS ] || failed=1
  printf '%-42s %12s %10s %s (target %s %s)%s\n' "$1" "$2" "$3" "$result" "$op" "$4" "${6:-}"
}
against_sync() {  # ms
  awk -v e="$1" -v c="$cp_sync_ms" 'BEGIN { printf "  (x cp + sync: %.1f)", e / c }'
}
row "(b) load-edit-save, in process" "$edit_ms ms" "$edit_ratio" 5 "" "$(against_sync "$edit_ms")"
row "(c) whole ad removal, piped '1'" "$removal_ms ms" "$removal_ratio" 6 "" "$(against_sync "$removal_ms")"
row "(c) its peak resident memory" "$((peak_kb / 1024)) MiB" "$memory_ratio" 6 strict

echo
echo "In-process parts at 64 MB (median ms): load $(median "$results" "BM_Load/$big" real_time)," \
     "main window edits $(median "$results" "BM_MainEdits/$big" real_time)," \
     "encode $(median "$results" "BM_Encode/$big" real_time)," \
     "save with flush $(median "$results" "BM_Save/$big" real_time)"
echo "Results: $results, $warm"
exit $failed
