#!/bin/sh
# Runs a test program in a process namespace of its own, where no stand-in
# messenger of another test (the Wine tests', another build's) can be seen.
# Where none can be made (not root, or no namespaces here), the program runs
# as it is, and a test that then sees a messenger it did not start fails
# and says why.
if unshare --pid --fork --kill-child --mount-proc true >/dev/null 2>&1; then
  exec unshare --pid --fork --kill-child --mount-proc "$@"
fi
exec "$@"
