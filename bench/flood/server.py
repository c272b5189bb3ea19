"""A one-connection IRC server on a free loopback port that registers the
client, puts it in channels and bursts lines at it.

A reader thread answers what clients ask while joining (CAP, MODE, WHO,
PING) and notes each PONG, so the scenario can wait until the client has
handled everything sent before a PING of its own.
"""
import socket
import threading
import time

SERVER = "flood.example"
CHUNK = 64 * 1024


class ClientGone(Exception):
    pass


class Session:
    def __init__(self, conn):
        self.sock = conn
        self.send_lock = threading.Lock()
        self.state = threading.Condition()
        self.nick = None
        self.user = False
        self.pongs = {}
        self.closed = False
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    # --- sending -------------------------------------------------------
    def send_lines(self, lines):
        # Whole lines per write: the reader thread's replies go in between.
        at = 0
        while at < len(lines):
            end, size = at, 0
            while end < len(lines) and (size < CHUNK or end == at):
                size += len(lines[end]) + 2
                end += 1
            data = ("\r\n".join(lines[at:end]) + "\r\n").encode("utf-8", "surrogateescape")
            with self.send_lock:
                try:
                    self.sock.sendall(data)
                except OSError as e:
                    raise ClientGone(str(e)) from e
            at = end

    def send(self, line):
        self.send_lines([line])

    # --- waiting -------------------------------------------------------
    def _wait(self, predicate, timeout, what):
        deadline = time.monotonic() + timeout
        with self.state:
            while not predicate():
                if self.closed:
                    raise ClientGone(f"connection closed while waiting for {what}")
                left = deadline - time.monotonic()
                if left <= 0:
                    raise TimeoutError(f"no {what} within {timeout:.0f} s")
                self.state.wait(left)

    def wait_registered(self, timeout):
        self._wait(lambda: self.nick is not None and self.user, timeout, "registration")

    def ping_and_wait(self, token, timeout):
        """Sends PING and returns the monotonic time its PONG arrived."""
        self.send(f"PING :{token}")
        self._wait(lambda: token in self.pongs, timeout, f"PONG {token}")
        return self.pongs[token]

    # --- reading -------------------------------------------------------
    def _read(self):
        buf = b""
        try:
            while True:
                data = self.sock.recv(65536)
                if not data:
                    break
                buf += data
                *lines, buf = buf.split(b"\n")
                for raw in lines:
                    self._handle(raw.rstrip(b"\r").decode("utf-8", "replace"))
        except (OSError, ClientGone):
            pass
        with self.state:
            self.closed = True
            self.state.notify_all()

    def _handle(self, line):
        if line.startswith(":"):
            line = line.split(" ", 1)[1] if " " in line else ""
        head, _, trailing = line.partition(" :")
        words = head.split()
        if not words:
            return
        cmd, args = words[0].upper(), words[1:] + ([trailing] if _ else [])
        me = self.nick or "*"
        if cmd == "PONG":
            token = args[-1] if args else ""
            with self.state:
                self.pongs.setdefault(token, time.monotonic())
                self.state.notify_all()
        elif cmd == "PING":
            self.send(f":{SERVER} PONG {SERVER} :{args[-1] if args else ''}")
        elif cmd == "CAP" and args and args[0].upper() == "LS":
            self.send(f":{SERVER} CAP * LS :")
        elif cmd == "CAP" and args and args[0].upper() == "REQ":
            self.send(f":{SERVER} CAP * NAK :{args[-1]}")
        elif cmd == "NICK" and args and self.nick is None:
            with self.state:
                self.nick = args[0]
                self.state.notify_all()
        elif cmd == "USER":
            with self.state:
                self.user = True
                self.state.notify_all()
        elif cmd == "MODE" and args and args[0].startswith("#"):
            self._answer_mode(me, args)
        elif cmd == "WHO" and args:
            self.send(f":{SERVER} 315 {me} {args[0]} :End of WHO list")

    def _answer_mode(self, me, args):
        replies = []
        for chan in args[0].split(","):
            if len(args) == 1:
                replies.append(f":{SERVER} 324 {me} {chan} +nt")
            elif args[1] in ("b", "+b"):
                replies.append(f":{SERVER} 368 {me} {chan} :End of channel ban list")
            elif args[1] in ("e", "+e"):
                replies.append(f":{SERVER} 349 {me} {chan} :End of channel exception list")
            elif args[1] in ("I", "+I"):
                replies.append(f":{SERVER} 347 {me} {chan} :End of channel invite list")
        if replies:
            self.send_lines(replies)

    def welcome(self):
        me = self.nick
        self.send_lines([
            f":{SERVER} 001 {me} :Welcome to the flood network {me}",
            f":{SERVER} 002 {me} :Your host is {SERVER}, running flood-1",
            f":{SERVER} 003 {me} :This server was created today",
            f":{SERVER} 004 {me} {SERVER} flood-1 io biklmnopstv",
            f":{SERVER} 005 {me} CHANTYPES=# PREFIX=(ov)@+ CHANMODES=b,k,l,imnpst NETWORK=Flood "
            "NICKLEN=30 CASEMAPPING=ascii :are supported by this server",
            f":{SERVER} 375 {me} :- {SERVER} Message of the day -",
            f":{SERVER} 372 {me} :- a flood is coming",
            f":{SERVER} 376 {me} :End of MOTD command",
        ])

    def close(self):
        try:
            self.sock.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        self.sock.close()
        self.reader.join(timeout=5)


class Listener:
    """A listening socket on 127.0.0.1 and a port the kernel chose."""

    def __init__(self):
        self.sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.sock.bind(("127.0.0.1", 0))
        self.sock.listen(1)
        self.port = self.sock.getsockname()[1]

    def accept(self, timeout):
        self.sock.settimeout(timeout)
        try:
            conn, _ = self.sock.accept()
        except socket.timeout as e:
            raise TimeoutError(f"no connection within {timeout:.0f} s") from e
        conn.settimeout(None)
        conn.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        return Session(conn)

    def close(self):
        self.sock.close()
