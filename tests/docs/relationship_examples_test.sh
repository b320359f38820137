#!/bin/bash
# The example table of docs/relationships.md against the program: every row's
# AGL, RGL, both codes and the line of descent, as kintally --relate answers
# them on the demo database.
#   relationship_examples_test.sh BINDIR DOC
set -u
bin=$1
doc=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/kindocs.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
"$bin/makedemo" . && "$bin/kinprep" --no-menu KINFOLIO.BLK || { echo "FAIL: no demo database"; exit 1; }
# Rows of the example table: | 14 John | 5 William | -1 | -1 | Father | Father | 14 5 |
rows=$(grep -E '^\| [0-9]+ [A-Z][a-z]+ \| [0-9]+ ' "$doc")
[[ -n "$rows" ]] || { echo "FAIL: no example rows in $doc"; exit 1; }
failed=0
while IFS='|' read -r _ first second agl rgl common civil path _; do
  a=${first//[^0-9]/} b=${second//[^0-9]/}
  trim() { sed 's/^ *//; s/ *$//' <<<"$1"; }
  want="$(trim "$agl")|$(trim "$rgl")|$(trim "$common")|$(trim "$civil")|$(trim "$path")"
  civilcode=$("$bin/kintally" --relate "$a" "$b" --civil | cut -f3)
  have=$("$bin/kintally" --relate "$a" "$b" --path | awk -F'\t' -v c="$civilcode" '{print $5 "|" $4 "|" $3 "|" c "|" $10}')
  if [[ "$have" != "$want" ]]; then
    echo "FAIL: $a $b: the document says $want, the program $have"
    failed=1
  fi
done <<<"$rows"
[[ $failed == 0 ]] && echo "passed: $(wc -l <<<"$rows") examples"
exit $failed
