#!/usr/bin/env bash
# The demo folder as tools/demo.sh makes it: every work file belongs to the
# imported database, so each report of the README runs on it, and every
# excerpt of the README's "Reports to try" is what the program prints (so a
# change of the output must update the README with it). Every example of the
# manual pages as the build writes them for installing (MANDIR), and the
# README's command-line examples, run as printed there.
#   demo_folder_test.sh SOURCE_DIR BIN MANDIR
set -u
src=$1
bin=$2
mandir=$3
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

# The README's excerpts: the line that names each one, and the report it
# comes from.
excerpts=(
  "Surname summary, base A (first strip):|KINFOLIO.REL surname --base A"
  "Surname summary, base A (second strip, from column 73):|KINFOLIO.REL surname --base A"
  "Relative summary of Charles, base C (first strip):|KINFOLIO.REL relationship --base C"
  "Descendant summary of Josiah, base A, with the duplicate listing (first strip):|KINDESC.REL relationship --base A --duplicates"
  "Ancestor summary of David, base B, with the duplicate listing:|KINANC.REL relationship --base B --duplicates"
)
awk '/^### Reports to try/ {on = 1; next} on && /^##/ {exit} on' "$src/README.md" >section
# Indented blocks in the section, each of which must be one of the above.
blocks=$(awk '/^    / && !code {n++} {code = /^    / || (code && $0 == "")} END {print n + 0}' section)
[[ $blocks == "${#excerpts[@]}" ]] ||
  fail "the README's \"Reports to try\" has $blocks excerpts; this test compares ${#excerpts[@]}"
for e in "${excerpts[@]}"; do
  title=${e%%|*}
  read -r -a args <<<"${e#*|}"
  # The indented block after the title line, indent and trailing empty lines removed.
  awk -v t="$title" '
    !found { found = $0 == t; next }
    !started { if ($0 == "") next; if ($0 !~ /^    /) exit; started = 1 }
    $0 != "" && $0 !~ /^    / { exit }
    $0 == "" { blank++; next }
    { for (; blank > 0; blank--) print ""; print substr($0, 5) }' section >excerpt
  [[ -s excerpt ]] || fail "the README has no excerpt after \"$title\""
  report "${args[@]}" | sed -e 's/^        //' -e 's/ *$//' >printed || fail "$title: the report was refused"
  # Every excerpt line in order on consecutive printed lines; "..." stands for
  # one or more lines.
  awk 'NR == FNR {e[++n] = $0; next}
    {o[++m] = $0}
    function from(s,   i, j) {
      j = s
      for (i = 1; i <= n; i++) {
        if (e[i] == "...") {
          if (++i > n) return 1
          for (j++; j <= m && o[j] != e[i]; j++) {}
          if (j > m) return 0
        } else if (j > m || o[j] != e[i]) return 0
        j++
      }
      return 1
    }
    END {for (s = 1; s <= m; s++) if (from(s)) exit 0; exit 1}' excerpt printed ||
    fail "the README's excerpt after \"$title\" is not what the program prints; the report, less its margin:
$(cat printed)"
done

# The examples, each page's (or the README's) in a copy of the demo folder,
# one after another as a reader would type them, with mytree.ged standing for
# the reader's GEDCOM file. The full-screen start (kintally with at most a
# block file) is left to the tests of the real terminal.
examples() {  # name, then the example lines on standard input
  local name=$1 line
  rm -rf "$work/$name" && cp -R "$work/demo" "$work/$name" && cp "$src/tools/demo/ashgrove.ged" "$work/$name/mytree.ged"
  {
    echo 'set -u'
    echo 'fail() { echo "FAIL: '"$name"': the example \"$1\" did not run as printed:" >&2; cat out >&2; exit 1; }'
    while IFS= read -r line; do
      [[ $line =~ ^kintally(\ [^-\ ][^\ ]*)?$ ]] && continue
      printf '{ %s\n} >out 2>&1 </dev/null || fail %q\n' "$line" "$line"
    done
  } >"$work/$name.sh"
  (cd "$work/$name" && PATH="$bin:$PATH" bash "$work/$name.sh") || exit 1
}
for page in "$mandir"/*.1; do
  # The lines between .nf and .fi of EXAMPLES, roff's \- and \\ undone.
  awk '/^\.SH/ {on = $0 == ".SH EXAMPLES"} on && /^\.nf/ {nf = 1; next} on && /^\.fi/ {nf = 0} on && nf' "$page" |
    sed -e 's/\\-/-/g' -e 's/\\\\/\\/g' >"$work/lines"
  examples "$(basename "$page")" <"$work/lines"
done
ls "$mandir"/kintally.1 >/dev/null || fail "no manual pages in $mandir"
grep -q '^\.B @I0044@$' "$mandir/kintally.1" || fail "kintally.1 lost the record ID @I0044@"
awk '/^## Command line and install/ {on = 1; next} on && /^##/ {exit} on && /^    (kintally|printf) /' "$src/README.md" |
  sed 's/^    //' >"$work/lines"
[[ $(wc -l <"$work/lines") -ge 5 ]] || fail "the README's command-line examples were not found"
examples README <"$work/lines"
echo "demo folder: every report runs, the README's excerpts are what it prints, and every example runs as printed"
