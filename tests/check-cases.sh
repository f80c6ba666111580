# shellcheck shell=bash
# Sourced by the tests of a check script (set `check` to it first): small
# trees to run the check on, and what it must answer. The test ends with
# `finish NAME`.
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
failures=0

# make_tree FILE=CONTENT...: a fresh tree holding just these files.
make_tree() {
  rm -rf "${tree:?}"/*
  for file in "$@"; do
    mkdir -p "$tree/$(dirname "${file%%=*}")"
    printf '%b' "${file#*=}" >"$tree/${file%%=*}"
  done
}

# expect NAME STATUS TEXT: the check's exit status, and TEXT in what it said.
expect() {
  local said status
  said=$("$check" "$tree" 2>&1)
  status=$?
  if [ "$status" -ne "$2" ] || ! grep -qF -- "$3" <<<"$said"; then
    echo "FAIL $1: status $status, said:"$'\n'"$said"
    failures=$((failures + 1))
  fi
}

# finish NAME: says so when every case was as expected; the exit status.
finish() {
  [ "$failures" -eq 0 ] && echo "$1: every case as expected"
  exit $((failures != 0))
}
