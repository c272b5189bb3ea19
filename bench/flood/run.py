#!/usr/bin/env python3
"""The flood benchmark: a local server bursts the same traffic at each
client in turn and the table shows each one's CPU time per server line,
peak memory and the ratios to irssi; then the netsplit case.

Usage: bench/flood/run.py [--build DIR] [--clients LIST] [--also-cli LABEL=PATH]
                          [--also-orlo LABEL=PATH] [--no-flood] [--no-split] [--timeout SECONDS] [--keep]
                          [--profile CLIENT=FILE] [--profile-hz HZ]
"""
import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import clients  # noqa: E402
import scenario  # noqa: E402
from server import SERVER, ClientGone, Listener  # noqa: E402

SETTLE = 1.0  # seconds for deferred work (painting) after the client caught up
PAUSE_ENV = "ORLO_LOOP_PAUSES"


class Result:
    def __init__(self, name):
        self.name = name
        self.cpu_per_line_us = None
        self.peak_kb = None
        self.wall_s = None
        self.writes_per_line = None
        self.error = None
        self.longest_pause_ms = None


def read_pauses(path, since_ms):
    """The longest loop pause recorded from `since_ms` (monotonic) on."""
    longest = 0.0
    try:
        with open(path) as f:
            for line in f:
                end_ms, gap_ms = (float(x) for x in line.split())
                if end_ms >= since_ms:
                    longest = max(longest, gap_ms)
    except FileNotFoundError:
        return None
    return longest


def start_profile(pid, path, hz):
    """perf sampling of `pid` (call graphs) into `path` while the burst runs."""
    return subprocess.Popen(["perf", "record", "-q", "-e", "cpu-clock", "-F", str(hz), "--call-graph", "dwarf,32768",
                             "-o", path, "-p", str(pid)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def stop_profile(perf):
    if perf is None:
        return
    perf.send_signal(signal.SIGINT)
    try:
        perf.wait(timeout=60)
    except subprocess.TimeoutExpired:
        clients.end_pid(perf.pid, perf)


def run_scenario(name, make_client, setup, burst, timeout, keep=False, profile=None, profile_hz=250):
    """Starts a client, brings it into the channels, bursts `burst` and
    measures from the moment it caught up with `setup` to its PONG after the
    burst."""
    result = Result(name)
    work = tempfile.mkdtemp(prefix="orlo-flood-")
    listener = Listener()
    client = make_client(work, listener.port)
    session = None
    perf = None
    try:
        client.start()
        session = listener.accept(60)
        session.wait_registered(60)
        session.welcome()
        session.send_lines(setup(SERVER, session.nick))
        session.ping_and_wait("setup", timeout)
        time.sleep(SETTLE)
        if profile:
            perf = start_profile(client.pid, profile, profile_hz)
        cpu0 = clients.cpu_seconds(client.pid)
        writes0 = clients.write_calls(client.pid)
        start = time.monotonic()
        session.send_lines(burst)
        done = session.ping_and_wait("burst", timeout)
        time.sleep(SETTLE)
        cpu = clients.cpu_seconds(client.pid) - cpu0
        result.cpu_per_line_us = cpu * 1e6 / len(burst)
        result.peak_kb = clients.peak_rss_kb(client.pid)
        result.writes_per_line = (clients.write_calls(client.pid) - writes0) / len(burst)
        result.wall_s = done - start
        pause_file = client.extra_env.get(PAUSE_ENV)
        if pause_file and getattr(client, "desktop", False):
            result.longest_pause_ms = read_pauses(pause_file, start * 1000)
    except (TimeoutError, ClientGone, OSError) as e:
        result.error = str(e)
    finally:
        stop_profile(perf)
        client.stop()
        if session:
            session.close()
        listener.close()
        if keep:
            print(f"  {name}: files kept in {work}")
        else:
            shutil.rmtree(work, ignore_errors=True)
    return result


def with_pauses(run, make):
    """run(make') where make' starts the client with its loop pauses (the
    desktop program's) recorded into a file of their own."""
    pauses = tempfile.NamedTemporaryFile(prefix="orlo-pauses-", delete=False)
    pauses.close()
    env = {PAUSE_ENV: pauses.name}
    try:
        return run(lambda w, p: make(w, p, env))
    finally:
        os.unlink(pauses.name)


def client_makers(args):
    """(name, make(work, port, env), program) for each client asked for."""

    def orlo(name, binary, desktop=False):
        return (name, lambda w, p, env=None: clients.OrloClient(name, binary, w, p, env, desktop), binary)

    wanted = set(args.clients.split(","))
    makers = []
    if "orlo" in wanted:
        makers.append(orlo("orlo", os.path.join(args.build, "frontends/qt/orlo"), desktop=True))
    if "orlo-cli" in wanted:
        makers.append(orlo("orlo-cli", os.path.join(args.build, "frontends/cli/orlo-cli")))
    for extra in args.also_cli:
        label, _, binary = extra.partition("=")
        makers.append(orlo(label, binary))
    for extra in args.also_orlo:
        label, _, binary = extra.partition("=")
        makers.append(orlo(label, binary, desktop=True))
    if "irssi" in wanted:
        makers.append(("irssi", lambda w, p, env=None: clients.IrssiClient(w, p), "irssi"))
    if "weechat" in wanted:
        makers.append(("WeeChat", lambda w, p, env=None: clients.WeechatClient(w, p), "weechat-headless"))
    return makers


def ratio(value, base):
    return f"{value / base:.2f}" if value is not None and base else "-"


def print_table(title, headers, results, cells):
    """One row per result: its name, then `cells(result)` under `headers`."""
    print(f"\n{title}")
    widths = [max(len(h), 10) for h in headers]
    header = f"{'client':<20}" + "".join(f" {h:>{w}}" for h, w in zip(headers, widths))
    print(header)
    print("-" * len(header))
    for r in results:
        if r.error:
            print(f"{r.name:<20} failed: {r.error}")
        else:
            print(f"{r.name:<20}" + "".join(f" {c:>{w}}" for c, w in zip(cells(r), widths)))


def print_flood_table(results, lines):
    base = next((r for r in results if r.name == "irssi" and r.error is None), None)
    print_table(f"Flood: {lines:,} server lines over {scenario.CHANNELS} channels of "
                f"{scenario.NICKS_PER_CHANNEL:,} nicks",
                ["CPU/line", "peak mem", "CPU vs irssi", "mem vs irssi", "wall", "writes/line", "longest loop pause"],
                results,
                lambda r: [f"{r.cpu_per_line_us:.2f}us", f"{r.peak_kb / 1024:.1f}MB",
                           ratio(r.cpu_per_line_us, base and base.cpu_per_line_us),
                           ratio(r.peak_kb, base and base.peak_kb), f"{r.wall_s:.2f}s", f"{r.writes_per_line:.3f}",
                           pause_text(r)])


def pause_text(r):
    return f"{r.longest_pause_ms:.1f}ms" if r.longest_pause_ms is not None else "-"


def print_split_table(results):
    print_table(f"Netsplit: {scenario.SPLIT_QUITS:,} of {scenario.SPLIT_NICKS:,} nicks quit from one channel",
                ["caught up", "CPU/line", "peak mem", "longest loop pause"], results,
                lambda r: [f"{r.wall_s * 1000:.0f}ms", f"{r.cpu_per_line_us:.2f}us", f"{r.peak_kb / 1024:.1f}MB",
                           pause_text(r)])


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(here, "..", "..", "build", "release"),
                        help="build directory holding orlo and orlo-cli (default build/release)")
    parser.add_argument("--clients", default="orlo,orlo-cli,irssi,weechat",
                        help="comma-separated: orlo, orlo-cli, irssi, weechat")
    parser.add_argument("--also-cli", action="append", default=[], metavar="LABEL=PATH",
                        help="another orlo-cli binary to measure (e.g. an older build)")
    parser.add_argument("--also-orlo", action="append", default=[], metavar="LABEL=PATH",
                        help="another orlo (desktop) binary to measure offscreen (e.g. an older build)")
    parser.add_argument("--no-flood", action="store_true", help="skip the flood case")
    parser.add_argument("--no-split", action="store_true", help="skip the netsplit case")
    parser.add_argument("--profile", action="append", default=[], metavar="CLIENT=FILE",
                        help="record a perf profile of CLIENT during the flood burst into FILE")
    parser.add_argument("--profile-hz", type=int, default=250, metavar="HZ",
                        help="samples a second for --profile (a fast client's burst lasts well under a second)")
    parser.add_argument("--keep", action="store_true", help="keep each client's home directory and log")
    parser.add_argument("--timeout", type=float, default=900,
                        help="seconds a client may take to catch up with one burst (default 900)")
    args = parser.parse_args()

    makers = [m for m in client_makers(args) if clients.available(m[2]) or print(f"skipping {m[0]}: no {m[2]}")]
    for name, _, binary in makers:
        print(f"{name}: {clients.version([binary, '--version'])}")

    profiles = dict(p.partition("=")[::2] for p in args.profile)
    flood_results = []
    if not args.no_flood:
        flood = scenario.flood_lines()
        for name, make, _ in makers:
            print(f"flood: {name}...", flush=True)
            flood_results.append(with_pauses(lambda m: run_scenario(name, m, scenario.flood_setup, flood, args.timeout,
                                                                    args.keep, profiles.get(name), args.profile_hz), make))
        print_flood_table(flood_results, len(flood))

    if args.no_split:
        return 0 if all(r.error is None for r in flood_results) else 1
    split = scenario.split_lines()
    split_results = []
    for name, make, _ in makers:
        print(f"netsplit: {name}...", flush=True)
        split_results.append(with_pauses(lambda m: run_scenario(name, m, scenario.split_setup, split, args.timeout,
                                                                args.keep), make))
    print_split_table(split_results)
    return 0 if all(r.error is None for r in flood_results + split_results) else 1


if __name__ == "__main__":
    sys.exit(main())
