#!/usr/bin/env bash
# Renders docs/screenshots/orlo.png: the desktop program (offscreen) on a
# throwaway loopback ngIRCd, in #orlo with an operator, a voiced and a plain
# member talking in colour, and a query window opened by a private message.
# Usage: scripts/screenshot.sh [BUILD_DIR] [OUTPUT.png]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/demo-server.sh
build=${1:-build/release}
out=${2:-docs/screenshots/orlo.png}
work=$(mktemp -d)
peers=()
cleanup() {
    local fd
    for fd in "${peers[@]}"; do eval "exec $fd>&-"; done
    orlo_demo_server_stop
    rm -rf "$work"
}
trap cleanup EXIT
orlo_demo_server_start "$work"

# A raw protocol peer on a numbered descriptor.
peer() {
    local fd=$1 nick=$2
    eval "exec $fd<>/dev/tcp/127.0.0.1/$ORLO_DEMO_PORT"
    peers+=("$fd")
    printf 'NICK %s\r\nUSER %s 0 * :%s\r\n' "$nick" "$nick" "$nick" >&"$fd"
}
say() { printf '%s\r\n' "$2" >&"$1"; }

peer 5 alice
sleep 0.5
say 5 'JOIN #orlo' # the first to join is the operator
sleep 0.3
say 5 'TOPIC #orlo :Orlo demo channel'
peer 6 bob
peer 7 carol
sleep 0.5
say 6 'JOIN #orlo'
say 7 'JOIN #orlo'

orlo_demo_home "$work/home" newcomer
ORLO_HOME="$work/home" QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} \
    "$build/frontends/qt/orlo" --screenshot "$out" --screenshot-delay 4500 \
    -s "127.0.0.1:$ORLO_DEMO_PORT" -j '#orlo' &
orlo_pid=$!
sleep 2.5
say 5 'MODE #orlo +v bob'
say 5 $'PRIVMSG #orlo :Welcome to \x02Orlo\x02, newcomer!'
say 6 $'PRIVMSG #orlo :Colours: \x034red \x033green \x0312blue \x038,1yellow on black\x03 and \x1funderlined\x1f text'
say 7 $'PRIVMSG #orlo :\x16reverse\x16 works too'
say 6 'PRIVMSG newcomer :hi, this is a private query'
wait "$orlo_pid"
echo "wrote $out"
