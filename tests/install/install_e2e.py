#!/usr/bin/env python3
"""The installed program as a user and the platform's tools see it: `cmake --install` to a
scratch prefix, then the installed files, the program run from other folders (tmux, Xvfb),
the desktop entry, metadata and manual page through their validators, and the Debian package.

Usage: install_e2e.py --build DIR --source DIR --app-id ID --version V CASE
Every case installs into a scratch folder of its own and removes it at the end."""
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
from support.cases import run_case_main
from support.check import Failure
from support.images import read_png
from support.catalogue import catalogue, report
from support.wait import wait_until

ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


def expect(condition, message):
    if not condition:
        raise Failure(message)


def run(argv, **kwargs):
    kwargs.setdefault("timeout", 120)
    kwargs.setdefault("text", True)
    return subprocess.run(argv, capture_output=True, **kwargs)


def install(args, prefix, destdir=None):
    env = dict(os.environ)
    env.pop("DESTDIR", None)
    if destdir:
        env["DESTDIR"] = destdir
    done = run(["cmake", "--install", args.build, "--prefix", prefix], env=env)
    expect(done.returncode == 0, "cmake --install failed:\n" + done.stdout + done.stderr)


def expected_files(args, package=None, packaged=False):
    """What an install lays down under its prefix; with a package name, that package's part;
    `packaged`: with what only the packages hold."""
    icons = ["share/icons/hicolor/%dx%d/apps/kukkaviisari.png" % (n, n) for n in ICON_SIZES]
    parts = {
        "kukkaviisari": [
            "bin/kukkaviisari",
            "share/doc/kukkaviisari/changelog.gz",
            "share/doc/kukkaviisari/copyright",
            "share/kukkaviisari/HIPPI.BMP",
            "share/man/man6/kukkaviisari.6.gz",
        ],
        "kukkaviisari-window": [
            "lib/kukkaviisari/kukkaviisari-window.so",
            "share/applications/%s.desktop" % args.app_id,
            "share/doc/kukkaviisari-window/changelog.gz",
            "share/doc/kukkaviisari-window/copyright",
            "share/metainfo/%s.metainfo.xml" % args.app_id,
        ] + icons,
    }
    if packaged or package:
        parts["kukkaviisari-window"].append("share/lintian/overrides/kukkaviisari-window")
    return sorted(parts[package] if package else parts["kukkaviisari"] + parts["kukkaviisari-window"])


def files_under(root):
    found = []
    for folder, _, names in os.walk(root):
        found += [os.path.relpath(os.path.join(folder, n), root) for n in names]
    return sorted(found)


def desktop_entry(path):
    """Key=value lines of the [Desktop Entry] group."""
    entry = {}
    for line in open(path, encoding="utf-8").read().splitlines():
        if "=" in line and not line.startswith("#"):
            key, value = line.split("=", 1)
            entry[key] = value
    return entry


def desktop_string(value):
    """Undoes the escapes of a desktop entry string value."""
    return re.sub(r"\\(.)", lambda m: {"s": " ", "n": "\n", "t": "\t", "r": "\r"}.get(m.group(1), m.group(1)),
                  value)


def exec_words(value):
    """The words of an Exec value, after its string escapes and quoting rules."""
    text, words, word, quoted, i = desktop_string(value), [], None, False, 0
    while i < len(text):
        c = text[i]
        if quoted:
            if c == "\\" and i + 1 < len(text):
                word += text[i + 1]
                i += 1
            elif c == '"':
                quoted = False
            else:
                word += c
        elif c == '"':
            quoted, word = True, word or ""
        elif c == " ":
            if word is not None:
                words.append(word)
            word = None
        else:
            word = (word or "") + c
        i += 1
    if word is not None:
        words.append(word)
    return [w.replace("%%", "%") for w in words]


# ---------------------------------------------------------------- cases

def case_layout(args, scratch):
    """Every file in its place, the desktop entry and --help naming a prefix that needs quoting."""
    prefix = os.path.join(scratch, "it's a $prefix")
    install(args, prefix)
    got = files_under(prefix)
    expect(got == expected_files(args), "installed files:\n  %s" % "\n  ".join(got))
    expect(os.access(os.path.join(prefix, "bin/kukkaviisari"), os.X_OK), "the program is not executable")
    mode = os.stat(os.path.join(prefix, "lib/kukkaviisari/kukkaviisari-window.so")).st_mode & 0o777
    expect(mode == 0o644, "the window module's mode is %o" % mode)
    sample = open(os.path.join(prefix, "share/kukkaviisari/HIPPI.BMP"), "rb").read()
    expect(sample == open(os.path.join(args.source, "assets/HIPPI.BMP"), "rb").read(),
           "the installed sample picture is not the project's")
    # Each icon is the sample picture's: only its colours as the program shows them, and many of them.
    shown = {tuple((c >> 2 << 2) | (c >> 6) for c in (sample[54 + 4 * i + 2], sample[54 + 4 * i + 1], sample[54 + 4 * i]))
             for i in range(256)}
    for n in ICON_SIZES:
        path = os.path.join(prefix, "share/icons/hicolor/%dx%d/apps/kukkaviisari.png" % (n, n))
        icon = read_png(path)
        expect((icon.width, icon.height) == (n, n), "the %d icon is %dx%d" % (n, icon.width, icon.height))
        colours = {icon.pixel(x, y) for y in range(n) for x in range(n)}
        expect(colours <= shown, "the %d icon has colours the sample picture has not: %r" % (n, sorted(colours - shown)[:5]))
        expect(len(colours) >= min(n, 32), "the %d icon has only %d colours" % (n, len(colours)))

    entry_path = os.path.join(prefix, "share/applications/%s.desktop" % args.app_id)
    entry = desktop_entry(entry_path)
    words = exec_words(entry["Exec"])
    expect(words == [os.path.join(prefix, "bin/kukkaviisari"), "--window"], "Exec reads as %r" % words)
    expect(desktop_string(entry["Path"]) == os.path.join(prefix, "share/kukkaviisari"), "Path=%s" % entry["Path"])
    valid = run(["desktop-file-validate", entry_path])
    expect(valid.returncode == 0 and not valid.stdout.strip(), "desktop-file-validate:\n" + valid.stdout)

    # --help from another folder names the sample picture and a command that plays it.
    elsewhere = os.path.join(scratch, "elsewhere")
    os.mkdir(elsewhere)
    shown = run([os.path.join(prefix, "bin/kukkaviisari"), "--help"], cwd=elsewhere, stdin=subprocess.DEVNULL)
    expect(shown.returncode == 0, "--help exit code %d" % shown.returncode)
    lines = [l for l in shown.stdout.splitlines() if l.startswith("The sample picture is ")]
    expect(len(lines) == 1, "--help has no one line on the sample picture:\n" + shown.stdout)
    line = lines[0]
    picture = os.path.join(prefix, "share/kukkaviisari/HIPPI.BMP")
    expect(line.startswith("The sample picture is %s; to play with it: " % picture), "the line reads %r" % line)
    command = line.split("; to play with it: ", 1)[1]
    # Pasted into a shell, the command goes there and starts the installed program.
    played = run(["sh", "-c", command + " --version && pwd"], cwd=elsewhere)
    expect(played.stdout.splitlines() == ["kukkaviisari " + args.version, os.path.join(prefix, "share/kukkaviisari")],
           "the command %r gave %r %r" % (command, played.stdout, played.stderr))
    expect(os.listdir(elsewhere) == [], "--help wrote into the folder it ran in")


def case_validate(args, scratch):
    """The platform's validators accept the desktop entry, the metadata and the manual page."""
    prefix = os.path.join(scratch, "prefix")
    install(args, prefix)
    entry = run(["desktop-file-validate", os.path.join(prefix, "share/applications/%s.desktop" % args.app_id)])
    expect(entry.returncode == 0 and not entry.stdout.strip(), "desktop-file-validate:\n" + entry.stdout)

    metainfo = os.path.join(prefix, "share/metainfo/%s.metainfo.xml" % args.app_id)
    checked = run(["appstreamcli", "validate", "--no-net", "--no-color", metainfo])
    report = checked.stdout + checked.stderr
    expect(checked.returncode == 0, "appstreamcli validate:\n" + report)
    expect(not re.search(r"^[EW]: ", report, re.M), "appstreamcli has errors or warnings:\n" + report)
    # The tree as a whole: the metadata's launchable is the installed desktop entry.
    tree = run(["appstreamcli", "validate-tree", "--no-net", "--no-color", prefix])
    report = tree.stdout + tree.stderr
    expect(tree.returncode == 0 and not re.search(r"^\s*[EW]: ", report, re.M), "appstreamcli validate-tree:\n" + report)
    text = open(metainfo, encoding="utf-8").read()
    expect('<release version="%s"' % args.version in text, "the metadata's release is not %s" % args.version)
    expect(re.search(r"<image>https://[^<]+/menu\.png</image>", text), "no screenshot in the metadata")

    page = os.path.join(prefix, "share/man/man6/kukkaviisari.6.gz")
    env = dict(os.environ, MANWIDTH="80", MANPAGER="cat", PAGER="cat", LANG="C.UTF-8")
    shown = run(["man", "--warnings", "-l", page], env=env)
    expect(shown.returncode == 0 and not shown.stderr.strip(), "man --warnings:\n" + shown.stderr)
    for heading in ("NAME", "SYNOPSIS", "OPTIONS", "LANGUAGE", "KEYS", "EXIT STATUS", "FILES"):
        expect(re.search(r"^%s$" % heading, shown.stdout, re.M), "the manual page has no %s" % heading)
    # man joins a page's lines, so a message is looked for with its blanks as any white space.
    for language in ("fi", "en"):
        picture = catalogue(language)["picture"]
        for message in (picture["notFound"], picture["notBitmap"], picture["not256Colours"]):
            pattern = r"\s+".join(re.escape(word) for word in message.split())
            expect(re.search(pattern, shown.stdout), "the manual page lacks the message %r" % message)
    expect("--language" in shown.stdout, "the manual page does not name --language")

    # Both languages where the desktop and software centres show the program; no word that
    # it speaks Finnish alone.
    desktop = open(os.path.join(prefix, "share/applications/%s.desktop" % args.app_id), encoding="utf-8").read()
    for key in ("Name", "Name[fi]", "Comment", "Comment[fi]", "GenericName", "GenericName[fi]"):
        expect(re.search(r"^%s=\S" % re.escape(key), desktop, re.M), "the desktop entry has no %s" % key)
    for tag in ("summary", "p", "caption"):
        expect(re.search(r"<%s>" % tag, text) and re.search(r'<%s xml:lang="fi">' % tag, text),
               "the metadata has no %s in both languages" % tag)
    expect(re.search(r"<languages>\s*<lang>fi</lang>\s*<lang>en</lang>\s*</languages>", text),
           "the metadata does not name its two languages")
    for name, shown_text in (("metadata", text), ("manual page", shown.stdout)):
        expect(not re.search(r"all\s+texts\s+are\s+in\s+Finnish", shown_text, re.I),
               "the %s still says all texts are in Finnish" % name)


def case_terminal(args, scratch):
    """Started by name from other folders in a real terminal: the message without a picture,
    and the report and menu in the installed sample folder, with nothing written there."""
    from support.tmux import (Tmux, expect_menu, expect_shell_back, is_exit_line, skip_farewell, start_program,
                              through_report_to_menu)

    prefix = os.path.join(scratch, "prefix")
    install(args, prefix)
    program = os.path.join(prefix, "bin/kukkaviisari")
    empty = os.path.join(scratch, "empty")
    os.mkdir(empty)
    t = Tmux("install-empty", empty)
    try:
        start_program(t, program)
        wait_until("the end without a picture", lambda: any(is_exit_line(l) for l in t.lines()), t)
        lines = [l.rstrip() for l in t.lines()]
        at = lines.index("valmiina")
        end = next(i for i, l in enumerate(lines) if is_exit_line(l))
        expect(lines[at + 1] == catalogue()["picture"]["notFound"] and lines[end] == "rc=0", "without a picture: %r" % lines)
        # Below it, once the terminal is given back, the way to the installed sample.
        expect(os.path.join(prefix, "share/kukkaviisari") in "".join(lines[at + 2:end]),
               "no way to the sample after the message: %r" % lines)
    finally:
        t.kill()
    expect(os.listdir(empty) == [], "a run without a picture left %r" % os.listdir(empty))

    sample = os.path.join(prefix, "share/kukkaviisari")
    t = Tmux("install-sample", sample)
    try:
        start_program(t, program)
        wait_until("the picture report", lambda: report()[4] in [l.rstrip() for l in t.lines()], t)
        lines = [l.rstrip() for l in t.lines()]
        start = lines.index("valmiina") + 1
        expect(lines[start:start + 5] == report(), "report lines: %r" % lines[start:start + 5])
        through_report_to_menu(t)
        expect_menu(t)
        t.type("4")
        t.keys("Enter")
        skip_farewell(t, program)
        expect_shell_back(t, report()[4])
    finally:
        t.kill()
    expect(os.listdir(sample) == ["HIPPI.BMP"], "the sample folder now holds %r" % os.listdir(sample))


def case_moved_window(args, scratch):
    """The whole prefix moved elsewhere: the window module is found in its new place."""
    from support.window import Session
    from support.window_screens import shows_report

    first = os.path.join(scratch, "first")
    install(args, first)
    moved = os.path.join(scratch, "moved", "kukkaviisari")
    os.makedirs(os.path.dirname(moved))
    os.rename(first, moved)
    module = os.path.join(moved, "lib/kukkaviisari/kukkaviisari-window.so")

    session = Session(os.path.join(moved, "bin/kukkaviisari"), "install-moved")
    session.work = os.path.join(moved, "share/kukkaviisari")
    ok = False
    try:
        session.start_display()
        session.start_program()
        wait_until("the picture report", session.showing(shows_report), session)
        maps = open("/proc/%d/maps" % session.program.pid).read()
        expect(module in maps, "the program did not load %s" % module)
        with session.x11() as x:
            x.press_close_button(session.wid)
        expect(session.wait_exit("after the close button") == 0, "closing the window did not end with 0")
        expect(session.stdout_text() == "\n".join(report()) + "\n", "standard output: %r" % session.stdout_text())

        # Without the module the reason names its installed place.
        os.remove(module)
        failed = run([session.program_path, "--window"], cwd=session.work, env=session.env, stdin=subprocess.DEVNULL)
        expect(failed.returncode == 1 and module in failed.stderr,
               "without the module: %d %r" % (failed.returncode, failed.stderr))
        ok = True
    finally:
        session.finish(ok)


def packaged_files(deb):
    listing = run(["dpkg-deb", "-c", deb]).stdout.splitlines()
    files = {}
    for line in listing:
        fields = line.split()
        if fields and not fields[0].startswith("d"):
            files[fields[-1][len("./usr/"):]] = fields[0]
    return files


def needed_packages(elf_files):
    """The Debian packages that hold the shared libraries the given files link directly."""
    packages = set()
    for elf in elf_files:
        needed = re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", run(["readelf", "-d", elf]).stdout)
        paths = dict(re.findall(r"^\s*(\S+) => (\S+)", run(["ldd", elf]).stdout, re.M))
        for lib in needed:
            expect(lib in paths, "%s: ldd does not resolve %s" % (elf, lib))
            real = os.path.realpath(paths[lib])
            candidates = {paths[lib], real} | {p.replace("/usr/lib/", "/lib/", 1) for p in (paths[lib], real)}
            owner = None
            for path in sorted(candidates):
                found = run(["dpkg-query", "-S", path])
                if found.returncode == 0:
                    owner = found.stdout.split(":")[0]
                    break
            expect(owner, "no package holds %s" % lib)
            packages.add(owner)
    return packages


def control_files(deb):
    """The names in the package's control archive: control and md5sums, or maintainer scripts too."""
    listing = run(["dpkg-deb", "--ctrl-tarfile", deb], text=False).stdout
    names = subprocess.run(["tar", "-t"], input=listing, capture_output=True, check=True, timeout=60).stdout
    return sorted(n[2:] if n.startswith("./") else n for n in names.decode().split() if n not in ("./", "."))


def dependency_names(field):
    return {d.split()[0] for d in field.split(", ")} if field else set()


def case_package(args, scratch):
    """Two Debian packages: the program for the terminal without a graphics library among its
    dependencies, recommending the window package, which depends on it and on SDL2. Together they
    hold what the install lays down under /usr; no maintainer scripts; lintian finds no error or warning;
    installed into a scratch root, the program alone plays in a terminal and the window comes with
    the second."""
    made = run(["cpack", "--config", os.path.join(args.build, "CPackConfig.cmake"), "-B",
                os.path.join(scratch, "package")], timeout=300)
    expect(made.returncode == 0, "cpack failed:\n" + made.stdout + made.stderr)
    names = sorted(n for n in os.listdir(os.path.join(scratch, "package")) if n.endswith(".deb"))
    arch = run(["dpkg", "--print-architecture"]).stdout.strip()
    wanted = ["kukkaviisari-window_%s_%s.deb" % (args.version, arch), "kukkaviisari_%s_%s.deb" % (args.version, arch)]
    expect(names == wanted, "cpack made %r" % names)
    window_deb, main_deb = (os.path.join(scratch, "package", n) for n in names)
    debs = {"kukkaviisari": main_deb, "kukkaviisari-window": window_deb}

    stage = os.path.join(scratch, "stage")
    install(args, "/usr", destdir=stage)
    expect(files_under(os.path.join(stage, "usr")) == expected_files(args), "the staged install differs")
    unpacked = os.path.join(scratch, "unpacked")
    os.mkdir(unpacked)
    for package, deb in debs.items():
        packaged = packaged_files(deb)
        expect(sorted(packaged) == expected_files(args, package),
               "%s holds:\n  %s" % (package, "\n  ".join(sorted(packaged))))
        expect(control_files(deb) == ["control", "md5sums"], "%s has maintainer scripts: %r" % (package, control_files(deb)))
        inside = run(["dpkg-deb", "--fsys-tarfile", deb], text=False).stdout
        subprocess.run(["tar", "-x", "-C", unpacked], input=inside, check=True, timeout=60)
    expect(packaged_files(window_deb)["lib/kukkaviisari/kukkaviisari-window.so"] == "-rw-r--r--",
           "the module's mode in the package")
    entry = "share/applications/%s.desktop" % args.app_id
    expect(open(os.path.join(unpacked, "usr", entry)).read() == open(os.path.join(stage, "usr", entry)).read(),
           "the package's desktop entry differs from the installed one")
    expect("Path=/usr/share/kukkaviisari\n" in open(os.path.join(unpacked, "usr", entry)).read(),
           "the package's desktop entry does not start in /usr/share/kukkaviisari")

    field = lambda deb, name: run(["dpkg-deb", "-f", deb, name]).stdout.strip()
    for package, deb in debs.items():
        expect(field(deb, "Package") == package and field(deb, "Version") == args.version,
               "package %s version %s" % (field(deb, "Package"), field(deb, "Version")))
    main_depends = dependency_names(field(main_deb, "Depends"))
    graphics = {d for d in main_depends if re.match(r"lib(sdl|x11|xcb|wayland|gl|egl|png|pulse|asound)", d)}
    expect(not graphics, "the program's package depends on graphics or sound libraries: %s" % sorted(graphics))
    linked = needed_packages([os.path.join(unpacked, "usr/bin/kukkaviisari")])
    expect(main_depends == linked, "Depends %s, but the program links libraries of %s" % (sorted(main_depends), sorted(linked)))
    expect(field(main_deb, "Recommends") == "kukkaviisari-window", "Recommends: %r" % field(main_deb, "Recommends"))
    window_depends = field(window_deb, "Depends").split(", ")
    expect("kukkaviisari (= %s)" % args.version in window_depends, "the window's Depends: %r" % window_depends)
    linked = needed_packages([os.path.join(unpacked, "usr/lib/kukkaviisari/kukkaviisari-window.so")])
    expect(dependency_names(field(window_deb, "Depends")) == linked | {"kukkaviisari"} and "libsdl2-2.0-0" in linked,
           "the window's Depends %r, but the module links libraries of %s" % (window_depends, sorted(linked)))

    # No warning either: what lintian cannot see across the two packages is overridden, with the reason.
    checked = run(["lintian", "--fail-on", "error,warning", main_deb, window_deb], timeout=300)
    faults = [l for l in checked.stdout.splitlines() if l.startswith(("E: ", "W: "))]
    expect(checked.returncode == 0 and not faults, "lintian:\n" + checked.stdout + checked.stderr)

    # A scratch root with a dpkg database of its own; the host's libraries stand in for the
    # dependencies, which that root does not have.
    root = os.path.join(scratch, "root")
    for folder in ("var/lib/dpkg/info", "var/lib/dpkg/updates"):
        os.makedirs(os.path.join(root, folder))
    open(os.path.join(root, "var/lib/dpkg/status"), "w").close()
    dpkg = lambda *more: run(["dpkg", "--root=" + root, "--force-depends", "--force-not-root", *more], timeout=120)
    done = dpkg("-i", main_deb)
    expect(done.returncode == 0, "dpkg -i of the program:\n" + done.stdout + done.stderr)
    program = os.path.join(root, "usr/bin/kukkaviisari")
    shown = run([program, "--version"], stdin=subprocess.DEVNULL)
    expect(shown.stdout == "kukkaviisari %s\n" % args.version, "the installed program says %r" % shown.stdout)
    env = dict(os.environ, DISPLAY=":31997", LANGUAGE="", LC_ALL="", LC_MESSAGES="", LANG="C.UTF-8")
    alone = run([program, "--window"], env=env, stdin=subprocess.DEVNULL, cwd=os.path.join(root, "usr/share/kukkaviisari"))
    # Which package brings the window, and that the terminal plays meanwhile.
    messages = catalogue("en")["messages"]
    expect(alone.returncode == 1 and os.path.join(root, "usr/lib/kukkaviisari/kukkaviisari-window.so") in alone.stderr
           and messages["windowNotInstalled"] in alone.stderr and "--terminal" in alone.stderr,
           "without the window package: %d %r" % (alone.returncode, alone.stderr))
    done = dpkg("-i", window_deb)
    expect(done.returncode == 0, "dpkg -i of the window:\n" + done.stdout + done.stderr)
    listed = run(["dpkg-query", "--admindir=" + os.path.join(root, "var/lib/dpkg"), "-W", "-f", "${Package} ${Status}\n"])
    expect(sorted(listed.stdout.splitlines()) == ["kukkaviisari install ok installed",
                                                  "kukkaviisari-window install ok installed"],
           "the scratch root's packages: %r" % listed.stdout)
    expect(files_under(os.path.join(root, "usr")) == expected_files(args, packaged=True),
           "the scratch root holds another tree")


CASES = {
    "layout": case_layout,
    "validate": case_validate,
    "terminal": case_terminal,
    "moved_window": case_moved_window,
    "package": case_package,
}


if __name__ == "__main__":
    sys.exit(run_case_main(CASES, ("build", "source"), ("app-id", "version"), needs=(), prefix="kukka-install-"))
