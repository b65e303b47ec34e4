#!/usr/bin/env python3
"""Runs every benchmark of a Release build and prints one table of medians against their
goals; with --out, writes it as markdown with the machine, the date and the commit."""

import argparse
import datetime
import json
import os
import subprocess
import sys
import tempfile

import emulator_bench
import process_bench
from bench_table import Row, render_markdown, render_text
from support.xvfb import Xvfb

HERE = os.path.dirname(os.path.abspath(__file__))

# Two screens for the window: a common desktop, where the window is 1280x960 (twice the
# emulated screen), and a small one, where it is 640x480.
WINDOW_SCREENS = [("1920x1080x24", "1280×960"), ("1024x768x24", "640×480")]


def run_google_benchmark(binary, repetitions, env=None, extra=()):
    with tempfile.NamedTemporaryFile(suffix=".json", delete=False) as f:
        out = f.name
    try:
        done = subprocess.run([binary, "--benchmark_repetitions=%d" % repetitions, "--benchmark_out=" + out,
                               "--benchmark_out_format=json", *extra], env=env, timeout=900,
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if done.returncode != 0:
            raise RuntimeError("%s failed (%d):\n%s" % (binary, done.returncode, done.stderr))
        with open(out) as f:
            data = json.load(f)
    finally:
        os.unlink(out)
    runs = {}
    for b in data["benchmarks"]:
        if b.get("run_type") == "iteration":
            if b.get("error_occurred"):
                raise RuntimeError("%s: %s" % (b["name"], b.get("error_message")))
            runs.setdefault(b["run_name"], []).append(b)
    return runs


def run_node_bench(script, *script_args):
    """One of bench/web's scripts under node: the JSON on the last line of its output."""
    done = subprocess.run(["node", os.path.join(HERE, "web", script)] + list(script_args),
                          capture_output=True, text=True, timeout=900)
    if done.returncode != 0:
        raise RuntimeError("%s failed (%d):\n%s" % (script, done.returncode, done.stderr))
    return json.loads(done.stdout.strip().splitlines()[-1])


def micro(runs, name, field="real_time"):
    """The repetitions of one benchmark as microseconds."""
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}
    found = [k for k in runs if k == name or k.startswith(name + "/")]
    if len(found) != 1:
        raise RuntimeError("benchmark %s: found %s" % (name, found))
    return [r[field] * scale[r["time_unit"]] for r in runs[found[0]]]


def counter(runs, name, key):
    found = [k for k in runs if k == name or k.startswith(name + "/")]
    return [r[key] for r in runs[found[0]]]


def machine():
    model = ""
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    model = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    repo = os.path.dirname(HERE)
    commit = subprocess.run(["git", "-C", repo, "rev-parse", "--short", "HEAD"], capture_output=True,
                            text=True).stdout.strip() or "unknown"
    # The tree is shared: say what the build held beyond the commit.
    status = subprocess.run(["git", "-C", repo, "status", "--porcelain", "--untracked-files=no"],
                            capture_output=True, text=True).stdout.splitlines()
    dirty = sorted(line[3:] for line in status if line[3:] != "BENCHMARKS.md")
    return {"cores": os.cpu_count(), "model": model, "commit": commit, "dirty": dirty,
            "date": datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC"),
            "load": "%.1f" % os.getloadavg()[0]}


# The emulator tests' goals for the picture's similarity; the menu and question 6 are reported.
EMULATOR_GOALS = {"xterm_truecolour": 0.80, "xterm_256": 0.65, "xterm_sixel": 0.97, "xterm_sixel_16": 0.65,
                  "xterm_vt340": 0.97, "kitty": 0.97, "mlterm": 0.97, "xterm_truecolour_120x40": 0.80}


def add_emulator_rows(rows, figures):
    for case, picture_goal in EMULATOR_GOALS.items():
        f = figures.get(case, {})
        if "picture" not in f:
            print("emulator %s: %s" % (case, f.get("error", "no figures")), file=sys.stderr)
            continue
        aspect = f["picture"]["aspect"]
        shape = " (aspect %+.1f %% from 4:3)" % (100 * aspect) if aspect is not None else " (no picture seen)"
        rows.append(Row("emulator %s: similarity of the picture%s" % (case, shape), [f["picture"]["similarity"]],
                        "similarity", (">=", picture_goal)))
        for screen, what in (("menu", "the menu"), ("question6", "question 6")):
            faults = sorted(set(tuple(c) for c in f[screen]["open_figures"] + f[screen]["misshapen_figures"]))
            state = " (figures at fault: %s)" % faults if faults else ", figures closed and in shape"
            if f[screen]["stray_cells"]:
                state += ", %d blank cells not blank" % len(f[screen]["stray_cells"])
            rows.append(Row("  of %s's graphics cells%s" % (what, state), [f[screen]["similarity"]], "similarity",
                            "report"))
            # Lit pixels more than half a cell from where the frame has its figure's edge.
            rows.append(Row("  figures of %s out of shape" % what, [len(f[screen]["misshapen_figures"])], "",
                            ("<=", 0)))
        rows.append(Row("  program CPU for showing the menu again", [f["redraw_cpu_ms"]], "ms", "report"))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", required=True, help="the Release build folder")
    parser.add_argument("--out", help="markdown file to write")
    parser.add_argument("--repetitions", type=int, default=10)
    parser.add_argument("--runs", type=int, default=10, help="runs of each process figure")
    parser.add_argument("--idle-runs", type=int, default=3)
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    # The texts the runs wait for, from the build's own catalogue.
    os.environ.setdefault("KUKKA_PRINT_TEXTS", os.path.join(build, "tools", "print_texts"))
    repo = os.path.dirname(HERE)
    picture = os.path.join(repo, "assets", "HIPPI.BMP")
    rows = []

    print("headless ...", file=sys.stderr)
    h = run_google_benchmark(os.path.join(build, "bench", "headless_bench"), args.repetitions)
    rows.append(Row("`showPicture` of the sample picture, headless host", micro(h, "BM_ShowPicture"), "us",
                    ("<=", 1000)))
    rows.append(Row("a whole scripted quiz, menu to result screen, headless host", micro(h, "BM_WholeQuiz"), "us",
                    ("<=", 1000)))
    rows.append(Row("  the same with a new host and console and the final copy", micro(h, "BM_WholeQuizWithSetup"),
                    "us", None))

    for screen, window in WINDOW_SCREENS:
        print("window on %s ..." % screen, file=sys.stderr)
        with Xvfb(screen) as x:
            w = run_google_benchmark(os.path.join(build, "bench", "window", "window_bench"),
                                     max(3, args.repetitions // 2), env=x.env)
            x.check()
        where = "window %s on a %s screen" % (window, screen.rsplit("x", 1)[0])
        rows.append(Row("window: one whole changed `Vga16` frame presented, " + where,
                        micro(w, "BM_WindowWholeFrame"), "us", ("<=", 1500)))
        rows.append(Row("window: the frame after one echoed key, " + where, micro(w, "BM_WindowEchoFrame"), "us",
                        ("<=", 200)))
        if window == WINDOW_SCREENS[0][1]:
            rows.append(Row("  the scaled conversion alone, whole frame into 1280×960 memory", micro(w, "BM_ConvertWholeFrame"), "us", None))
            rows.append(Row("  the sharp conversion alone, whole frame into 1440×1080 memory (2.25 times)",
                            micro(w, "BM_SharpConvertWholeFrame"), "us", None))

    print("terminal renderer ...", file=sys.stderr)
    tenv = dict(os.environ, TERM="xterm-256color", COLORTERM="truecolor")
    t = run_google_benchmark(os.path.join(build, "bench", "terminal", "terminal_bench"), args.repetitions, env=tenv)

    print("processes (about four minutes) ...", file=sys.stderr)
    p = process_bench.collect(os.path.join(build, "kukkaviisari"), picture, args.runs, args.idle_runs,
                              WINDOW_SCREENS[0][0])

    rows.append(Row("terminal: bytes written to echo one typed character at a prompt (pty)",
                    p["terminal_echo_bytes"], "bytes", ("<=", 32)))
    rows.append(Row("terminal: bytes of a full `Vga16` redraw of the menu, 80×30 (pty, after a resize)",
                    p["terminal_redraw_bytes"], "bytes", "report"))
    rows.append(Row("terminal: time of that redraw in the frontend's code, 24-bit colour (wall clock)",
                    micro(t, "BM_TerminalMenuRedraw/truecolour:1"), "us", "report"))
    rows.append(Row("  CPU of that redraw, every thread of the process",
                    micro(t, "BM_TerminalMenuRedraw/truecolour:1", "cpu_time"), "us", ("<=", 3000)))
    rows.append(Row("terminal: CPU of the same redraw with the frame as sixel images (cells of 9×18)",
                    micro(t, "BM_TerminalMenuRedrawSixel", "cpu_time"), "us", "report"))
    for arg, how in (("0", "symbols"), ("1", "one sixel image"), ("2", "one kitty image")):
        rows.append(Row("terminal: CPU of drawing a 256-colour picture at 4:3 in 80×30 cells, " + how,
                        micro(t, "BM_TerminalPicture/drawing:" + arg, "cpu_time"), "us", "report"))
    rows.append(Row("  from the resize to the last byte of the redraw (pty)", p["terminal_redraw_wall_ms"], "ms",
                    None))
    rows.append(Row("terminal: whole redraw of the menu in a terminal of 3000×3000, resize to last byte (pty)",
                    p["terminal_huge_menu_ms"], "ms", ("<=", 50)))
    rows.append(Row("terminal: the picture in symbols (320 columns) in a terminal of 65535×65535, Enter to last byte (pty)",
                    p["terminal_huge_picture_ms"], "ms", ("<=", 1000)))
    rows.append(Row("window: CPU while waiting 10 s at the menu prompt, own Xvfb (window 1280×960)",
                    p["window_idle_cpu_percent"], "%", ("<=", 0.2)))
    rows.append(Row("  frames presented in those 10 s (the input cursor blinks)", p["window_idle_frames"], "",
                    None))
    rows.append(Row("terminal: CPU while waiting 10 s at the menu prompt, tmux", p["terminal_idle_cpu_percent"], "%",
                    ("<=", 0.2)))
    rows.append(Row("start-up: process start to the picture report on the terminal (pty)",
                    p["terminal_startup_ms"], "ms", ("<=", 20)))
    rows.append(Row("start-up: process start to the first presented window frame (the report in it)",
                    p["window_report_frame_ms"], "ms", ("<=", 150)))
    rows.append(Row("  to the window's first appearance on the screen (mapped, before any frame of its own)",
                    p["window_first_frame_ms"], "ms", None))
    rows.append(Row("terminal: 10,000 Enters pasted at the menu, handled (pty)", p["terminal_10000_enters_ms"],
                    "ms", ("<=", 1000)))
    rows.append(Row("terminal: a 1 MB paste into the menu's line input, handled (pty)", p["terminal_1mb_paste_ms"],
                    "ms", ("<=", 1000)))
    rows.append(Row("  BEL bytes written for it (the line is full after 255)", p["terminal_1mb_paste_bells"], "bytes",
                    ("<=", 10)))
    rows.append(Row("terminal: Ctrl+C behind 10,000 pasted Enters, to the program's end (pty)",
                    p["terminal_ctrl_c_after_flood_ms"], "ms", ("<=", 200)))
    rows.append(Row("lines: the end of standard input to the program's end, in the picture's wait (pipe)",
                    p["lines_eof_picture_ms"], "ms", ("<=", 1000)))
    rows.append(Row("lines: the same at the menu's prompt (pipe)", p["lines_eof_menu_ms"], "ms", ("<=", 1000)))
    rows.append(Row("  CPU while waiting 1 s at that prompt", p["lines_idle_cpu_percent"], "%", None))
    rows.append(Row("terminal: Ctrl+C with the picture half sent on a 960 B/s line, to the program's end (pty)",
                    p["terminal_ctrl_c_slow_line_ms"], "ms", ("<=", 200)))
    rows.append(Row("terminal: SIGINT with a kitty picture half sent at 10 kB/s, to the program's end (pty)",
                    p["terminal_sigint_kitty_10kbs_ms"], "ms", ("<=", 200)))
    rows.append(Row("terminal: SIGTERM with the terminal no longer reading, to the program's end (pty)",
                    p["terminal_sigterm_stopped_reader_ms"], "ms", ("<=", 200)))
    rows.append(Row("terminal: peak resident memory during a 10 MB paste (VmHWM)",
                    p["terminal_10mb_paste_peak_rss_mb"], "MB", ("<=", 16)))
    rows.append(Row("peak resident memory, terminal (VmHWM at the menu)", p["terminal_peak_rss_mb"], "MB",
                    ("<=", 8)))
    rows.append(Row("peak resident memory, window (VmHWM at the menu)", p["window_peak_rss_mb"], "MB", ("<=", 40)))

    print("browser (about a minute) ...", file=sys.stderr)
    site = os.path.join(repo, "build-web", "site")
    web = run_node_bench("web_bench.js", site, str(args.runs))
    rows.append(Row("browser: transfer size of index.html, script and wasm, gzip (HIPPI.BMP apart)",
                    web["transfer_kb"], "KB", ("<=", 150)))
    rows.append(Row("browser: navigation to the first frame on the canvas, headless chromium",
                    web["first_frame_ms"], "ms", ("<=", 300)))
    rows.append(Row("browser: CPU of the page's renderer process while idle 10 s at the menu prompt",
                    web["idle_cpu_percent"], "%", ("<=", 0.5)))
    rows.append(Row("  the same at the picture report, where no timer runs (the blink is two frames a second)",
                    web["idle_report_cpu_percent"], "%", None))
    rows.append(Row("browser: key event to the changed frame on the canvas (a digit typed at the menu)",
                    [ms * 1000 for ms in web["key_frame_ms"]], "us", ("<=", 2000)))

    # A tenth of a core is near the spread of one run: three, the three pages in turn.
    print("browser: idle beside an empty page and a bare blinking cursor (about five minutes) ...", file=sys.stderr)
    idle = run_node_bench("idle_bench.js", site, "3")
    floor = min(idle["blink_cpu_percent"])
    rows.append(Row("browser: renderer CPU idle 20 s at the menu, a core's %; goal: the bare cursor's + 0.1",
                    idle["menu_cpu_percent"], "%", ("<=", round(floor + 0.1, 3))))
    rows.append(Row("  the same run: an empty page", idle["empty_cpu_percent"], "%", None))
    rows.append(Row("  the same run: a bare page blitting an 11x3 cursor every 533 ms", idle["blink_cpu_percent"], "%",
                    None))
    rows.append(Row("browser: wake-ups of the renderer's main thread in 10 s at the menu",
                    idle["menu_wakeups"], "", ("<=", 19)))
    rows.append(Row("  the same for the empty page", idle["empty_wakeups"], "", None))
    rows.append(Row("  the same for the bare cursor", idle["blink_wakeups"], "", None))

    print("browser: the page's scores (about a minute) ...", file=sys.stderr)
    categories = ["performance", "accessibility", "best-practices", "seo"]
    scores = run_node_bench("lighthouse_bench.js", site, "1", *categories)
    goals = {"performance": 98, "accessibility": 100, "best-practices": 100, "seo": 100}
    for form in ("mobile", "desktop"):
        for c in categories:
            rows.append(Row("browser: %s score of the page, Lighthouse 12.2.3, %s" % (c, form),
                            scores[form][c], "score", (">=", goals[c])))
        rows.append(Row("browser: cumulative layout shift, Lighthouse 12.2.3, %s" % form,
                        scores[form]["cls"], "", ("<=", 0)))

    print("terminal emulators under Xvfb ...", file=sys.stderr)
    add_emulator_rows(rows, emulator_bench.collect(build, os.path.dirname(picture)))

    info = machine()
    print(render_text(rows, info))
    if args.out:
        with open(args.out, "w") as f:
            f.write(render_markdown(rows, info))
        print("written to %s" % args.out, file=sys.stderr)


if __name__ == "__main__":
    main()
