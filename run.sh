#!/usr/bin/env bash
# Installs what is missing, builds, and starts Orlo: the desktop program when
# a display is there, else the terminal program. Arguments go to the program.
# `./run.sh --demo` also starts a throwaway ngIRCd on loopback and connects
# to it, joined to #orlo, with a throwaway Orlo directory.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/deps.sh
. scripts/demo-server.sh

demo=0
if [ "${1:-}" = "--demo" ]; then
    demo=1
    shift
fi
packages=("${ORLO_BUILD_PACKAGES[@]}" libgtest-dev libgmock-dev libbenchmark-dev)
[ "$demo" = 1 ] && packages+=(ngircd)
orlo_install_packages "${packages[@]}"

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
program=build/release/frontends/cli/orlo-cli
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && grep -q '^orlo:' <(cmake --build build/release --target help); then
    cmake --build build/release --target orlo
    program=build/release/frontends/qt/orlo
else
    cmake --build build/release --target orlo-cli
fi

if [ "$demo" = 0 ]; then
    exec "$program" "$@"
fi

work=$(mktemp -d)
cleanup() {
    orlo_demo_server_stop
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
orlo_demo_server_start "$work"
orlo_demo_home "$work/home" "${USER:-newcomer}"
echo "Demo server on 127.0.0.1:$ORLO_DEMO_PORT (ends when Orlo exits)"
if [ "$program" = build/release/frontends/cli/orlo-cli ]; then
    set -- --stay "$@"
fi
ORLO_HOME="$work/home" "$program" -s "127.0.0.1:$ORLO_DEMO_PORT" -j "#orlo" "$@"
