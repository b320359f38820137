#!/usr/bin/env bash
# Builds everything, lays the demo database out in a fresh folder (demo-run/),
# writes the suite's default shared block there and starts KINTALLY on it.
# The family comes from tools/demo/ashgrove.ged through kinbuild, the path a
# user takes with a tree of their own; makedemo adds the printer set-up table.
# F9 in KINTALLY goes to the suite menu; Esc there leaves the suite.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target kintally kinprep kinhome makedemo kinbuild
demo="$root/demo-run"
rm -rf "$demo"
mkdir -p "$demo"
cd "$demo"
"$root/build/bin/makedemo" .
"$root/build/bin/kinprep" --no-menu KINFOLIO.BLK
"$root/build/bin/kinbuild" import "$root/tools/demo/ashgrove.ged"
"$root/build/bin/kinbuild" relatives 33
"$root/build/bin/kinbuild" select --surname ASHGROVE
exec "$root/build/bin/kintally" KINFOLIO.BLK
