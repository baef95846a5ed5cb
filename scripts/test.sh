#!/usr/bin/env bash
# Builds Ledgerly and runs every test. With CI=true warnings are errors.
# LEDGERLY_SANITIZE=1 builds into build-asan with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

dir=build
opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${CI:-}" = "true" ]; then opts+=(-DLEDGERLY_WERROR=ON); fi
if [ "${LEDGERLY_SANITIZE:-0}" = "1" ]; then
    dir=build-asan
    opts=(-DCMAKE_BUILD_TYPE=Debug -DLEDGERLY_SANITIZE=ON -DLEDGERLY_WERROR=ON)
    export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
    export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
fi
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

cmake -S . -B "$dir" -G Ninja "${opts[@]}" >/dev/null
cmake --build "$dir"
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" --timeout 300
