#!/usr/bin/env bash
# The demo folder as tools/demo.sh makes it: every work file belongs to the
# imported database, so each report of the README runs on it.
#   demo_folder_test.sh SOURCE_DIR BIN
set -u
src=$1
bin=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
"$src/tools/demo_folder.sh" "$bin" "$work/demo" >/dev/null 2>&1 || fail "the demo folder could not be made"
cd "$work/demo" || fail "no demo folder"
report() {  # relwork-file kind base duplicates... ; the report's text on stdout
  local rel=$1
  shift
  sed "s/^filespec.14=.*/filespec.14=$(printf '%-14s' "$rel")/" KINFOLIO.BLK >"$rel.BLK"
  "$bin/kintally" --report "$@" "$rel.BLK"
}
out=$(report KINFOLIO.REL relationship --base C) || fail "Relative summary refused"
grep -q "TOTAL .* 49" <<<"$out" || fail "Relative summary of Charles does not count 49"
out=$(report KINDESC.REL relationship --base A --duplicates) || fail "Descendant summary refused"
grep -q "9 ID's occurred more than once in the Descendant file" <<<"$out" || fail "Descendant duplicates"
out=$(report KINANC.REL relationship --base B --duplicates) || fail "Ancestor summary refused"
grep -q "LINEAGE: 78" <<<"$out" || fail "Ancestor duplicates"
out=$(report KINFOLIO.REL surname --base A) || fail "Surname summary refused"
grep -q "ASHGROVE        A261" <<<"$out" || fail "Surname summary"
grep -q "^        ASHGROVE        A261    18   18   18 1827 1959" <<<"$out" ||
  fail "the Surname summary's second strip does not start with the row label"
echo "demo folder: every report runs"
