#!/usr/bin/env python3
"""The end-to-end scenario in several terminal emulators, colour depths and character sets.

For each configuration (TERM, COLORTERM, options) the scenario runs:
  - on the headless PC (numora_pty_driver expect): the cells each checkpoint must show;
  - as the built program on a pseudo-terminal (numora_pty_driver record), every output byte kept;
    that recording is replayed in libvterm, pyte and xterm.js (headless);
  - as the built program in a tmux pane, driven by tmux's own keys, read by capture-pane -e, and
    the terminal's modes (stty -g) as before once it has ended;
  - the same inside GNU screen in a tmux pane: screen's own rendering, read through tmux.
Each emulator's cells at each checkpoint (glyphs, colours, bold, underline, blink, cursor) must be
the PC's. The six picked numbers come from the time of day, so there any digits are accepted, in
the numbers' colour, as long as they read as six ascending numbers from 1 to 49.

Exit status: 0 nothing failed in the emulators that ran (the table and --results say which did),
1 a difference or a run failed, 77 no emulator could run. With --column EMULATOR it reads
--results back and answers for that one column: 0 passed, 1 failed, 77 it could not run.
"""
import argparse
import concurrent.futures
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
XTERM_DIR = os.path.join(HERE, "xterm_headless")

EMULATORS = ["tmux", "screen", "libvterm", "pyte", "xterm.js"]


class Config:
    def __init__(self, name, term, colorterm, depth, options, keys, scenarios):
        self.name, self.term, self.colorterm, self.depth = name, term, colorterm, depth
        self.options, self.keys, self.scenarios = options, keys, scenarios


CONFIGS = [
    Config("24-bit", "xterm-256color", "truecolor", "truecolor", [], "xterm", ["keys", "mouse"]),
    Config("256", "xterm-256color", "", "256", [], "xterm", ["keys", "mouse"]),
    Config("16", "xterm", "", "16", [], "xterm", ["keys", "mouse"]),
    Config("mono", "xterm-256color", "truecolor", "truecolor", ["--mono"], "xterm", ["keys", "mouse"]),
    # The Linux console: its keys, 16 colours, no alternate screen, no Ctrl+F5.
    Config("linux", "linux", "", "16", [], "linux", ["keys-no-move"]),
    # A terminal that shows no UTF-8: ASCII and the terminal's line-drawing set.
    Config("line-drawing", "xterm-256color", "", "256", ["--charset=ascii"], "xterm", ["keys", "mouse"]),
]

# What an emulator cannot show at all: its column says "n/a" there.
UNSUPPORTED = {}
# The depth the program draws in there instead of the configuration's: GNU screen 4 has no 24-bit
# colour, and the program, which asks, uses 256 there.
DEPTH_INSTEAD = {
    "screen": {"truecolor": "256"},
}

# What an emulator cannot tell apart, by the way it reports cells.
TRAITS = {
    "pyte": {"indexed_as_rgb", "bright_is_bold", "no_blink"},
}

ANSI16 = [(0, 0, 0), (170, 0, 0), (0, 170, 0), (170, 85, 0), (0, 0, 170), (170, 0, 170), (0, 170, 170),
          (170, 170, 170), (85, 85, 85), (255, 85, 85), (85, 255, 85), (255, 255, 85), (85, 85, 255),
          (255, 85, 255), (85, 255, 255), (255, 255, 255)]
CUBE = [0, 95, 135, 175, 215, 255]


def resolve(name):
    """A dump's colour as (kind, rgb)."""
    if name == "d":
        return ("d", None)
    if name[0] == "#":
        return ("#", tuple(int(name[i:i + 2], 16) for i in (1, 3, 5)))
    n = int(name[1:])
    if n < 16:
        return ("a", ANSI16[n])
    if n >= 232:
        g = 8 + 10 * (n - 232)
        return ("p", (g, g, g))
    n -= 16
    return ("p", (CUBE[n // 36], CUBE[n // 6 % 6], CUBE[n % 6]))


def same_colour(want, got, traits):
    w, g = resolve(want), resolve(got)
    if "indexed_as_rgb" in traits and w[0] == "p":
        w = ("#", w[1])
    return w == g


def is_bright_ansi(name):
    return name[0] == "a" and int(name[1:]) >= 8


PICKS = re.compile(r"^ *(\d{1,2}) (\d{1,2}) (\d{1,2}) (\d{1,2}) (\d{1,2}) (\d{1,2}) *$")


def compare_screen(want, got, traits):
    """The differences between two dumps of one checkpoint, as text."""
    out = []
    if [len(row) for row in got["rows"]] != [len(row) for row in want["rows"]]:
        return ["%d rows of %s cells, not 25 of 80" % (len(got["rows"]), sorted({len(r) for r in got["rows"]}))]
    masked = {}
    for r, (wrow, grow) in enumerate(zip(want["rows"], got["rows"])):
        for c, (w, g) in enumerate(zip(wrow, grow)):
            where = "row %d column %d" % (r + 1, c + 1)
            wglyph, wfg, wbg, wflags = w
            gglyph, gfg, gbg, gflags = g
            if "m" in wflags:
                masked.setdefault(r, []).append(gglyph)
                if gglyph == " ":
                    wfg = "*"
                elif not gglyph.isdigit():
                    out.append("%s: %r among the numbers" % (where, gglyph))
                    continue
                wglyph = gglyph
            if wglyph != gglyph:
                out.append("%s: %r, not %r" % (where, gglyph, wglyph))
                continue
            if wbg != "*" and gbg != "?" and not same_colour(wbg, gbg, traits):
                out.append("%s %r: background %s, not %s" % (where, wglyph, gbg, wbg))
            if ("u" in wflags) != ("u" in gflags):
                out.append("%s %r: underline %s" % (where, wglyph, "u" in gflags))
            if wfg == "*":
                continue
            if not same_colour(wfg, gfg, traits):
                out.append("%s %r: foreground %s, not %s" % (where, wglyph, gfg, wfg))
            bold_shows_bright = "bright_is_bold" in traits and is_bright_ansi(wfg)
            if ("b" in wflags) != ("b" in gflags) and not bold_shows_bright:
                out.append("%s %r: bold %s" % (where, wglyph, "b" in gflags))
            if ("k" in wflags) != ("k" in gflags) and "no_blink" not in traits:
                out.append("%s %r: blink %s" % (where, wglyph, "k" in gflags))
    for r, glyphs in masked.items():
        m = PICKS.match("".join(glyphs))
        numbers = [int(n) for n in m.groups()] if m else []
        if not numbers or numbers != sorted(set(numbers)) or not all(1 <= n <= 49 for n in numbers):
            out.append("row %d: %r are not six picks" % (r + 1, "".join(glyphs)))
    wc, gc = want.get("cursor"), got.get("cursor")
    if wc and gc:
        if gc[2] is not None and wc[2] != gc[2]:  # None: the emulator does not say
            out.append("cursor %s" % ("shown" if gc[2] else "hidden"))
        if wc[2] and (wc[0], wc[1]) != (gc[0], gc[1]):
            out.append("cursor at row %d column %d, not %d, %d" % (gc[0] + 1, gc[1] + 1, wc[0] + 1, wc[1] + 1))
    return out


def read_dumps(text):
    return [json.loads(line) for line in text.splitlines() if line.strip()]


def compare_runs(expected, got, traits):
    """Differences over all checkpoints; a missing checkpoint is one."""
    problems = []
    by_name = {d["checkpoint"]: d for d in got}
    for want in expected:
        name = want["checkpoint"]
        if name not in by_name:
            problems.append("%s: no such checkpoint in the run" % name)
            continue
        diffs = compare_screen(want, by_name[name], traits)
        if diffs:
            problems.append("%s: %d differences, first: %s" % (name, len(diffs), "; ".join(diffs[:3])))
    return problems


def screen_text(dump):
    return "\n".join("  |" + "".join(c[0] for c in row) + "|" for row in dump["rows"])


# ---- tmux ----------------------------------------------------------------------------------

SGR = re.compile(r"\x1b\[([0-9;:]*)m")


# The line-drawing set's glyphs, which capture-pane writes as the set's bytes between SO and SI.
LINE_DRAWING = dict(zip("`afgjklmnqtuvwxyz{|}~", "◆▒°±┘┐┌└┼─├┤┴┬│≤≥π≠£·"))


def parse_capture(text):
    """capture-pane -e -p -N output as dump rows; attributes run on across lines, as tmux writes them."""
    state = {"fg": "d", "bg": "d", "b": False, "u": False, "k": False, "set": False}
    rows = []
    for line in text.split("\n")[:25]:
        row = []
        pos = 0
        while pos < len(line):
            m = SGR.match(line, pos)
            if m:
                apply_sgr(state, m.group(1))
                pos = m.end()
                continue
            if line[pos] == "\x1b":  # anything else tmux might add: not a cell
                pos += 1
                continue
            if line[pos] in "\x0e\x0f":
                state["set"] = line[pos] == "\x0e"
                pos += 1
                continue
            flags = ("b" if state["b"] else "") + ("u" if state["u"] else "") + ("k" if state["k"] else "")
            glyph = LINE_DRAWING.get(line[pos], line[pos]) if state["set"] else line[pos]
            row.append([glyph, state["fg"], state["bg"], flags])
            pos += 1
        # capture-pane ends a line at its last written cell: erased cells after it (in whatever
        # background) are not told.
        while len(row) < 80:
            row.append([" ", "d", "?", ""])
        rows.append(row[:80])
    while len(rows) < 25:
        rows.append([[" ", "d", "?", ""] for _ in range(80)])
    return rows


def apply_sgr(state, params):
    p = [int(x) if x else 0 for x in params.replace(":", ";").split(";")] if params else [0]
    i = 0
    while i < len(p):
        n = p[i]
        if n == 0:
            state.update(fg="d", bg="d", b=False, u=False, k=False)
        elif n == 1:
            state["b"] = True
        elif n == 22:
            state["b"] = False
        elif n == 4:
            state["u"] = True
        elif n == 24:
            state["u"] = False
        elif n == 5:
            state["k"] = True
        elif n == 25:
            state["k"] = False
        elif 30 <= n <= 37:
            state["fg"] = "a%d" % (n - 30)
        elif 90 <= n <= 97:
            state["fg"] = "a%d" % (n - 82)
        elif n == 39:
            state["fg"] = "d"
        elif 40 <= n <= 47:
            state["bg"] = "a%d" % (n - 40)
        elif 100 <= n <= 107:
            state["bg"] = "a%d" % (n - 92)
        elif n == 49:
            state["bg"] = "d"
        elif n in (38, 48) and i + 1 < len(p):
            key = "fg" if n == 38 else "bg"
            if p[i + 1] == 5 and i + 2 < len(p):
                state[key] = ("a%d" if p[i + 2] < 16 else "p%d") % p[i + 2]
                i += 2
            elif p[i + 1] == 2 and i + 4 < len(p):
                state[key] = "#%02x%02x%02x" % tuple(p[i + 2:i + 5])
                i += 4
        i += 1


TMUX_KEYS = {"Space": "Space", "Enter": "Enter", "Down": "Down", "Up": "Up", "Right": "Right", "Left": "Left",
             "Ctrl+F5": "C-F5", "Esc": "Escape"}


def satisfied(step, rows):
    texts = ["".join(c[0] for c in row) for row in rows]
    if step["gone"] and any(step["gone"] in t for t in texts):
        return False
    if not step["row"]:
        return any(step["shows"] in t for t in texts)
    t = texts[step["row"] - 1]
    return t[step["column"] - 1:].startswith(step["shows"])


def run_tmux(cfg, scenario, steps, args, work, in_screen=False):
    """The program in a tmux pane (inside GNU screen there, when asked); its dumps, or raises with
    what went wrong."""
    sock = "nt-%d-%s-%s%s" % (os.getpid(), cfg.name, scenario, "-s" if in_screen else "")
    conf = os.path.join(work, "tmux.conf")
    with open(conf, "w") as f:
        # Inside screen, tmux is screen's terminal: one of 256 colours.
        f.write("set -g status off\nset -g default-size 80x25\n" +
                ("set -g default-terminal screen-256color\n" if in_screen else ""))
    status = os.path.join(work, "status")
    env = "TERM=%s" % cfg.term + (" COLORTERM=%s" % cfg.colorterm if cfg.colorterm else "")
    before, after = os.path.join(work, "stty-before"), os.path.join(work, "stty-after")
    command = "stty -g > %s; env -u COLORTERM -u NO_COLOR %s %s --mute %s; s=$?; stty -g > %s; echo $s > %s; " \
              "exec sleep 600" % (before, env, args.numora, " ".join(cfg.options), after, status)
    # The tmux server's socket and screen's in a folder of their own, removed once they are gone:
    # in /tmp when the temporary folder's path is long, since a socket's path is at most 107 bytes.
    scratch = tempfile.gettempdir()
    tmux_env = dict(os.environ, TMUX_TMPDIR=tempfile.mkdtemp(prefix="numora-tmux-",
                                                             dir=scratch if len(scratch) <= 24 else "/tmp"))
    screen_env = dict(os.environ, SCREENDIR=os.path.join(tmux_env["TMUX_TMPDIR"], "screens"))
    session = "numora-%s-%s" % (cfg.name, scenario)
    if in_screen:
        os.makedirs(screen_env["SCREENDIR"], mode=0o700, exist_ok=True)
        with open(os.path.join(work, "screenrc"), "w") as f:
            f.write("startup_message off\naltscreen on\ndefutf8 on\n")
        with open(os.path.join(work, "run.sh"), "w") as f:
            f.write(command + "\n")
        command = "SCREENDIR=%s screen -c %s -S %s sh %s" % (
            screen_env["SCREENDIR"], os.path.join(work, "screenrc"), session, os.path.join(work, "run.sh"))


    def t(*a, **kw):
        return subprocess.run(["tmux", "-L", sock, "-f", conf] + list(a), capture_output=True, text=True,
                              env=tmux_env, **kw)

    def capture():
        return parse_capture(t("capture-pane", "-e", "-p", "-N", "-t", "m").stdout)

    def cursor():
        x, y, flag = t("display", "-p", "-t", "m", "#{cursor_x} #{cursor_y} #{cursor_flag}").stdout.split()
        return [int(y), int(x), flag == "1"]

    def wait_quiet(step, index):
        """The screen once it has stood still (and shows what the step waits for)."""
        deadline = time.monotonic() + args.step_timeout
        last, stable_since = None, time.monotonic()
        while True:
            if time.monotonic() > deadline:
                raise RuntimeError("step %d: no '%s' on the screen:\n%s" % (
                    index, step["shows"] if step else "quiet", screen_text({"rows": last or capture()})))
            if step and step["end"] and not os.path.exists(status):
                time.sleep(0.05)
                continue
            rows = capture()
            if rows != last:
                last, stable_since = rows, time.monotonic()
            elif step and step["end"] and satisfied(step, rows):
                return rows
            elif time.monotonic() - stable_since >= args.quiet_ms / 1000 and (not step or satisfied(step, rows)):
                return rows
            time.sleep(0.05)

    t("new-session", "-d", "-s", "m", "-x", "80", "-y", "25", command)
    try:
        dumps = []
        for index, step in enumerate(steps):
            rows = wait_quiet(step, index)
            if step["checkpoint"]:
                dumps.append({"checkpoint": step["checkpoint"], "cursor": cursor(), "rows": rows})
            for a in step["actions"]:
                if a["after_quiet"]:
                    wait_quiet(None, index)
                if a["key"]:
                    t("send-keys", "-t", "m", TMUX_KEYS[a["key"]])
                else:
                    # Only while the program asks for reports, as a terminal sends them; the
                    # server tests and sends in one go.
                    report = "\x1b[<0;%d;%d%s" % (a["column"], a["row"], "M" if a["press"] else "m")
                    t("if-shell", "-F", "-t", "m", "#{mouse_sgr_flag}", "send-keys -t m -l '%s'" % report)
        with open(status) as f:
            code = f.read().strip()
        if code != "0":
            raise RuntimeError("the program ended with status %s" % code)
        with open(before) as b, open(after) as a:
            if b.read() != a.read():
                raise RuntimeError("the terminal's modes (stty -g) are not as before the run")
        return dumps
    finally:
        t("kill-server")
        if in_screen:  # its server outlives the pane
            subprocess.run(["screen", "-S", session, "-X", "quit"], capture_output=True, env=screen_env)
        shutil.rmtree(tmux_env["TMUX_TMPDIR"], ignore_errors=True)


# ---- the matrix ------------------------------------------------------------------------------

def run(cmd, **kw):
    return subprocess.run(cmd, capture_output=True, text=True, **kw)


def replay_commands(args, available):
    commands = {}
    if "libvterm" in available:
        commands["libvterm"] = lambda rec, cfg: [args.driver, "vterm", rec] + (
            ["--no-altscreen"] if cfg.term == "linux" else [])
    if "pyte" in available:
        commands["pyte"] = lambda rec, cfg: [sys.executable, os.path.join(HERE, "pyte_replay.py"), rec] + (
            ["--no-utf8"] if "--charset=ascii" in cfg.options else [])
    if "xterm.js" in available:
        commands["xterm.js"] = lambda rec, cfg: ["node", os.path.join(XTERM_DIR, "replay.mjs"), rec]
    return commands


def expected_for(args, cfg, scenario, emulator=None):
    depth = DEPTH_INSTEAD.get(emulator, {}).get(cfg.depth, cfg.depth)
    cmd = [args.driver, "expect", scenario, depth] + [o for o in cfg.options if o in ("--mono", "--charset=ascii")]
    p = run(cmd)
    if p.returncode != 0:
        raise RuntimeError("expectation: " + p.stderr)
    return read_dumps(p.stdout)


def recorded_run(args, cfg, scenario, replays, work):
    """{emulator: problems} for the replayed emulators of one run."""
    expected = expected_for(args, cfg, scenario)
    rec = os.path.join(work, "recording")
    os.makedirs(rec, exist_ok=True)
    env = dict(os.environ, TERM=cfg.term)
    env.pop("NO_COLOR", None)
    env.pop("COLORTERM", None)
    if cfg.colorterm:
        env["COLORTERM"] = cfg.colorterm
    p = run([args.driver, "record", rec, scenario, cfg.keys, str(args.quiet_ms), args.numora, "--mute"] + cfg.options,
            env=env)
    if p.returncode != 0:
        return {e: ["the recorded run failed: " + p.stderr.strip()] for e in replays}
    results = {}
    for emulator, command in replays.items():
        r = run(command(rec, cfg))
        if r.returncode != 0:
            results[emulator] = ["the replay failed: " + r.stderr.strip()[-2000:]]
            continue
        got = read_dumps(r.stdout)
        results[emulator] = compare_runs(expected, got, TRAITS.get(emulator, set()))
        with open(os.path.join(work, emulator + ".jsonl"), "w") as f:
            f.write(r.stdout)
    return results


def read_steps(args, scenario, cfg):
    """The scenario's steps as numora_scenario prints them, each input as the actions it sends;
    their texts as the configuration's character set shows them."""
    p = run([args.scenario, "steps", scenario])
    if p.returncode != 0:
        raise RuntimeError("steps: " + p.stderr)
    text = p.stdout
    if "--charset=ascii" in cfg.options:
        p = run([args.driver, "line-drawing"], input=text)
        if p.returncode != 0:
            raise RuntimeError("line-drawing: " + p.stderr)
        text = p.stdout
    lines = text.splitlines()
    steps = []
    for index, line in enumerate(lines):
        name, compared, _, shows, row, column, gone, inputs = line.split("|")
        actions = []
        for n, what in enumerate(inputs.split()):
            # Each after the first once the screen is quiet again; a click's release always.
            if what.startswith("click:"):
                c, r = (int(x) for x in what[len("click:"):].split(","))
                actions.append({"key": "", "column": c, "row": r, "press": True, "after_quiet": n > 0})
                actions.append({"key": "", "column": c, "row": r, "press": False, "after_quiet": True})
            else:
                actions.append({"key": what, "column": 0, "row": 0, "press": True, "after_quiet": n > 0})
        steps.append({"checkpoint": name if compared == "1" else "", "shows": shows, "row": int(row),
                      "column": int(column), "gone": gone, "end": index == len(lines) - 1, "actions": actions})
    return steps


def tmux_run(args, cfg, scenario, work, emulator="tmux"):
    expected = expected_for(args, cfg, scenario, emulator)
    steps = read_steps(args, scenario, cfg)
    try:
        got = run_tmux(cfg, scenario, steps, args, work, in_screen=emulator == "screen")
    except RuntimeError as e:
        return {emulator: [str(e)]}
    with open(os.path.join(work, emulator + ".jsonl"), "w") as f:
        for d in got:
            f.write(json.dumps(d, ensure_ascii=False) + "\n")
    return {emulator: compare_runs(expected, got, TRAITS.get(emulator, set()))}


def available_emulators():
    found = {"libvterm"}
    if shutil.which("tmux"):
        found.add("tmux")
        if shutil.which("screen"):
            found.add("screen")
    if run([sys.executable, "-c", "import pyte"]).returncode == 0:
        found.add("pyte")
    if shutil.which("node") and os.path.isdir(os.path.join(XTERM_DIR, "node_modules", "@xterm", "headless")):
        found.add("xterm.js")
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--numora")
    parser.add_argument("--driver")
    parser.add_argument("--scenario", help="numora_scenario, which prints the steps")
    parser.add_argument("--results", help="a JSON file of each emulator's column")
    parser.add_argument("--column", help="answer for one emulator's column of --results")
    parser.add_argument("--work", help="where recordings and dumps are kept (default: a temporary directory)")
    parser.add_argument("--slow", action="store_true", help="a sanitized build: longer quiet times and waits")
    parser.add_argument("--only", help="comma-separated configurations to run")
    args = parser.parse_args()
    if args.column:
        return column(args.column, args.results)
    if not (args.numora and args.driver and args.scenario):
        parser.error("--numora, --driver and --scenario are needed for a run")
    if args.results and os.path.exists(args.results):
        os.remove(args.results)  # the columns must come from this run
    args.numora = os.path.abspath(args.numora)
    args.driver = os.path.abspath(args.driver)
    args.scenario = os.path.abspath(args.scenario)
    args.quiet_ms = 1000 if args.slow else 300
    args.step_timeout = 180 if args.slow else 60
    work = args.work or tempfile.mkdtemp(prefix="numora-terminals-")
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    configs = [c for c in CONFIGS if not args.only or c.name in args.only.split(",")]

    available = available_emulators()
    replays = replay_commands(args, available)
    started = time.monotonic()
    jobs = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(4, 2 * (os.cpu_count() or 2))) as pool:
        for cfg in configs:
            for scenario in cfg.scenarios:
                base = os.path.join(work, "%s-%s" % (cfg.name, scenario))
                os.makedirs(base + "/pty")
                jobs.append((cfg, scenario, list(replays),
                             pool.submit(recorded_run, args, cfg, scenario, replays, base + "/pty")))
                for emulator in ("tmux", "screen"):
                    if emulator in available and cfg.name not in UNSUPPORTED.get(emulator, ()):
                        os.makedirs(base + "/" + emulator)
                        jobs.append((cfg, scenario, [emulator],
                                     pool.submit(tmux_run, args, cfg, scenario, base + "/" + emulator, emulator)))
        problems = {}
        for cfg, scenario, fed, job in jobs:
            try:
                results = job.result()
            except Exception as e:  # a broken run fails every emulator it feeds
                results = {emulator: ["%s: %s" % (type(e).__name__, e)] for emulator in fed}
            for emulator, found in results.items():
                problems.setdefault((emulator, cfg.name), []).extend("%s: %s" % (scenario, p) for p in found)

    width = max(len(c.name) for c in configs) + 2
    print("%-10s" % "" + "".join("%-*s" % (max(width, 9), c.name) for c in configs))
    failed = skipped = False
    for emulator in EMULATORS:
        line = "%-10s" % emulator
        for cfg in configs:
            if emulator not in available:
                result, skipped = "skipped", True
            elif cfg.name in UNSUPPORTED.get(emulator, ()):
                result = "n/a"
            elif problems.get((emulator, cfg.name)):
                result, failed = "FAIL", True
            else:
                result = "pass"
            line += "%-*s" % (max(width, 9), result)
        print(line)
    for (emulator, name), found in sorted(problems.items()):
        for p in found:
            print("%s, %s: %s" % (emulator, name, p))
    missing = [e for e in EMULATORS if e not in available]
    ran = [e for e in EMULATORS if e in available]
    print("ran: %s; not run: %s" % (", ".join(ran) or "none", ", ".join(missing) or "none"))
    print("(%.0f s; recordings and dumps in %s)" % (time.monotonic() - started, work))
    if args.results:
        columns = {}
        for emulator in EMULATORS:
            columns[emulator] = {
                "ran": emulator in available,
                "configs": {c.name: ("n/a" if c.name in UNSUPPORTED.get(emulator, ()) else
                                     "FAIL" if problems.get((emulator, c.name)) else "pass") for c in configs},
                "problems": ["%s: %s" % (n, p) for (e, n), found in sorted(problems.items()) if e == emulator
                             for p in found],
            }
        with open(args.results, "w") as f:
            json.dump(columns, f, indent=1)
    return 1 if failed else 77 if not ran else 0


def column(emulator, results):
    """One emulator's column of the last matrix run, as a test of its own."""
    with open(results) as f:
        columns = json.load(f)
    entry = columns.get(emulator)
    if entry is None or not entry["ran"]:
        print("%s is not installed: its column did not run" % emulator)
        return 77
    print("%s: %s" % (emulator, ", ".join("%s %s" % item for item in entry["configs"].items())))
    for p in entry["problems"]:
        print(p)
    return 1 if entry["problems"] else 0


if __name__ == "__main__":
    sys.exit(main())
