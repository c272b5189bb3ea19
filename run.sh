#!/usr/bin/env bash
# Installs what is missing, builds, and starts Orlo. Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/deps.sh
orlo_install_packages "${ORLO_BUILD_PACKAGES[@]}" libgtest-dev libgmock-dev libbenchmark-dev

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release --target orlo-cli

exec build/release/frontends/cli/orlo-cli "$@"
