#!/usr/bin/env bash
# Runs each libFuzzer target in BUILD_DIR/tests/fuzz for SECONDS; a crash,
# leak or sanitizer report fails the run and leaves the reproducer in
# build/fuzz-artifacts.
set -euo pipefail
build_dir=$1
seconds=$2
fuzz_dir="$build_dir/tests/fuzz"
artifacts="$(dirname "$build_dir")/fuzz-artifacts"
mkdir -p "$artifacts"
found=0
for target in "$fuzz_dir"/*_fuzz; do
    [ -x "$target" ] || continue
    found=1
    name=$(basename "$target")
    corpus="$(dirname "$build_dir")/fuzz-corpus/$name"
    mkdir -p "$corpus"
    seeds="tests/fuzz/seeds/$name"
    echo "-- $name for ${seconds}s"
    args=(-max_total_time="$seconds" -print_final_stats=0 -artifact_prefix="$artifacts/$name-" "$corpus")
    [ -d "$seeds" ] && args+=("$seeds")
    "$target" "${args[@]}" 2>"$artifacts/$name.log" || {
        tail -40 "$artifacts/$name.log"
        echo "fuzz target $name failed"
        exit 1
    }
    grep -E '^(#[0-9]+ *DONE|Done [0-9]+ runs)' "$artifacts/$name.log" | tail -1 || true
done
[ "$found" = 1 ] || echo "(no fuzz targets built yet)"
