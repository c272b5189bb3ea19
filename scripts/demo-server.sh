# Sourced by run.sh and scripts/screenshot.sh: a throwaway ngIRCd on
# loopback for trying Orlo without any outside network.
#
#   orlo_demo_server_start DIR   writes DIR/ngircd.conf, starts ngIRCd on a
#                                free loopback port; sets ORLO_DEMO_PORT and
#                                ORLO_DEMO_PID
#   orlo_demo_server_stop        ends that ngIRCd (by its PID)

orlo_port_accepts() {
    (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

orlo_demo_server_start() {
    local dir=$1 attempt port pid i
    for attempt in 1 2 3 4 5 6 7 8; do
        # A port nobody answers on; ngIRCd exits when it cannot bind it.
        port=$((20000 + RANDOM % 40000))
        orlo_port_accepts "$port" && continue
        cat >"$dir/ngircd.conf" <<CONF
[Global]
	Name = demo.orlo.local
	Info = Orlo demo server
	AdminInfo1 = Orlo demo
	AdminInfo2 = loopback only
	AdminEMail = nobody@orlo.local
	Listen = 127.0.0.1
	Ports = $port
	MotdPhrase = "Welcome to the Orlo demo server (loopback only)"
[Limits]
	MaxConnectionsIP = 0
	MaxJoins = 0
	MaxNickLength = 30
	PingTimeout = 120
	PongTimeout = 20
[Options]
	DNS = no
	Ident = no
	PAM = no
	RequireAuthPing = no
CONF
        ngircd --nodaemon --config "$dir/ngircd.conf" >"$dir/ngircd.log" 2>&1 &
        pid=$!
        for i in $(seq 1 100); do
            if orlo_port_accepts "$port"; then
                ORLO_DEMO_PORT=$port
                ORLO_DEMO_PID=$pid
                return 0
            fi
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.05
        done
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    echo "The demo ngIRCd did not start; its log:" >&2
    cat "$dir/ngircd.log" >&2
    return 1
}

orlo_demo_server_stop() {
    [ -n "${ORLO_DEMO_PID:-}" ] || return 0
    kill "$ORLO_DEMO_PID" 2>/dev/null
    wait "$ORLO_DEMO_PID" 2>/dev/null
    ORLO_DEMO_PID=
}

# An Orlo directory whose settings hold a demo identity.
orlo_demo_home() {
    local dir=$1 nick=$2
    mkdir -p "$dir"
    chmod 700 "$dir"
    printf '[Orlo]\nuser=Orlo Demo\nemail=%s@orlo.local\nnick=%s\nanick=%s_\n' "$nick" "$nick" "$nick" >"$dir/orlo.ini"
    chmod 600 "$dir/orlo.ini"
}
