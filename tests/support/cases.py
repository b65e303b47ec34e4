"""The command line of a driver of named end-to-end cases: `--<binary option> PATH CASE`."""

import argparse
import os
import shutil
import sys
import tempfile

from support.check import Failure


def run_case_main(cases, binary_option, needs=("tmux",)):
    """Runs one case in a scratch folder; exit status 0 when it passes."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--" + binary_option, required=True)
    parser.add_argument("case", choices=sorted(cases))
    args = parser.parse_args()
    setattr(args, binary_option, os.path.abspath(getattr(args, binary_option)))
    for tool in needs:
        if shutil.which(tool) is None:
            print("%s is not installed (scripts/deps installs it)" % tool, file=sys.stderr)
            return 1
    folder = tempfile.mkdtemp(prefix="kukka-e2e-")
    try:
        cases[args.case](args, folder)
    except Failure as failure:
        print("FAILED %s: %s" % (args.case, failure), file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    print("passed", args.case)
    return 0
