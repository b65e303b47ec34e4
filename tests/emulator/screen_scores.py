"""The emulator tests' scores of one screenshot against the headless frames: the picture's similarity
and shape, the figures of the menu and question 6, their blank cells, and the goals they are held to."""

import functools
import os

import numpy as np

from similarity import bounding_box, cell_groups, flood, grown, luma, resample, sample_centres, ssim
from support.check import Failure
from support.images import read_png

COLS, ROWS = 80, 30  # the 16-colour screen's cells

# Goals: structural similarity at least this, the picture's aspect within this share of 4:3.
PIXELS = {"similarity": 0.97, "aspect": 0.015}
SYMBOLS_24 = {"similarity": 0.80, "aspect": 0.03}
SYMBOLS_256 = {"similarity": 0.65, "aspect": 0.03}


@functools.lru_cache(maxsize=None)
def reference(folder, name):
    """A headless frame (read only once: the PNG decoder is plain Python)."""
    img = read_png(os.path.join(folder, name + ".png"))
    rgb = np.frombuffer(img.rgb, dtype=np.uint8).reshape(img.height, img.width, 3)
    rgb.flags.writeable = False
    return rgb


def text_rows(folder, name):
    return open(os.path.join(folder, name + ".txt"), encoding="utf-8").read().split("\n")[:ROWS]


def mask_rows(folder, name):
    return open(os.path.join(folder, name + ".mask")).read().split("\n")[:ROWS]


def picture_figures(area, ref):
    """Similarity at 320 x 200 of the picture's box (the sample picture has no black pixel), taken
    at the centre of each picture pixel's place, and the box's aspect against 4:3 as a signed share."""
    shot = luma(area)
    box = bounding_box(shot > 12)
    if box is None:
        return {"similarity": 0.0, "aspect": None}
    x, y, w, h = box
    score = ssim(sample_centres(shot[y:y + h, x:x + w], ref.shape[1], ref.shape[0]), luma(ref))
    return {"similarity": round(score, 3), "aspect": round((w / h) / (4 / 3) - 1, 4), "box": box}


def graphics_weight(mask, height, width):
    """The pixels of the cells that hold graphics."""
    weight = np.zeros((height, width), dtype=bool)
    for r, line in enumerate(mask):
        for c, ch in enumerate(line):
            if ch == "#":
                weight[r * height // ROWS:(r + 1) * height // ROWS, c * width // COLS:(c + 1) * width // COLS] = True
    return weight


def figure_lines(shot, weight, line_luma):
    # A one-pixel line steps diagonally; grown by a pixel, its steps touch side by side.
    return grown((shot > 0.4 * line_luma) & weight, 1)


def cell_box(group, ch, cw):
    rows = [r for r, _ in group]
    cols = [c for _, c in group]
    return int(min(cols) * cw), int(min(rows) * ch), int((max(cols) + 1) * cw), int((max(rows) + 1) * ch)


def figure_faults(shot, ref, weight, mask, line_luma):
    """Per figure (named by its first cell): whether its line lets a flood from its inside out, and
    whether its lit pixels reach further than half a cell from where the frame's do on any side (an
    edge that overshoots, a squashed shape)."""
    height, width = shot.shape
    ch, cw = height / ROWS, width / COLS
    ref_line, shot_line = figure_lines(ref, weight, line_luma), figure_lines(shot, weight, line_luma)
    open_ones, misshapen = [], []
    for group in cell_groups(mask):
        x0, y0, x1, y1 = cell_box(group, ch, cw)
        seed = ((x0 + x1) // 2, (y0 + y1) // 2)
        box = np.zeros_like(weight)
        box[y0:y1, x0:x1] = True
        # The frame's own inside, which must stay within the figure's cells.
        inside = flood(ref_line, seed, box)
        if inside is None:
            raise Failure("the reference's figure at cell %s does not close: the check is broken" % (min(group),))
        # Symbols put a line up to half a cell off the true one: a flood counts as out once it is
        # a cell beyond the true inside, or out of the figure's cells.
        if flood(shot_line, seed, box & grown(inside, int(max(cw, ch)))) is None:
            open_ones.append(min(group))
        want, got = bounding_box(ref_line & box), bounding_box(shot_line & box)
        slack = (max(2, cw / 2), max(2, ch / 2))
        if got is None or any(abs(a - b) > slack[k % 2] for k, (a, b) in
                              enumerate(zip(edges(want), edges(got)))):
            misshapen.append(min(group))
    return sorted(open_ones), sorted(misshapen)


def edges(box):
    x, y, w, h = box
    return x, y, x + w, y + h


def stray_cells(area, text_rows, mask):
    """(row, col) of the cells that the frame leaves blank but the screenshot does not: what is left
    of an earlier screen, or drawing beyond its cells. The cell after a row's text may hold the input
    cursor."""
    height, width = area.shape[:2]
    shot = luma(area)
    stray = []
    for r in range(ROWS):
        text = text_rows[r] if r < len(text_rows) else ""
        for c in range(COLS):
            blank = (c >= len(text) or text[c] == " ") and mask[r][c] != "#"
            if not blank or c == len(text.rstrip()) + 1:
                continue
            cell = shot[r * height // ROWS:(r + 1) * height // ROWS, c * width // COLS:(c + 1) * width // COLS]
            if cell.max() > 40:
                stray.append((r, c))
    return stray


def screen_figures(area, ref, mask):
    """Similarity of the graphics cells against the frame resampled to the screenshot (reported: thin
    lines drawn with symbols sit where the symbols put them), the figures whose lines do not close
    and those whose shape is off."""
    height, width = area.shape[:2]
    weight = graphics_weight(mask, height, width)
    ref_luma = resample(luma(ref), width, height)
    line_luma = float(luma(ref)[graphics_weight(mask, ref.shape[0], ref.shape[1])].max())
    shot = luma(area)
    open_ones, misshapen = figure_faults(shot, ref_luma, weight, mask, line_luma)
    return {"similarity": round(ssim(shot, ref_luma, weight), 3), "open_figures": open_ones,
            "misshapen_figures": misshapen}


def goal_misses(name, figures, goal, benchmarked=()):
    """The picture against its goals; the menu and question 6 by their figures' lines and shapes.
    `benchmarked` names the goals ("similarity", "shape") left to the benchmark table."""
    misses = []
    if "aspect" in figures and "similarity" not in benchmarked and figures["similarity"] < goal["similarity"]:
        misses.append("%s: similarity %.3f < %.2f" % (name, figures["similarity"], goal["similarity"]))
    if "aspect" in figures and (figures["aspect"] is None or abs(figures["aspect"]) > goal["aspect"]):
        misses.append("%s: aspect %s, not within %.1f %% of 4:3" % (name, figures["aspect"], 100 * goal["aspect"]))
    if figures.get("open_figures"):
        misses.append("%s: figures that do not close at cells %s" % (name, figures["open_figures"]))
    if figures.get("stray_cells"):
        misses.append("%s: blank cells that show something: %s" % (name, figures["stray_cells"][:12]))
    if figures.get("outside"):
        misses.append("%s: something shows outside the screen's area" % name)
    if figures.get("misshapen_figures") and "shape" not in benchmarked:
        misses.append("%s: figures out of shape at cells %s" % (name, figures["misshapen_figures"]))
    return misses


