#!/usr/bin/env bash
# Lays the demo database out in DIR with the programs in BIN: the family from
# tools/demo/ashgrove.ged through kinbuild (the path a user takes with a tree
# of their own), makedemo's printer set-up table, the suite's default block.
#   tools/demo_folder.sh BIN DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$1
mkdir -p "$2"
cd "$2"
"$bin/makedemo" .
"$bin/kinprep" --no-menu KINFOLIO.BLK
"$bin/kinbuild" import "$root/tools/demo/ashgrove.ged"
# The other two relative work files of the README: Josiah's descendants and
# David's ancestors, each written under the block's name and renamed.
"$bin/kinbuild" relatives --descendants 1
mv KINFOLIO.REL KINDESC.REL
"$bin/kinbuild" relatives --ancestors 66
mv KINFOLIO.REL KINANC.REL
"$bin/kinbuild" relatives 33
"$bin/kinbuild" select --surname ASHGROVE
