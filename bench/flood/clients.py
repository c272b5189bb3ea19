"""How each client under test is started against the local server, how its
CPU time and peak memory are read, and how it is ended (by its PID only).
"""
import os
import shutil
import signal
import subprocess
import time

NICK = "bencher"
CLK_TCK = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    """user + system time of the whole process (all threads)."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLK_TCK


def proc_number(pid, name, key):
    """The number after `key` in /proc/PID/NAME (0 when absent)."""
    with open(f"/proc/{pid}/{name}") as f:
        for line in f:
            if line.startswith(key):
                return int(line.split()[1])
    return 0


def peak_rss_kb(pid):
    return proc_number(pid, "status", "VmHWM:")


def write_calls(pid):
    """write-type system calls the process made so far."""
    return proc_number(pid, "io", "syscw:")


def alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    return True


def end_pid(pid, child=None, grace=5.0):
    """SIGTERM, then SIGKILL after `grace` seconds; reaps our own child."""
    if pid is None:
        return
    for sig, wait in ((signal.SIGTERM, grace), (signal.SIGKILL, 2.0)):
        try:
            os.kill(pid, sig)
        except ProcessLookupError:
            break
        deadline = time.monotonic() + wait
        while time.monotonic() < deadline:
            if child is not None and child.poll() is not None:
                return
            if child is None and not alive(pid):
                return
            time.sleep(0.05)
    if child is not None:
        child.wait(timeout=5)


class Client:
    """One client process; `pid` is the process whose CPU and memory count."""

    name = "?"

    def __init__(self, work, port, extra_env=None):
        self.home = os.path.join(work, "home")
        os.makedirs(self.home, mode=0o700)
        self.log = open(os.path.join(work, "client.log"), "wb")
        self.port = port
        self.extra_env = extra_env or {}
        self.proc = None
        self.pid = None

    def env(self):
        env = dict(os.environ)
        env.update(self.extra_env)
        return env

    def stop(self):
        end_pid(self.pid, self.proc)
        self.log.close()


class OrloClient(Client):
    """orlo-cli, or orlo offscreen (desktop), with a throwaway Orlo directory."""

    def __init__(self, name, binary, work, port, extra_env=None, desktop=False):
        super().__init__(work, port, extra_env)
        self.name = name
        self.desktop = desktop
        with open(os.path.join(self.home, "orlo.ini"), "w") as f:
            f.write(f"[Orlo]\nuser=Flood Bench\nemail=bench@flood.example\nnick={NICK}\nanick={NICK}_\n")
        os.chmod(os.path.join(self.home, "orlo.ini"), 0o600)
        self.argv = [binary, "-s", f"127.0.0.1:{port}"]

    def start(self):
        env = self.env()
        env["ORLO_HOME"] = self.home
        argv = self.argv
        if self.desktop:
            env["QT_QPA_PLATFORM"] = "offscreen"
        else:
            argv = argv + ["--stay"]
        # stdin stays open: end of input would quit orlo-cli.
        self.proc = subprocess.Popen(argv, env=env, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                     stderr=self.log)
        self.pid = self.proc.pid

    def stop(self):
        super().stop()
        if self.proc.stdin:
            self.proc.stdin.close()


class IrssiClient(Client):
    """irssi in a tmux session of its own (private socket)."""

    name = "irssi"

    def __init__(self, work, port):
        super().__init__(work, port)
        self.socket = os.path.join(work, "tmux.sock")
        self.tmux_pid = None
        with open(os.path.join(self.home, "config"), "w") as f:
            f.write('settings = { core = { real_name = "Flood Bench"; user_name = "bench"; nick = "%s"; }; };\n'
                    % NICK)

    def tmux(self, *args, **kw):
        return subprocess.run(["tmux", "-S", self.socket, *args], env=self.env(), stdout=subprocess.PIPE,
                              stderr=self.log, check=True, timeout=20, **kw).stdout.decode()

    def start(self):
        command = (f"exec irssi --home={self.home} --config={self.home}/config -n {NICK} "
                   f"-c 127.0.0.1 -p {self.port}")
        self.tmux("-f", "/dev/null", "new-session", "-d", "-x", "200", "-y", "50", command)
        server_pid, pane_pid = self.tmux("display-message", "-p", "#{pid} #{pane_pid}").split()
        self.tmux_pid, self.pid = int(server_pid), int(pane_pid)

    def stop(self):
        end_pid(self.pid)
        end_pid(self.tmux_pid)
        self.log.close()


class WeechatClient(Client):
    """weechat-headless in the foreground with its own home directory."""

    name = "WeeChat"

    def start(self):
        commands = ";".join([
            f"/server add flood 127.0.0.1/{self.port}",
            f"/set irc.server.flood.nicks {NICK}",
            "/set irc.server.flood.username bench",
            '/set irc.server.flood.realname "Flood Bench"',
            # Its own PINGs wait behind the burst; that is no reason to leave.
            "/set irc.server.flood.lag_disconnect 0",
            "/connect flood",
        ])
        self.proc = subprocess.Popen(["weechat-headless", "--dir", self.home, "-r", commands], env=self.env(),
                                     stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log)
        self.pid = self.proc.pid


def version(argv):
    try:
        out = subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=10).stdout
    except (OSError, subprocess.TimeoutExpired):
        return "?"
    return out.decode(errors="replace").strip().splitlines()[0] if out else "?"


def available(binary):
    return shutil.which(binary) is not None or os.access(binary, os.X_OK)
