#!/usr/bin/env bash
# Builds everything, lays the demo database out in demo-run/ (only when that
# folder is missing, or with --fresh), writes the suite's default shared block
# there and starts KINTALLY on it. A second start keeps what the user did in
# the folder: saved options, printer settings, the block's file names.
# tools/demo_folder.sh makes the folder.
# F9 in KINTALLY goes to the suite menu; Esc there leaves the suite.
#
#   tools/demo.sh [--fresh]
set -euo pipefail
fresh=0
for arg in "$@"; do
  case $arg in
  --fresh) fresh=1 ;;
  *)
    echo "usage: tools/demo.sh [--fresh]  (--fresh: a new demo folder, replacing the old one)" >&2
    exit 2
    ;;
  esac
done
root=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target kintally kinprep kinhome makedemo kinbuild
demo="$root/demo-run"
if [[ $fresh == 1 || ! -d "$demo" ]]; then
  # Made beside the old one and moved into place when complete, so a failed
  # build leaves no half-made folder that a later start would keep.
  rm -rf "$demo.new"
  "$root/tools/demo_folder.sh" "$root/build/bin" "$demo.new"
  rm -rf "$demo"
  mv "$demo.new" "$demo"
fi
cd "$demo"
exec "$root/build/bin/kintally" KINFOLIO.BLK
