"""How close a terminal's screenshot comes to the headless frame: structural similarity of luma,
the picture's place and shape, and whether a figure's line closes around its inside."""

import numpy as np


def luma(rgb):
    """ITU-R BT.601 luma of an H x W x 3 array, as float."""
    rgb = rgb.astype(np.float64)
    return 0.299 * rgb[..., 0] + 0.587 * rgb[..., 1] + 0.114 * rgb[..., 2]


def _area_weights(size_in, size_out):
    """Matrix that averages size_in samples into size_out, each output the mean of the input it covers."""
    w = np.zeros((size_out, size_in))
    scale = size_in / size_out
    for o in range(size_out):
        lo, hi = o * scale, (o + 1) * scale
        for i in range(int(np.floor(lo)), min(size_in, int(np.ceil(hi)))):
            w[o, i] = min(hi, i + 1) - max(lo, i)
        w[o] /= w[o].sum()
    return w


def resample(image, width, height):
    """A 2-D array resampled to width x height by area averaging (a box filter of the exact footprint)."""
    wy = _area_weights(image.shape[0], height)
    wx = _area_weights(image.shape[1], width)
    return wy @ image @ wx.T


def _gaussian_filter(image, sigma=1.5, size=11):
    x = np.arange(size) - size // 2
    k = np.exp(-x * x / (2 * sigma * sigma))
    k /= k.sum()
    rows = np.apply_along_axis(lambda r: np.convolve(r, k, mode="valid"), 1, image)
    return np.apply_along_axis(lambda c: np.convolve(c, k, mode="valid"), 0, rows)


def ssim_map(a, b):
    """Wang et al.'s structural similarity of two equal-size luma arrays (11 x 11 Gaussian window,
    sigma 1.5, K1 0.01, K2 0.03); the map is 10 pixels smaller in each direction."""
    c1, c2 = (0.01 * 255) ** 2, (0.03 * 255) ** 2
    mu_a, mu_b = _gaussian_filter(a), _gaussian_filter(b)
    var_a = _gaussian_filter(a * a) - mu_a * mu_a
    var_b = _gaussian_filter(b * b) - mu_b * mu_b
    cov = _gaussian_filter(a * b) - mu_a * mu_b
    return ((2 * mu_a * mu_b + c1) * (2 * cov + c2)) / ((mu_a ** 2 + mu_b ** 2 + c1) * (var_a + var_b + c2))


def ssim(a, b, weight=None):
    """Mean structural similarity; `weight` (same size as a) chooses the pixels that count."""
    m = ssim_map(a, b)
    if weight is None:
        return float(m.mean())
    w = weight[5:-5, 5:-5].astype(np.float64)
    return float((m * w).sum() / w.sum()) if w.sum() else 0.0


def bounding_box(mask):
    """(x, y, width, height) of the true pixels, None when there are none."""
    ys, xs = np.nonzero(mask)
    if len(xs) == 0:
        return None
    return int(xs.min()), int(ys.min()), int(xs.max() - xs.min() + 1), int(ys.max() - ys.min() + 1)


def cell_groups(mask_rows):
    """The groups of touching '#' cells of a mask (one string per row), each as its set of (row, col)."""
    cells = {(r, c) for r, line in enumerate(mask_rows) for c, ch in enumerate(line) if ch == "#"}
    groups = []
    while cells:
        todo, group = [cells.pop()], set()
        while todo:
            r, c = todo.pop()
            group.add((r, c))
            for dr in (-1, 0, 1):
                for dc in (-1, 0, 1):
                    n = (r + dr, c + dc)
                    if n in cells:
                        cells.remove(n)
                        todo.append(n)
        groups.append(group)
    return groups


def flood(line, seed, allowed):
    """The pixels reached from seed (x, y) through pixels that are not line, four ways; None as soon
    as it reaches a pixel outside `allowed` (the line around the seed does not close)."""
    height, width = line.shape
    seen = np.zeros_like(line, dtype=bool)
    todo = [seed]
    while todo:
        x, y = todo.pop()
        if x < 0 or y < 0 or x >= width or y >= height or seen[y, x] or line[y, x]:
            continue
        if not allowed[y, x]:
            return None
        seen[y, x] = True
        todo += [(x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)]
    return seen


def grown(mask, pixels):
    """The mask grown by `pixels` in the four directions, step by step."""
    out = mask.copy()
    for _ in range(pixels):
        step = out.copy()
        step[1:] |= out[:-1]
        step[:-1] |= out[1:]
        step[:, 1:] |= out[:, :-1]
        step[:, :-1] |= out[:, 1:]
        out = step
    return out
