#!/bin/sh
# Runs a test program in a process namespace of its own, where no stand-in
# messenger of another test (the Wine tests', another build's) can be seen.
# Where none can be made (not root, or no namespaces here), the program runs
# as it is, and a test that then sees a messenger it did not start fails
# and says why. With --check alone, only tells by its exit status whether
# one can be made.
if unshare --pid --fork --kill-child --mount-proc true >/dev/null 2>&1; then
  [ "$1" = --check ] && exit 0
  exec unshare --pid --fork --kill-child --mount-proc "$@"
fi
[ "$1" = --check ] && exit 1
exec "$@"
