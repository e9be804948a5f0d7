"""An Xvfb display of its own for a DOSBox: Xvfb picks a free number and tells it (-displayfd)."""
import os
import subprocess


def start_display():
    """(the Xvfb process, its DISPLAY value); terminate and wait for the process when done."""
    reader, writer = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(writer), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                            pass_fds=(writer,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(writer)
    display = ":" + os.read(reader, 16).decode().strip()
    os.close(reader)
    return xvfb, display
