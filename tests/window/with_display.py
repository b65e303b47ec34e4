"""Runs a command on an X server of its own; its exit status is the command's."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from support.xvfb import Xvfb  # noqa: E402

with Xvfb() as xvfb:
    sys.exit(subprocess.run(sys.argv[1:], env=xvfb.env, timeout=120).returncode)
