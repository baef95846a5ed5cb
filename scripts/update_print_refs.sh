#!/bin/bash
# Writes the golden files of the printouts (tests/data/print/*.ref) again from the program as it
# is, after a deliberate change to a printout. Review the diff before committing it.
#   scripts/update_print_refs.sh [BUILD_DIR]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
ninja -C "$build" print_golden
QT_QPA_PLATFORM=offscreen "$build/tests/print/print_golden" --update "$root/tests/data/print"
# New files need a new configure to get their tests.
cmake "$build" > /dev/null
git -C "$root" status --short -- tests/data/print
git -C "$root" diff --stat -- tests/data/print
