#!/bin/bash
# The installed suite: `cmake --install` into a private prefix, then the
# programs run from there, away from the build folder and off PATH.
#   install_test.sh BUILDDIR VERSION
# Checks: programs, documentation and manual pages where they belong; every
# program's --help (usage first, status 0; -h the same), --version and a misspelt option
# (two lines, status 2); a relationship list answered through a pipe; and a
# hand-over that finds the next program beside the installed one.
set -u
build=$1
version=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/kininstall.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || fail "cmake --install failed: $(cat "$work/install.log")"
bin="$prefix/bin"
for f in bin/kintally bin/kinprep bin/kinhome bin/makedemo share/doc/kintally/README.md; do
  [[ -e "$prefix/$f" ]] || fail "$f is not installed"
done
ls "$prefix"/share/doc/kintally/docs/*.md >/dev/null 2>&1 || fail "no documentation in share/doc/kintally/docs"
# A manual page for every program, with its title line and the sections a
# reader looks for; kintally and kinbuild with examples, kintally with its
# environment.
for p in kintally kinbuild kinprep kinhome makedemo; do
  page="$prefix/share/man/man1/$p.1"
  [[ -e "$page" ]] || fail "share/man/man1/$p.1 is not installed"
  grep -q "^\.TH ${p^^} 1 .*kintally $version" "$page" || fail "$p.1 lacks its title line"
  sections=(NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" FILES)
  [[ $p == kintally || $p == kinbuild ]] && sections+=(EXAMPLES)
  [[ $p == kintally ]] && sections+=(ENVIRONMENT)
  for s in "${sections[@]}"; do
    grep -q "^\.SH $s\$" "$page" || fail "$p.1 has no $s section"
  done
done

export PATH=/usr/bin:/bin
programs=(kintally kinprep kinhome makedemo)
[[ -x "$bin/kinbuild" ]] && programs+=(kinbuild)
for p in "${programs[@]}"; do
  out=$("$bin/$p" --help </dev/null)
  [[ $? == 0 ]] || fail "$p --help: want status 0"
  [[ $(head -1 <<<"$out") == "usage: $p"* ]] || fail "$p --help: want the usage first, got: $(head -1 <<<"$out")"
  [[ $("$bin/$p" -h </dev/null) == "$out" ]] || fail "$p -h: want the help of --help"
  out=$("$bin/$p" --version </dev/null)
  [[ $? == 0 && "$out" == "$p $version" ]] || fail "$p --version: want \"$p $version\", got \"$out\""
  # A misspelt option: what was wrong and where the help is, not the whole usage.
  out=$("$bin/$p" --hlep 2>&1 </dev/null)
  [[ $? == 2 ]] || fail "$p --hlep: want status 2"
  [[ "$out" == "$p: unknown option --hlep"$'\n'"see $p --help" ]] || fail "$p --hlep: got: $out"
done

# Relationships through a pipe, from the demo family.
cd "$work" || fail "no work folder"
"$bin/makedemo" . || fail "makedemo failed"
"$bin/kinprep" --no-menu KINFOLIO.BLK || fail "kinprep --no-menu failed"
printf '14 19\n14 26\n99999 1\n33 38\n' | "$bin/kintally" --relate - --civil >out 2>err
[[ $? == 1 ]] || fail "--relate - with a bad line: want status 1"
[[ $(sed -n 1p out) == $'14\t19\tCousin\t0\t-2\t1\tJosiah ASHGROVE\t15 Mar 1802\t2 Nov 1871' ]] ||
  fail "14 19: got $(sed -n 1p out | cat -A)"
[[ $(sed -n 2p out) == $'14\t26\tNo Relation\t0\t\t\t\t\t' ]] || fail "14 26: got $(sed -n 2p out | cat -A)"
[[ $(sed -n 3p out) == $'33\t38\t3Cousin\t'* ]] || fail "33 38 under civil law: got $(sed -n 3p out | cat -A)"
[[ $(cat err) == "kintally: line 3: ID 99999 is not in 1..68" ]] || fail "bad line message: $(cat err)"

# No block: kintally hands over to the kinprep beside it, which writes the
# block and starts the kinhome beside it (which wants a terminal).
mkdir fresh && cd fresh || fail "no fresh folder"
"$bin/kintally" </dev/null >out 2>err
[[ -s KINFOLIO.BLK ]] || fail "the installed kinprep did not write the block: $(cat err)"
grep -q "^kinhome: " err || fail "the installed kinhome was not reached: $(cat err)"
echo "passed"
