#!/usr/bin/env bash
# Runs each libFuzzer target in BUILD_DIR/tests/fuzz for SECONDS, PARALLEL
# targets at a time (default: the number of processors); a crash, leak or
# sanitizer report fails the run and leaves the reproducer in
# build/fuzz-artifacts.
set -euo pipefail
build_dir=$1
seconds=$2
parallel=${3:-$(nproc)}
fuzz_dir="$build_dir/tests/fuzz"
artifacts="$(dirname "$build_dir")/fuzz-artifacts"
mkdir -p "$artifacts"

targets=()
for target in "$fuzz_dir"/*_fuzz; do
    [ -x "$target" ] && targets+=("$target")
done
if [ "${#targets[@]}" = 0 ]; then
    echo "(no fuzz targets built)"
    exit 0
fi

run_one() {
    local target=$1 name corpus seeds
    name=$(basename "$target")
    corpus="$(dirname "$build_dir")/fuzz-corpus/$name"
    mkdir -p "$corpus"
    seeds="tests/fuzz/seeds/$name"
    local args=(-max_total_time="$seconds" -print_final_stats=0 -artifact_prefix="$artifacts/$name-" "$corpus")
    [ -d "$seeds" ] && args+=("$seeds")
    "$target" "${args[@]}" 2>"$artifacts/$name.log"
}

# Report each target in order once its batch is done, so the output does not
# interleave.
failed=0
for ((i = 0; i < ${#targets[@]}; i += parallel)); do
    batch=("${targets[@]:i:parallel}")
    pids=()
    for target in "${batch[@]}"; do
        echo "-- $(basename "$target") for ${seconds}s"
        run_one "$target" &
        pids+=($!)
    done
    for j in "${!batch[@]}"; do
        name=$(basename "${batch[j]}")
        if wait "${pids[j]}"; then
            grep -E '^(#[0-9]+ *DONE|Done [0-9]+ runs)' "$artifacts/$name.log" | tail -1 | sed "s/^/$name: /" || true
        else
            tail -40 "$artifacts/$name.log"
            echo "fuzz target $name failed"
            failed=1
        fi
    done
done
exit "$failed"
