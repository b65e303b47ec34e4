"""The command line of a driver of named end-to-end cases: `--<option> VALUE ... CASE`."""

import argparse
import os
import shutil
import sys
import tempfile

from support.check import Failure


def run_case_main(cases, paths, values=(), needs=("tmux",), prefix="kukka-e2e-"):
    """Runs one case in a scratch folder; exit status 0 when it passes. `paths` names the
    option (or options) whose value is a path, made absolute; `values`, options taken as given."""
    paths = (paths,) if isinstance(paths, str) else tuple(paths)
    parser = argparse.ArgumentParser()
    for name in paths + tuple(values):
        parser.add_argument("--" + name, required=True)
    parser.add_argument("case", choices=sorted(cases))
    args = parser.parse_args()
    for name in paths:
        key = name.replace("-", "_")
        setattr(args, key, os.path.abspath(getattr(args, key)))
    for tool in needs:
        if shutil.which(tool) is None:
            print("%s is not installed (scripts/deps installs it)" % tool, file=sys.stderr)
            return 1
    folder = tempfile.mkdtemp(prefix=prefix)
    try:
        cases[args.case](args, folder)
    except Failure as failure:
        print("FAILED %s: %s" % (args.case, failure), file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    print("passed", args.case)
    return 0
