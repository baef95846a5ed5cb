#!/usr/bin/env bash
# Builds Ledgerly and starts it; an optional document path is passed on.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target ledgerly
exec build/src/app/ledgerly "$@"
