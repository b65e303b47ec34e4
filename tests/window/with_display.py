"""Runs a command on an X server of its own; its exit status is the command's."""

import subprocess
import sys

from support.xvfb import Xvfb

with Xvfb() as xvfb:
    sys.exit(subprocess.run(sys.argv[1:], env=xvfb.env, timeout=120).returncode)
