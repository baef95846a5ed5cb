#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz and runs each for
# LEDGERLY_FUZZ_SECONDS (default 20: fourteen targets and their build stay within nine minutes)
# from the seed corpus in fuzz/corpus/<target>. Any crash or sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

seconds=${LEDGERLY_FUZZ_SECONDS:-20}
targets=(fuzz_table_reader fuzz_index_reader fuzz_expression fuzz_text_codec fuzz_szdd
    fuzz_phone_document fuzz_glossary_document fuzz_reminder_document fuzz_table_layout
    fuzz_settings fuzz_import_parser fuzz_vcard_reader fuzz_csv_reader fuzz_setup_inf)

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLEDGERLY_FUZZ=ON >/dev/null
cmake --build build-fuzz --target "${targets[@]}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TMPDIR=$work
for t in "${targets[@]}"; do
    echo "== $t (${seconds} s)"
    mkdir -p "$work/$t"
    cp fuzz/corpus/"$t"/* "$work/$t"/ 2>/dev/null || true
    mkdir -p build-fuzz/artifacts
    if ! ./build-fuzz/fuzz/"$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix=build-fuzz/artifacts/"$t"- "$work/$t" >"$work/$t.log" 2>&1; then
        cat "$work/$t.log"
        echo "$t failed; the input is in build-fuzz/artifacts/"
        exit 1
    fi
    tail -n 3 "$work/$t.log"
done
