"""Ctrl+F5 as a table of the user's situations: a writable current folder keeps the snapshot;
the data folder of an install, or a folder the user cannot write, sends it to the pictures
folder of the user-dirs setting, else ~/Pictures, else home. Each time the PNG is the frame
the window shows, and the title names its whole path."""

import os
import re
import subprocess
from collections import namedtuple

from support import window as h
from support.images import read_png
from support.wait import wait_until
from support.window_screens import shows_menu, shows_report, write_test_picture

NOBODY = 65534
SNAPSHOT = re.compile(r"kukkaviisari-\d{8}-\d{6}(-\d+)?\.png")

# where: "cwd" a folder of the user's, "data" the install's sample folder, "readonly" a folder
# the user cannot write. setting: user-dirs names ~/Kuvat. pictures: ~/Pictures exists.
# lands: "cwd", "Kuvat", "Pictures" or "home".
Case = namedtuple("Case", "name where setting pictures lands")
CASES = [
    Case("writable_cwd", "cwd", True, True, "cwd"),
    Case("install_data_folder", "data", False, True, "Pictures"),
    Case("read_only_with_setting", "readonly", True, True, "Kuvat"),
    Case("read_only_without_setting", "readonly", False, True, "Pictures"),
    Case("read_only_no_pictures_folder", "readonly", False, False, "home"),
]


# The menu's input cell (column 18, row 23, from 0), where the cursor blinks.
INPUT_CURSOR_CELL = (17, 22)


def differing_cells(a, b):
    """The 8x16 cells of the 640x480 screen where two images differ."""
    return {(i // 3 % 640 // 8, i // 3 // 640 // 16) for i in range(0, len(a.rgb), 3) if a.rgb[i:i + 3] != b.rgb[i:i + 3]}


def snapshots(folder):
    return sorted(n for n in os.listdir(folder) if SNAPSHOT.fullmatch(n)) if os.path.isdir(folder) else []


def open_folder(path):
    os.makedirs(path, exist_ok=True)
    os.chmod(path, 0o777)
    return path


def install(s):
    prefix = os.path.join(s.dir, "prefix")
    env = dict(os.environ)
    env.pop("DESTDIR", None)
    done = subprocess.run(["cmake", "--install", os.path.dirname(s.program_path), "--prefix", prefix], env=env,
                          capture_output=True, text=True, timeout=120)
    h.check(done.returncode == 0, "cmake --install failed:\n" + done.stdout + done.stderr)
    return prefix


def run_case(s, case, built, prefix):
    base = open_folder(os.path.join(s.dir, case.name))
    home = open_folder(os.path.join(base, "home"))
    places = {"cwd": os.path.join(base, "kuvat"), "Kuvat": os.path.join(home, "Kuvat"),
              "Pictures": os.path.join(home, "Pictures"), "home": home}
    if case.setting:
        open_folder(places["Kuvat"])
        open_folder(os.path.join(home, ".config"))
        with open(os.path.join(home, ".config", "user-dirs.dirs"), "w") as f:
            f.write('XDG_DESKTOP_DIR="$HOME/Desktop"\nXDG_PICTURES_DIR="$HOME/Kuvat"\n')
    if case.pictures:
        open_folder(places["Pictures"])
    wrapper = ()
    s.program_path = built
    if case.where == "data":
        # As root, who could write there: the package's files still take nothing.
        s.program_path = os.path.join(prefix, "bin", "kukkaviisari")
        s.work = os.path.join(prefix, "share", "kukkaviisari")
    else:
        s.work = open_folder(places["cwd"])
        write_test_picture(s.work)
        if case.where == "readonly":
            os.chmod(s.work, 0o555)
            # Root writes anywhere: the folder is read-only to the user the program runs as.
            if os.getuid() == 0:
                wrapper = ("setpriv", "--reuid=%d" % NOBODY, "--regid=%d" % NOBODY, "--clear-groups")
    env = {"HOME": home, "XDG_CONFIG_HOME": ""}
    before = {where: snapshots(path) for where, path in places.items()}
    data_before = sorted(os.listdir(s.work))

    s.start_program(env=env, wrapper=wrapper)
    wait_until(f"{case.name}: the report", s.showing(shows_report), s)
    s.key("Return")
    wait_until(f"{case.name}: the picture",
               s.showing(lambda img: not shows_report(img) and len(set(img.rgb[::997])) > 8), s)
    s.key("shift")  # a lone Shift ends the hold
    # At the menu the window shows the 640x480 screen one to one: the snapshot is that frame.
    shot = wait_until(f"{case.name}: the menu", s.showing(shows_menu), s)
    s.key("ctrl+F5")
    target = s.work if case.lands == "cwd" else places[case.lands]
    wait_until(f"{case.name}: a snapshot in {target}", lambda: snapshots(target) != before.get(case.lands, []),
               lambda: "the folders hold %s" % {where: snapshots(path) for where, path in places.items()})
    new = [n for n in snapshots(target) if n not in before.get(case.lands, [])]
    h.check(len(new) == 1, f"{case.name}: new snapshots {new}")
    path = os.path.join(target, new[0])
    wait_until(f"{case.name}: the title naming {path}", lambda: path in s.title(), s)
    snap = read_png(path)
    h.check((snap.width, snap.height) == (640, 480), f"{case.name}: the snapshot is {snap.width}x{snap.height}")
    h.check(differing_cells(snap, shot) <= {INPUT_CURSOR_CELL},
            f"{case.name}: the snapshot is not the frame the window shows: cells {differing_cells(snap, shot)}")
    for where, folder in places.items():
        if folder != target:
            h.check(snapshots(folder) == before[where], f"{case.name}: a snapshot in {folder} too")
    if target != s.work:
        h.check(sorted(os.listdir(s.work)) == data_before, f"{case.name}: {s.work} now holds {os.listdir(s.work)}")
    with s.x11() as x:
        x.press_close_button(s.wid)
    h.check(s.wait_exit(f"{case.name}: after the close button") == 0, "closing did not end with 0")
    if case.where == "readonly":
        os.chmod(s.work, 0o755)


def body(s):
    # Others than root go through the session's folder: the read-only cases run as nobody.
    os.chmod(s.dir, 0o755)
    built = s.program_path
    prefix = install(s)
    for case in CASES:
        run_case(s, case, built, prefix)


h.main("snapshot_folders", body)
