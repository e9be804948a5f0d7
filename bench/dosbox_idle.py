#!/usr/bin/env python3
"""Host CPU of DOSBox while NUMORA.EXE waits at its menu, side by side with a small program that
waits for a key with HLT between its polls (hlt_wait.asm), at cycles=auto and cycles=max.

Each program runs in a DOSBox of its own on an Xvfb display; NUMORA is sent Space to end the tune,
and each DOSBox's CPU time (user + system, /proc) is taken over the same span once it waits.

  dosbox_idle.py NUMORA.EXE
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "dos"))
from virtual_display import start_display  # noqa: E402

SETTLE_SECONDS = 4
MEASURE_SECONDS = 10


def cpu_seconds(pid):
    fields = open("/proc/%d/stat" % pid).read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def idle_share(work, display, exe, cycles):
    name = os.path.basename(exe)
    folder = tempfile.mkdtemp(dir=work)
    shutil.copy(exe, folder)
    config = os.path.join(folder, "dosbox.conf")
    with open(config, "w") as f:
        f.write("[sdl]\nautolock=false\n[cpu]\ncycles=%s\n[mixer]\nnosound=true\n" % cycles)
        f.write("[autoexec]\nmount c %s\nc:\n%s\nexit\n" % (folder, name))
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", HOME=folder)
    dosbox = subprocess.Popen(["dosbox", "-conf", config], env=env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, cwd=folder)
    try:
        deadline = time.monotonic() + 30
        window = None
        while window is None and time.monotonic() < deadline:
            found = subprocess.run(["xdotool", "search", "--name", "Program: +" + name.split(".")[0]],
                                   env=env, capture_output=True, text=True).stdout.split()
            window = found[0] if found else None
            time.sleep(0.1)
        if window is None:
            return None
        if name.upper().startswith("NUMORA"):
            time.sleep(1)
            subprocess.run(["xdotool", "windowfocus", "--sync", window], env=env)
            subprocess.run(["xdotool", "key", "space"], env=env)  # past the tune, to the menu
        time.sleep(SETTLE_SECONDS)
        before, began = cpu_seconds(dosbox.pid), time.monotonic()
        time.sleep(MEASURE_SECONDS)
        return 100 * (cpu_seconds(dosbox.pid) - before) / (time.monotonic() - began)
    finally:
        dosbox.kill()
        dosbox.wait()


def main():
    exe = sys.argv[1]
    for tool in ("dosbox", "Xvfb", "xdotool", "nasm"):
        if shutil.which(tool) is None or not os.path.exists(exe):
            print("DOSBox idle: no %s" % (tool if shutil.which(tool) is None else exe))
            return 0
    work = tempfile.mkdtemp(prefix="numora-dosbox-idle.")
    xvfb, display = start_display()
    try:
        peer = os.path.join(work, "HLTWAIT.COM")
        subprocess.run(["nasm", "-f", "bin", "-o", peer,
                        os.path.join(os.path.dirname(os.path.abspath(__file__)), "hlt_wait.asm")], check=True)
        for cycles in ("auto", "max"):
            numora = idle_share(work, display, exe, cycles)
            hlt = idle_share(work, display, peer, cycles)
            if numora is None or hlt is None:
                print("DOSBox idle, cycles=%s: a window did not come up" % cycles)
                continue
            print("DOSBox idle, cycles=%s: NUMORA.EXE at its menu %.1f %% of a core, a HLT wait %.1f %% (%.2fx)" % (
                cycles, numora, hlt, numora / hlt if hlt > 0 else float("inf")))
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work)
    return 0


if __name__ == "__main__":
    sys.exit(main())
