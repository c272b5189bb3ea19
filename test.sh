#!/usr/bin/env bash
# Installs what is missing, builds the plain and the sanitizer builds, and
# runs every test in both, then the fuzz targets for a bounded time.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/deps.sh
orlo_install_packages "${ORLO_BUILD_PACKAGES[@]}" "${ORLO_TEST_PACKAGES[@]}"

jobs=$(nproc)

# Debug information is cut to what a backtrace needs: it is most of what the
# compiler and the linker write, and a test failure needs no more.
echo "== plain build (g++)"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
cmake --build build/release -j "$jobs"

# The sanitizer build runs each test program in four processes instead of one
# per test case: there a process start costs more than most cases do.
echo "== sanitizer build (clang++, AddressSanitizer + UndefinedBehaviorSanitizer)"
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORLO_TEST_SHARDS=4 \
    -DCMAKE_CXX_FLAGS_DEBUG="-gline-tables-only" -DCMAKE_CXX_COMPILER=clang++ -DORLO_SANITIZE=ON -DORLO_FUZZ=ON -DORLO_BENCH=OFF >/dev/null
cmake --build build/sanitize -j "$jobs"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

echo "== tests, plain build"
ctest --test-dir build/release -j "$jobs" --output-on-failure --timeout 120

echo "== fuzz targets"
scripts/run-fuzzers.sh build/sanitize "${ORLO_FUZZ_SECONDS:-30}"

echo "== tests, sanitizer build"
ctest --test-dir build/sanitize -j "$jobs" --output-on-failure --timeout 300
