#!/usr/bin/env python3
"""NUMORA.EXE in DOSBox against the stand-in PC, unattended.

Each run starts DOSBox on an Xvfb display of the test's own, at a fixed time of day, with a
mapper file that leaves DOSBox no hotkeys but the three the test uses, and SNAP.COM (snap.asm)
resident: F9 makes it write the text screen, the DAC and what it counted to a file. The test
walks the whole run's steps (numora_scenario steps) by xdotool keys and clicks and, at each step,
takes snapshots until the 80x25 cells equal the stand-in's at the same step (numora_scenario
cells), set to the same adapter and to the tick count DOSBox's DOS read the time of day at.

Checked: every step's cells, by keyboard and by mouse on a VGA, and a run of keys and clicks on
DOSBox's EGA, CGA (started in 40 columns) and Hercules; the way into protected mode each run took;
the picks, with DOS's time of day at that tick; the DAC at the end of the fade; the time slice
given back while the menu waits and kept while the tune plays; the first 40 notes of the tune
from DOSBox's wave capture (frequency within 0.2 %, starts within 2 ms of the stand-in's spacing);
the exit status; the vectors of interrupts 1Bh and 23h after the end as before the start; the
memory a parent owns around 7000:0000 unchanged by the keyboard run; and the refusals of too
little memory and of DOS 3.2, with their status and DOS going on after them.

Steered clear of, as DOSBox is not a PC there: midnight (DOSBox's tick count does not wrap),
Ctrl+Break (no 0000h entry reaches DOS), Shift with NumLock on.

  dosbox_test.py --exe NUMORA.EXE --scenario NUMORA_SCENARIO --snap SNAP.ASM   (77: no DOSBox)
"""
import argparse
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time

import tune_check
from virtual_display import start_display

# Far from midnight, so that DOSBox's missing midnight wrap cannot matter.
TIME_OF_DAY = "2026-12-25 21:07:53"
FAKETIME_LIBRARIES = ["/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"]
CYCLES = 30000
STEP_SECONDS = 25  # how long a step's screen may take to show
# Window pixels to one of the mouse driver's in Y, in DOSBox 0.74's text modes.
MOUSE_Y_SCALE = {"vgaonly": 2.0, "ega": 1.75, "cga": 1.0, "hercules": 1.5}
SETTLE_SECONDS = 0.3  # from a screen's last cell to the program's waiting for input
SNAP_BYTES = 4000 + 192 + 36  # cells, DAC, the counts and vectors (snap.asm)

# SDL 1.2 key numbers for the mapper; everything the program is sent, and nothing of DOSBox's.
MAPPER_KEYS = {
    "esc": 27, "f1": 282, "f2": 283, "f3": 284, "f4": 285, "f5": 286, "f6": 287, "f7": 288, "f8": 289,
    "f9": 290, "f10": 291, "f11": 292, "f12": 293, "tab": 9, "enter": 13, "space": 32, "bspace": 8,
    "lshift": 304, "rshift": 303, "lctrl": 306, "rctrl": 305, "lalt": 308, "ralt": 307,
    "up": 273, "down": 274, "right": 275, "left": 276, "insert": 277, "home": 278, "end": 279,
    "pageup": 280, "pagedown": 281, "delete": 127, "minus": 45, "equals": 61,
}
MAPPER_KEYS.update({chr(c): c for c in range(ord("a"), ord("z") + 1)})
MAPPER_KEYS.update({str(d): ord(str(d)) for d in range(10)})
# The three the test uses, on keys the program never sees.
MAPPER_HANDLERS = {"hand_recwave": 295, "hand_shutdown": 296}

XDOTOOL_KEYS = {"Enter": "Return", "Space": "space", "Esc": "Escape", "Ctrl+F5": "ctrl+F5", "Shift+Tab": "shift+Tab"}

failures = 0


def check(name, ok, detail=""):
    global failures
    print(("ok - " if ok else "not ok - ") + name)
    if not ok:
        failures += 1
        for line in detail.splitlines():
            print("# " + line)
    return ok


def skip(reason):
    print("skipped: " + reason)
    sys.exit(77)


def xdotool(display, *arguments):
    return subprocess.run(["xdotool", *arguments], env=dict(os.environ, DISPLAY=display),
                          capture_output=True, text=True)


class Snapshot:
    def __init__(self, data):
        self.cells = data[:4000]
        self.dac = data[4000:4192]
        self.releases, self.time_cx, self.time_dx, self.time_ticks, self.ticks_now = struct.unpack(
            "<IHHII", data[4192:4208])
        self.vectors_then = data[4209:4217]
        self.vectors_now = data[4217:4225]
        self.v86 = bool(data[4225] & 1)
        self.owned_intact = data[4227] == 1


def differing_cells(a, b):
    return sum(1 for i in range(0, 4000, 2) if a[i:i + 2] != b[i:i + 2])


def cell_difference(got, want):
    """The first cells that differ, 1-based, as lines."""
    lines = []
    for i in range(0, 4000, 2):
        if got[i:i + 2] != want[i:i + 2]:
            lines.append("cell (%d, %d): %r/%02x where %r/%02x was expected" % (
                i // 2 % 80 + 1, i // 160 + 1, chr(got[i]), got[i + 1], chr(want[i]), want[i + 1]))
            if len(lines) == 8:
                break
    rows = ["".join(chr(c) if 32 <= c < 127 else "." for c in got[r * 160:(r + 1) * 160:2]) for r in range(25)]
    return "\n".join(lines + ["DOSBox's screen:"] + rows)


class DosboxRun:
    def __init__(self, work, display, machine, name, exe, snap, before=("SNAP.COM",), ems=False):
        self.display = display
        self.folder = os.path.join(work, name)
        self.name = name
        self.machine = machine
        self.ems = ems
        self.owns_7000 = "SNAP.COM OWN" in before
        drive = os.path.join(self.folder, "c")
        os.makedirs(drive)
        os.makedirs(os.path.join(self.folder, "captures"))
        shutil.copy(exe, os.path.join(drive, "NUMORA.EXE"))
        shutil.copy(snap, os.path.join(drive, "SNAP.COM"))
        self.drive = drive
        mapper = os.path.join(self.folder, "mapper.map")
        with open(mapper, "w") as f:
            for key, number in MAPPER_KEYS.items():
                f.write('key_%s "key %d"\n' % (key, number))
            for handler, number in MAPPER_HANDLERS.items():
                f.write('%s "key %d"\n' % (handler, number))
        config = os.path.join(self.folder, "dosbox.conf")
        with open(config, "w") as f:
            f.write("[sdl]\nusescancodes=false\nmapperfile=%s\nwaitonerror=false\nautolock=false\n" % mapper)
            f.write("[dosbox]\nmachine=%s\ncaptures=%s\nmemsize=16\n" % (machine, os.path.join(self.folder, "captures")))
            f.write("[render]\nscaler=none\nframeskip=0\n[cpu]\ncore=normal\ncputype=386\ncycles=fixed %d\n" % CYCLES)
            f.write("[mixer]\nrate=48000\n[speaker]\npcspeaker=true\npcrate=48000\ntandy=off\ndisney=false\n")
            f.write("[sblaster]\nsbtype=none\n[gus]\ngus=false\n[midi]\nmpu401=none\nmididevice=none\n")
            # DOSBox's EMS offers VCPI (in real mode): the program enters protected mode through it.
            f.write("[dos]\nems=%s\nxms=false\numb=false\n" % ("true" if ems else "false"))
            # The pause lets the test start the wave capture before the tune, which starts at once.
            f.write("[autoexec]\n@echo off\nmount c %s\nc:\n%s\npause\nNUMORA.EXE\n" % (drive, "\n".join(before)))
            f.write("if errorlevel 1 goto end\necho 0 > STATUS.TXT\n:end\nSNAP.COM NOW\nexit\n")
        env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", HOME=self.folder,
                   LD_PRELOAD=FAKETIME_LIBRARIES[0], FAKETIME="@" + TIME_OF_DAY,
                   FAKETIME_DONT_FAKE_MONOTONIC="1", TZ="UTC")
        self.log = open(os.path.join(self.folder, "dosbox.log"), "w")
        self.started = time.monotonic()
        self.process = subprocess.Popen(["dosbox", "-conf", config], env=env, stdout=self.log,
                                        stderr=subprocess.STDOUT, cwd=self.folder)
        self.window = None
        self.seen = set()

    def window_up(self, title):
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline and self.process.poll() is None:
            found = xdotool(self.display, "search", "--name", "Program: +" + title)
            if found.returncode == 0 and found.stdout.split():
                self.window = found.stdout.split()[0]
                xdotool(self.display, "windowfocus", "--sync", self.window)
                return True
            time.sleep(0.05)
        return False

    def key(self, name):
        xdotool(self.display, "key", "--delay", "60", XDOTOOL_KEYS.get(name, name))

    def cell_position(self, column, row):
        """Where to point for a cell's middle, 1-based: the driver's X is the window's, its Y the
        window's over a factor of the machine's (measured by moving the pointer and reading where
        the driver drew it)."""
        return str(8 * (column - 1) + 4), str(round((8 * (row - 1) + 4) * MOUSE_Y_SCALE[self.machine]))

    def click(self, column, row):
        x, y = self.cell_position(column, row)
        xdotool(self.display, "mousemove", "--window", self.window, x, y)
        time.sleep(0.2)
        xdotool(self.display, "mousedown", "1")
        # Long enough that DOSBox, however starved by other work, shows the press to a poll of
        # the program before the release.
        time.sleep(0.3)
        xdotool(self.display, "mouseup", "1")

    def new_snapshots(self):
        """The snapshots written since the last call, whole ones only (DOSBox may yet be writing)."""
        names = sorted(n for n in os.listdir(self.drive) if n.startswith("SNAP") and n.endswith(".BIN"))
        fresh = [n for n in names if n not in self.seen and os.path.getsize(os.path.join(self.drive, n)) == SNAP_BYTES]
        self.seen.update(fresh)
        return fresh

    def snapshot(self, timeout=3.0):
        """A snapshot taken now, or None when the program does not answer in time."""
        self.new_snapshots()
        self.key("F9")
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            fresh = self.new_snapshots()
            if fresh:
                with open(os.path.join(self.drive, fresh[-1]), "rb") as f:
                    return Snapshot(f.read())
            time.sleep(0.03)
        return None

    def until_cells(self, want, seconds=STEP_SECONDS, unchanged=None, again=None):
        """Snapshots until one shows the cells; the last one either way. A click that DOSBox
        loses (one in some dozens, while the window's pointer has just moved) leaves the screen
        as it was, the pointer aside: `again` repeats it once the screen has stayed so a while."""
        began = time.monotonic()
        deadline = began + seconds
        last = None
        repeats = 0
        while time.monotonic() < deadline and self.process.poll() is None:
            shot = self.snapshot()
            if shot is not None:
                last = shot
                if shot.cells == want:
                    return True, shot
                if (again and unchanged is not None and repeats < 3 and time.monotonic() - began > 3 * (repeats + 1)
                        and differing_cells(shot.cells, unchanged) <= 2):
                    print("# %s: the screen stayed as it was after a click: clicking again" % self.name)
                    again()
                    repeats += 1
            time.sleep(0.05)
        return False, last

    def end(self, seconds=30):
        try:
            self.process.wait(seconds)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            return False
        return True


def scenario_lines(scenario, *arguments):
    return subprocess.run([scenario, *arguments], check=True, capture_output=True, text=True).stdout.splitlines()


def expected_steps(scenario, variant, adapter, ticks):
    lines = scenario_lines(scenario, "cells", variant, adapter, str(ticks))
    _, cx, dx = lines[0].split("|")
    steps = []
    for line in lines[1:]:
        name, screen, cells, dac = line.split("|")
        steps.append((name, screen, bytes.fromhex(cells), bytes.fromhex(dac)))
    return (int(cx), int(dx)), steps


def send_inputs(run, inputs):
    for word in inputs.split():
        if word.startswith("click:"):
            column, row = word[6:].split(",")
            run.click(int(column), int(row))
        else:
            run.key(word)
        time.sleep(0.05)


def screenshot(run, folder, name):
    dump = os.path.join(run.folder, "screen.xwd")
    subprocess.run(["xwd", "-silent", "-id", run.window, "-out", dump], env=dict(os.environ, DISPLAY=run.display),
                   check=True)
    converter = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e", "xwd_to_png.py")
    subprocess.run([sys.executable, converter, dump, os.path.join(folder, name + ".png")], check=True)


def whole_run(run, scenario, variant, adapter, tune_run, screenshots=None):
    """Walks the steps; answers the first snapshot (for the time it holds)."""
    label = "%s, %s" % (run.name, variant)
    if not check("%s: DOSBox's window comes up" % label, run.window_up("DOSBOX")):
        return
    if tune_run:
        xdotool(run.display, "key", "F14")  # the wave capture, from before the program's start
        time.sleep(0.2)
    run.key("space")  # past the pause
    if not check("%s: DOSBox's window names NUMORA" % label, run.window_up("NUMORA")):
        return
    steps = [line.split("|") for line in scenario_lines(scenario, "steps", variant)]
    if tune_run:
        time.sleep(1.5)  # a snapshot holds the program up for a moment: none in the tune's opening
    first = None
    deadline = time.monotonic() + STEP_SECONDS
    while first is None and time.monotonic() < deadline:
        shot = run.snapshot()
        if shot is not None and shot.time_ticks != 0:
            first = shot
    if not check("%s: SNAP answers and DOS's time of day was read" % label, first is not None):
        return
    entry = "VCPI" if run.ems else "its own switch"
    check("%s: entered protected mode through %s (BIOS calls in %s mode)" % (label, entry, "V86" if run.ems else "real"),
          first.v86 == run.ems)
    (cx, dx), expected = expected_steps(scenario, variant, adapter, first.time_ticks)
    check("%s: DOS's time of day at tick %d is the stand-in's (CX %04x DX %04x)" % (
        label, first.time_ticks, first.time_cx, first.time_dx), (first.time_cx, first.time_dx) == (cx, dx),
        "the stand-in: CX %04x DX %04x" % (cx, dx))
    before, clicks = None, None
    for (name, _, screen, *_, inputs), (_, _, cells, dac) in zip(steps, expected):
        if screen == "farewell":
            # SNAP NOW, after the program's end: the farewell as DOS is left with it.
            ended = run.end()
            check("%s: DOSBox ends after the run" % label, ended)
            last = os.path.join(run.drive, "SNAP9999.BIN")
            shot = Snapshot(open(last, "rb").read()) if os.path.exists(last) else None
            check("%s: farewell cell for cell" % label, shot is not None and shot.cells == cells,
                  cell_difference(shot.cells, cells) if shot else "no snapshot")
            # SNAP NOW started after the program: its "now" against the resident's "then".
            if run.owns_7000:
                check("%s: the 512 bytes the parent owns at 7000:0000 unchanged" % label,
                      shot is not None and shot.owned_intact)
            check("%s: interrupts 1Bh and 23h given back" % label,
                  shot is not None and shot.vectors_now == first.vectors_then and
                  first.vectors_now != first.vectors_then,
                  "before %s, during %s, after %s" % (first.vectors_then.hex(), first.vectors_now.hex(),
                                                      shot.vectors_now.hex() if shot else "?"))
            break
        ok, shot = run.until_cells(cells, unchanged=before, again=clicks)
        if not check("%s: %s (%s screen) cell for cell" % (label, name, screen), ok,
                     cell_difference(shot.cells, cells) if shot else "no snapshot"):
            return
        if screenshots:
            screenshot(run, screenshots, name.replace(" ", "-"))
        if tune_run and name == "splash":
            # The tune plays: its key tests come between notes, and the slice is kept.
            time.sleep(1.0)
            a = run.snapshot()
            time.sleep(0.5)
            b = run.snapshot()
            check("%s: no time slice given back while the tune plays" % label,
                  a is not None and b is not None and a.releases == b.releases,
                  "releases: %s, %s" % (a and a.releases, b and b.releases))
        if tune_run and name == "menu":
            check("%s: the DAC at the fade's end is the stand-in's" % label, shot.dac == dac,
                  "DOSBox: %s\nstand-in: %s" % (shot.dac.hex(), dac.hex()))
            time.sleep(0.5)
            later = run.snapshot()
            check("%s: the time slice given back while the menu waits" % label,
                  later is not None and later.releases > shot.releases + 10,
                  "releases: %d, then %s" % (shot.releases, later and later.releases))
            if later is not None:
                print("# %s: %d time slices given back in %.1f s of the menu" % (
                    label, later.releases - shot.releases, (later.ticks_now - shot.ticks_now) / 18.2065))
        if name == "picks":
            rows = [bytes(shot.cells[r * 160:(r + 1) * 160:2]).decode("cp437") for r in range(25)]
            found = [m.group(1).split() for row in rows for m in [re.search(r"│ +((?:\d+ +){5}\d+) +│", row)] if m]
            picks = found[0] if found else ["?"]
            print("# %s: picks %s at DOS's %02d:%02d:%02d.%02d" % (label, " ".join(picks), first.time_cx >> 8,
                  first.time_cx & 255, first.time_dx >> 8, first.time_dx & 255))
        # The screen is drawn before the program looks for input, and the mouse driver's press
        # counts are read afresh when it starts to: a click must wait for that.
        time.sleep(SETTLE_SECONDS)
        send_inputs(run, inputs)
        before = cells
        clicks = (lambda words=inputs: send_inputs(run, words)) if inputs.startswith("click:") else None
    check("%s: NUMORA.EXE exits with status 0" % label, os.path.exists(os.path.join(run.drive, "STATUS.TXT")))
    if tune_run:
        captures = [os.path.join(run.folder, "captures", n) for n in os.listdir(os.path.join(run.folder, "captures"))]
        log = [(int(at) / 1e6, float(hertz)) for at, hertz in
               (line.split() for line in scenario_lines(scenario, "tones", "200"))]
        ok, lines = tune_check.compare(captures[0], log) if captures else (False, ["no wave capture"])
        check("%s: the tune's notes, 0.2 %% in frequency and 2 ms in their starts" % label, ok, "\n".join(lines))
        print("# " + lines[-1])
    return first


def refusal(run, lines):
    """A refusal: the lines (patterns) once each, a status other than 0, and DOS usable after."""
    if not check("%s: DOSBox's window comes up" % run.name, run.window_up("DOSBOX")):
        return
    run.key("space")
    check("%s: DOSBox ends" % run.name, run.end())
    last = os.path.join(run.drive, "SNAP9999.BIN")
    shot = Snapshot(open(last, "rb").read()) if os.path.exists(last) else None
    rows = [bytes(shot.cells[r * 160:(r + 1) * 160:2]).decode("cp437").rstrip() for r in range(25)] if shot else []
    found = [sum(1 for row in rows if re.fullmatch(line, row)) for line in lines]
    check("%s: the refusal says why and what to do" % run.name, found == [1] * len(lines), "\n".join(rows))
    print("# %s: %s" % (run.name, " / ".join(row for row in rows if row.startswith("Numora") or
                                               any(re.fullmatch(line, row) for line in lines))))
    check("%s: and ends with a status other than 0, DOS going on after it" % run.name,
          shot is not None and not os.path.exists(os.path.join(run.drive, "STATUS.TXT")))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--scenario", required=True)
    parser.add_argument("--snap", required=True)
    parser.add_argument("--only", help="one run by its name, while working on the test")
    parser.add_argument("--keep", action="store_true", help="keep DOSBox's folders")
    parser.add_argument("--screenshots", help="a folder for the keyboard run's screens as DOSBox shows them")
    args = parser.parse_args()
    for tool, package in (("dosbox", "dosbox"), ("Xvfb", "xvfb"), ("xdotool", "xdotool"), ("nasm", "nasm")):
        if shutil.which(tool) is None:
            skip("no %s (Debian package %s)" % (tool, package))
    if not os.path.exists(FAKETIME_LIBRARIES[0]):
        skip("no libfaketime (Debian package libfaketime)")
    if not os.path.exists(args.exe):
        skip("no %s: make dos builds it" % args.exe)
    began = time.monotonic()
    work = tempfile.mkdtemp(prefix="numora-dosbox.")
    xvfb = None
    try:
        snap = os.path.join(work, "SNAP.COM")
        subprocess.run(["nasm", "-f", "bin", "-o", snap, args.snap], check=True)
        xvfb, display = start_display()
        # The pointer away from where the window opens: a keyboard run leaves the mouse alone.
        xdotool(display, "mousemove", "1000", "700")
        # The keyboard run's parent owns the memory around 7000:0000; the CGA run starts in 40 columns.
        runs = [("vga-keys", "vgaonly", "keys", "vga", True, ("SNAP.COM OWN",)),
                ("vga-mouse", "vgaonly", "mouse", "vga", False, ("SNAP.COM",)),
                ("ega", "ega", "mixed", "ega", False, ("SNAP.COM",)),
                ("cga", "cga", "mixed", "cga", False, ("SNAP.COM FORTY", "SNAP.COM")),
                ("hercules", "hercules", "mixed", "hercules", False, ("SNAP.COM",))]
        for name, machine, variant, adapter, tune, before in runs:
            if args.only and args.only != name:
                continue
            run = DosboxRun(work, display, machine, name, args.exe, snap, before=before)
            try:
                whole_run(run, args.scenario, variant, adapter, tune, args.screenshots if tune else None)
            finally:
                if run.process.poll() is None:
                    run.process.kill()
                    run.process.wait()
                run.log.close()
            xdotool(display, "mousemove", "1000", "700")
        refusals = [("too-little-memory", ("SNAP.COM HIGH",), [
                        r"Numora needs \d+ KB of free memory and found \d+ KB: unload resident programs\."]),
                    ("dos-3.2", ("ver set 3 20",), [
                        r"Numora needs DOS 3\.3 or later: start the PC with a newer DOS\."])]
        for name, before, lines in refusals:
            if args.only and args.only != name:
                continue
            run = DosboxRun(work, display, "vgaonly", name, args.exe, snap, before=before)
            try:
                refusal(run, lines)
            finally:
                if run.process.poll() is None:
                    run.process.kill()
                    run.process.wait()
                run.log.close()
        print("# %.1f s in all" % (time.monotonic() - began))
    finally:
        if xvfb is not None:
            xvfb.terminate()
            xvfb.wait()
        if failures == 0 and not args.keep:
            shutil.rmtree(work)
        else:
            print("# DOSBox's folders kept in " + work)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
