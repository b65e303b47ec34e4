"""The terminal frontend in real terminal emulators under Xvfb, each on a display of its own and all at
once: how close each comes to the headless frames, and the program's CPU for drawing the menu again.
The work is the emulator tests' own (tests/emulator), run with --cpu."""

import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
E2E = os.path.join(os.path.dirname(HERE), "tests", "emulator", "emulator_e2e.py")
CASES = ["xterm_truecolour", "xterm_256", "xterm_sixel", "xterm_sixel_16", "xterm_vt340", "kitty", "mlterm",
         "xterm_truecolour_120x40"]


def numpy_python():
    """This interpreter when it has numpy, else Debian's, for which python3-numpy is installed."""
    try:
        import numpy  # noqa: F401
        return sys.executable
    except ImportError:
        return "/usr/bin/python3"


def collect(build, picture_folder):
    """{case: figures}; a case that could not run gives its message instead."""
    work = tempfile.mkdtemp(prefix="kukka-emulator-bench-")
    references = os.path.join(work, "references")
    subprocess.run([os.path.join(build, "tools", "screen_references"), picture_folder, references], check=True,
                   timeout=120)
    program = os.path.join(build, "kukkaviisari")
    runs = {}
    for case in CASES:
        out = os.path.join(work, case + ".json")
        runs[case] = (out, subprocess.Popen([numpy_python(), E2E, "--program", program, "--references", references,
                                             "--cpu", "--every-goal", "--json", out, case],
                                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True))
    figures = {}
    for case, (out, proc) in runs.items():
        _, err = proc.communicate(timeout=600)
        if os.path.exists(out):
            with open(out) as f:
                figures[case] = json.load(f)
        else:
            figures[case] = {"error": err.strip().splitlines()[-1] if err.strip() else "no figures"}
    subprocess.run(["rm", "-rf", work])
    return figures
