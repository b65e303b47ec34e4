"""The benchmark table: each figure's median over its runs, its spread and its goal."""

import statistics


class Row:
    def __init__(self, figure, samples, unit, goal):
        """goal: ("<=", limit) in the samples' unit, "report", or None for a row that
        only explains the one above it."""
        if not samples:
            raise ValueError("no samples for %s" % figure)
        self.figure = figure
        self.samples = list(samples)
        self.unit = unit
        self.goal = goal
        self.median = statistics.median(self.samples)

    def status(self):
        if isinstance(self.goal, tuple):
            op, limit = self.goal
            assert op in ("<=", ">=")
            met = self.median <= limit if op == "<=" else self.median >= limit
            return "met" if met else "MISSED"
        return ""

    def goal_text(self):
        if self.goal is None:
            return ""
        if self.goal == "report":
            return "report"
        return ("≤ " if self.goal[0] == "<=" else "≥ ") + show_goal(self.goal[1], self.unit)


def show(value, unit):
    if unit == "us":
        if value >= 1000:
            return "%.2f ms" % (value / 1000)
        return ("%.1f µs" if value < 10 else "%.0f µs") % value
    if unit == "ms":
        return "%.1f ms" % value
    if unit == "%":
        return "%.2f %%" % value
    if unit == "MB":
        return "%.1f MB" % value
    if unit == "KB":
        return "%.1f KB" % value
    if unit == "bytes":
        return "%d" % round(value)
    if unit == "similarity":
        return "%.3f" % value
    return "%g" % value


def show_goal(value, unit):
    if unit == "us":
        value, unit = value / 1000, "ms"
    suffix = {"ms": " ms", "%": " %", "MB": " MB", "KB": " KB"}.get(unit, "")
    return "%g%s" % (value, suffix)


def spread(row):
    lo, hi = min(row.samples), max(row.samples)
    n = len(row.samples)
    if lo == hi:
        return "%d× %s" % (n, show(lo, row.unit))
    return "%d runs, %s – %s" % (n, show(lo, row.unit), show(hi, row.unit))


def header(info):
    return ("%s cores (%s), %s, commit %s%s, load average %s at the end" %
            (info["cores"], info["model"] or "unknown CPU", info["date"], info["commit"],
             " with uncommitted changes to %s" % ", ".join(info["dirty"]) if info["dirty"] else "", info["load"]))


def render_text(rows, info):
    width = max(len(r.figure) for r in rows)
    lines = [header(info), ""]
    lines.append("%-*s  %12s  %10s  %s" % (width, "figure", "median", "goal", ""))
    for r in rows:
        lines.append("%-*s  %12s  %10s  %s" % (width, r.figure.replace("`", ""), show(r.median, r.unit),
                                              r.goal_text(), r.status()))
    return "\n".join(lines)


def render_markdown(rows, info):
    out = ["# Benchmarks", "",
           "Made by `scripts/bench` (Release build); each figure is the median of the runs shown.", "",
           "Machine: " + header(info) + ".", "",
           "| figure | median | runs | goal | |", "|---|---:|---|---|---|"]
    for r in rows:
        status = {"met": "met", "MISSED": "**missed**"}.get(r.status(), "")
        figure = r.figure
        if figure.startswith("  "):
            figure = "↳ " + figure.strip()
        out.append("| %s | %s | %s | %s | %s |" % (figure, show(r.median, r.unit), spread(r), r.goal_text(), status))
    out += ["", "## How each figure is taken", "",
            "- In-process figures use Google Benchmark. The headless figures time the named span only "
            "(from `showPicture`'s call, or from drawing the menu, to the next wait). The window figures "
            "present real screens of the program through the window host on an Xvfb of their own, one "
            "present per 40 ms so each draws at once; the echo frame carries the damage the console "
            "reported for the typed key. The terminal redraw runs the frontend's drawing strategy (symbols, "
            "or sixel images for cells of 9×18 pixels), frame composition and renderer on the menu after a "
            "reset; the picture figures draw a 320×200 screen of 256 colours the same way.",
            "- Floods: on the benchmark's own pseudo-terminal at the menu, written as fast as it takes them. "
            "\"Handled\" runs from the first byte sent to the echo of a letter sent after the flood (for the paste, "
            "after 255 Backspaces), so every key before it was handled; the BEL bytes are counted in between. "
            "Ctrl+C is sent once 10,000 Enters are written, and timed to the program's end, polled every 10 ms. "
            "Peak memory is `VmHWM` of a fresh run after a 10 MB paste.",
            "- Terminal bytes: the program runs on a pseudo-terminal the benchmark holds; every byte it "
            "writes is counted until it is quiet for 0.3 s. A full redraw is forced by resizing the "
            "terminal (81×31 and back).",
            "- Idle CPU: user plus system time from `/proc/PID/stat` over 10 s at the menu prompt, after "
            "1 s of settling; the window on its own Xvfb (-noreset), the terminal in tmux with its own "
            "socket. The clock-tick resolution is 10 ms, so 0.10 % is one tick.",
            "- Start-up: from just before the process is started to the last report line on the "
            "pseudo-terminal, and to the first frame the X server gets after the report is printed "
            "(seen through the DAMAGE extension on the root window).",
            "- Peak memory: `VmHWM` from `/proc/PID/status` at the menu prompt.",
            "- Browser (`bench/web/web_bench.js`, Debian's chromium driven headless with --disable-gpu, the "
            "site from `scripts/web` on a loopback server): the transfer size is the three files gzipped at "
            "level 9; the first frame is the first `putImageData` on the canvas, in ms since the navigation "
            "began, each run in a new browser context (nothing cached, no service worker); idle CPU is the "
            "CPU time of every renderer process (`SystemInfo.getProcessInfo`) over 10 s at the menu prompt "
            "after 1 s of settling, with the input cursor's blink the only timer; key to frame is from just "
            "before a key event is dispatched on the page to the `putImageData` that draws its echo, which "
            "happens while the event is handled, since the program runs on inside the handler.",
            "- Browser idle beside its floor (`bench/web/idle_bench.js`): three pages one after another in "
            "the same browser, each in a context of its own after 2 s of settling: the site at the menu, an "
            "empty page, and a bare page whose canvas has the site's pixels, box and scaling and gets an "
            "11×3 cursor drawn or wiped every 533 ms. CPU as above over 20 s; then 10 s traced ('toplevel') "
            "and the tasks of the page's renderer main thread counted as wake-ups, tasks less than 50 ms "
            "apart being one, the trace's own first and last 0.2 s left out.",
            "- Lighthouse (`bench/web/lighthouse_bench.js`): version 12.2.3 from the tests' lock file, "
            "Debian's chromium headless, the site as `scripts/run --web` serves it (gzip, no-cache), the "
            "mobile and the desktop preset, one run each; the layout shift is the audit's numeric value.",
            "- Terminal emulators (`bench/emulator_bench.py`, the emulator tests' own work): the program "
            "runs at 80×30 in each emulator on an Xvfb of its own; the screenshots (xwd) of the picture, the "
            "menu and question 6 are scored against the headless frames by structural similarity of luma: "
            "the picture at 320×200, taken at each picture pixel's centre in the box it fills, the menu and "
            "question 6 over their graphics cells with the frame resampled to the screenshot. The CPU is "
            "the program's (every thread, `/proc/PID/task/*/schedstat`) for showing the menu again after "
            "a choice that is not one, the mean of five.", ""]
    return "\n".join(out)
