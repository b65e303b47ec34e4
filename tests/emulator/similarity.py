"""How close a terminal's screenshot comes to the headless frame: structural similarity of luma,
the picture's place and shape, and whether a figure's line closes around its inside."""

import numpy as np


def luma(rgb):
    """ITU-R BT.601 luma of an H x W x 3 array, as float."""
    rgb = rgb.astype(np.float64)
    return 0.299 * rgb[..., 0] + 0.587 * rgb[..., 1] + 0.114 * rgb[..., 2]


def _area_axis(image, size_out, axis):
    """Area averaging along one axis: the integral of the samples between each output's bounds."""
    image = np.moveaxis(image.astype(np.float64), axis, 0)
    size_in = image.shape[0]
    integral = np.concatenate([np.zeros((1,) + image.shape[1:]), np.cumsum(image, axis=0)])
    bounds = np.arange(size_out + 1) * size_in / size_out
    whole = np.minimum(np.floor(bounds).astype(int), size_in - 1)
    part = (bounds - whole)[(slice(None),) + (None,) * (image.ndim - 1)]
    at = integral[whole] + part * image[whole]
    return np.moveaxis((at[1:] - at[:-1]) * (size_out / size_in), 0, axis)


def resample(image, width, height):
    """A 2-D array resampled to width x height by area averaging (a box filter of the exact footprint)."""
    return _area_axis(_area_axis(image, height, 0), width, 1)


def sample_centres(image, width, height):
    """The pixel at the centre of each of width x height equal parts: a picture shown by nearest
    neighbour (pixel centres mapped) comes back exactly, however it was scaled up."""
    ys = ((np.arange(height) + 0.5) * image.shape[0] / height).astype(int)
    xs = ((np.arange(width) + 0.5) * image.shape[1] / width).astype(int)
    return image[ys][:, xs]


def _gaussian_filter(image, sigma=1.5, size=11):
    x = np.arange(size) - size // 2
    k = np.exp(-x * x / (2 * sigma * sigma))
    k /= k.sum()
    n = size - 1
    rows = sum(k[i] * image[:, i:image.shape[1] - n + i] for i in range(size))
    return sum(k[i] * rows[i:rows.shape[0] - n + i] for i in range(size))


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
    free = ~line
    region = np.zeros_like(line, dtype=bool)
    x, y = seed
    if not free[y, x]:
        return region
    region[y, x] = True
    while True:
        if (region & ~allowed).any():
            return None
        more = grown(region, 1) & free
        if (more == region).all():
            return region
        region = more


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
