"""The server lines of the flood and netsplit scenarios.

Every event is consistent with the channel state the server keeps: only
members part, quit, speak, change nick or get modes, and only absent nicks
join, so each client sees the same sensible traffic.
"""
import random

CHANNELS = 20
NICKS_PER_CHANNEL = 2000
FLOOD_LINES = 100_000
SPLIT_CHANNEL = "#split"
SPLIT_NICKS = 10_000
SPLIT_QUITS = 5_000
NAMES_PER_LINE = 40

TEXTS = [
    "hello \x034there\x03 how are you",
    "\x02bold\x02 and \x1funderline\x1f",
    "\x0312,1blue on black\x0f then plain text that runs on for a while longer",
    "a short one",
    "https://example.org/some/path?x=1 look at this",
    "\x033green\x03 \x037orange\x03 \x039lime\x03 words words words words",
]

# Percent of lines per event kind; the rest are channel messages.
MIX = [("JOIN", 9), ("PART", 5), ("QUIT", 4), ("NICK", 5), ("MODE", 7)]


def mask(nick):
    return f"{nick}!u@{nick}.flood.example"


class Members:
    """A channel's nicks with O(1) random pick, add and remove."""

    def __init__(self, nicks):
        self.nicks = list(nicks)
        self.at = {n: i for i, n in enumerate(self.nicks)}

    def pick(self, rng):
        return self.nicks[rng.randrange(len(self.nicks))]

    def add(self, nick):
        self.at[nick] = len(self.nicks)
        self.nicks.append(nick)

    def remove(self, nick):
        i = self.at.pop(nick)
        last = self.nicks.pop()
        if last != nick:
            self.nicks[i] = last
            self.at[last] = i


def names_lines(server, me, channel, nicks):
    """The 353 replies and the closing 366 for `nicks` in `channel`."""
    lines = []
    for i in range(0, len(nicks), NAMES_PER_LINE):
        lines.append(f":{server} 353 {me} = {channel} :" + " ".join(nicks[i:i + NAMES_PER_LINE]))
    lines.append(f":{server} 366 {me} {channel} :End of /NAMES list.")
    return lines


def join_lines(server, me, channel, nicks):
    return [f":{mask(me)} JOIN :{channel}"] + names_lines(server, me, channel, nicks)


def flood_channel(i):
    return f"#chan{i}"


def initial_nicks(channel_index, count):
    # Every tenth starts as an operator, every tenth after that voiced.
    out = []
    for k in range(count):
        prefix = "@" if k % 10 == 0 else "+" if k % 10 == 5 else ""
        out.append(f"{prefix}n{channel_index}_{k}")
    return out


def flood_setup(server, me):
    lines = []
    for ch in range(CHANNELS):
        lines += join_lines(server, me, flood_channel(ch), initial_nicks(ch, NICKS_PER_CHANNEL))
    return lines


def flood_lines(seed=12345):
    rng = random.Random(seed)
    members = [Members(n.lstrip("@+") for n in initial_nicks(ch, NICKS_PER_CHANNEL)) for ch in range(CHANNELS)]
    fresh = [NICKS_PER_CHANNEL] * CHANNELS
    kinds = []
    for kind, percent in MIX:
        kinds += [kind] * percent
    kinds += ["PRIVMSG"] * (100 - len(kinds))
    modes = ["+o", "-o", "+v", "-v"]

    def new_nick(ch):
        fresh[ch] += 1
        return f"n{ch}_{fresh[ch]}"

    lines = []
    for _ in range(FLOOD_LINES):
        ch = rng.randrange(CHANNELS)
        chan = flood_channel(ch)
        m = members[ch]
        kind = kinds[rng.randrange(100)]
        if kind == "JOIN" or len(m.nicks) < 2:
            nick = new_nick(ch)
            m.add(nick)
            lines.append(f":{mask(nick)} JOIN :{chan}")
            continue
        nick = m.pick(rng)
        if kind == "PRIVMSG":
            lines.append(f":{mask(nick)} PRIVMSG {chan} :{TEXTS[rng.randrange(len(TEXTS))]}")
        elif kind == "PART":
            m.remove(nick)
            lines.append(f":{mask(nick)} PART {chan} :bye")
        elif kind == "QUIT":
            m.remove(nick)
            lines.append(f":{mask(nick)} QUIT :Quit: gone")
        elif kind == "NICK":
            renamed = new_nick(ch)
            m.remove(nick)
            m.add(renamed)
            lines.append(f":{mask(nick)} NICK :{renamed}")
        else:
            op = m.pick(rng)
            lines.append(f":{mask(op)} MODE {chan} {modes[rng.randrange(len(modes))]} {nick}")
    return lines


def split_nicks():
    return [f"s{k}" for k in range(SPLIT_NICKS)]


def split_setup(server, me):
    return join_lines(server, me, SPLIT_CHANNEL, split_nicks())


def split_lines():
    return [f":{mask(n)} QUIT :hub.example.net leaf.example.net" for n in split_nicks()[:SPLIT_QUITS]]
