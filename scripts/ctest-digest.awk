# Reads what `ctest --output-on-failure` prints and keeps what a reader of
# ./test needs: whatever came before CTest's first line, each test that did
# not pass with its whole output, and the summary, named by the tree (-v
# tree=NAME). The dots CTest pads every name with up to the longest are
# dropped. Appends "TREE PASSED FAILED" to the file -v counts=FILE, or
# "TREE - -" when CTest gave no summary.
function squeeze(line) {
  sub(/^ +/, "", line)
  sub(/ \.+ */, " ", line)
  sub(/ \.+\*\*\*/, " ***", line)
  return line
}
function said(line) {
  if (line == "" && blank) return
  blank = (line == "")
  print line; fflush()
}
BEGIN { started = 0; failing = 0; listing = 0; summary = ""; blank = 1 }
/^Internal ctest changing into directory/ { next }
/^Test project / { started = 1; next }
!started { said($0); next }
/^ *Start +[0-9]+: / { failing = 0; next }
/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / {
  # A disabled test is no failure: CTest counts it apart.
  failing = ($0 !~ / +Passed +[0-9.]+ sec$/ && $0 !~ /Not Run \(Disabled\)/)
  if (failing) said(squeeze($0))
  next
}
/^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+/ {
  failing = 0
  total = $NF; failed = $4
  summary = tree ": " $0
  next
}
/^Total Test time \(real\) = / {
  failing = 0
  if (summary != "") { said(summary " in " $(NF - 1) " s"); told = 1 }
  next
}
/^The following tests (FAILED|did not run):/ { failing = 0; listing = 1; said($0); next }
listing && /^[ \t]+[0-9]+ - / { said($0); next }
{ listing = 0 }
/^Errors while running CTest/ { said($0); next }
/^(Output from these tests are in|Use "--rerun-failed)/ { next }
failing { said($0) }
END {
  if (summary == "") {
    said(tree ": CTest ended without a summary")
    print tree, "-", "-" >>counts
    exit
  }
  if (!told) said(summary)
  print tree, total - failed, failed >>counts
}
