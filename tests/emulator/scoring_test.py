#!/usr/bin/env python3
"""The emulator tests' scoring on made-up screenshots: what a person would call right scores as
right, and a blank picture, a wrong shape or a figure line with a gap misses its goal.

Usage: scoring_test.py REFERENCES (the folder screen_references wrote)."""
import sys
import unittest

import numpy as np

from screen_scores import (PIXELS, SYMBOLS_24, goal_misses, mask_rows, picture_figures, reference, screen_figures,
                          stray_cells, text_rows)
from similarity import resample

REFERENCES = None


def scaled(rgb, width, height):
    """An RGB frame resampled per channel, as a terminal's screen area of that size would hold it."""
    return np.stack([resample(rgb[..., k].astype(np.float64), width, height) for k in range(3)], axis=2).round()


def nearest(rgb, width, height):
    """Scaled by nearest neighbour, each pixel taking the source pixel under its centre."""
    ys = ((np.arange(height) + 0.5) * rgb.shape[0] / height).astype(int)
    xs = ((np.arange(width) + 0.5) * rgb.shape[1] / width).astype(int)
    return rgb[ys][:, xs]


class Picture(unittest.TestCase):
    def setUp(self):
        self.ref = reference(REFERENCES, "picture")

    def in_terminal(self, width, height, area=(480, 390)):
        """The picture at width x height in the top left of a black screen area."""
        shot = np.zeros((area[1], area[0], 3), dtype=np.uint8)
        shot[:height, :width] = nearest(self.ref, width, height)
        return shot

    def test_the_picture_at_4_to_3_meets_the_pixel_goal(self):
        for width, height in ((480, 360), (400, 300), (720, 540), (344, 258)):
            with self.subTest(size=(width, height)):
                figures = picture_figures(self.in_terminal(width, height, (800, 600)), self.ref)
                self.assertEqual(goal_misses("picture", figures, PIXELS), [])

    def test_a_smoothed_picture_scores_below_the_pixel_goal(self):
        sharp = nearest(self.ref, 480, 360).astype(np.float64)
        shot = np.zeros((390, 480, 3))
        shot[:360] = sum(np.roll(np.roll(sharp, dy, 0), dx, 1) for dy in (-1, 0, 1) for dx in (-1, 0, 1)) / 9
        self.assertTrue(goal_misses("picture", picture_figures(shot, self.ref), PIXELS))

    def test_a_blank_misses(self):
        figures = picture_figures(self.in_terminal(0, 0), self.ref)
        self.assertEqual(figures["similarity"], 0.0)
        self.assertTrue(goal_misses("picture", figures, SYMBOLS_24))

    def test_a_picture_too_wide_misses_on_its_shape(self):
        figures = picture_figures(self.in_terminal(480, 325), self.ref)
        self.assertAlmostEqual(figures["aspect"], 480 / 325 * 3 / 4 - 1, places=3)
        self.assertTrue(any("aspect" in m for m in goal_misses("picture", figures, SYMBOLS_24)))

    def test_noise_in_place_of_the_picture_misses(self):
        noise = np.random.default_rng(7).integers(13, 256, size=(390, 480, 3), dtype=np.uint8)
        self.assertLess(picture_figures(noise, self.ref)["similarity"], 0.2)


class Figures(unittest.TestCase):
    def figures(self, name, shot):
        return screen_figures(shot, reference(REFERENCES, name), mask_rows(REFERENCES, name))

    def test_the_frames_themselves_score_and_close(self):
        for name in ("menu", "question6"):
            for size in ((480, 390), (720, 540), (800, 570)):
                with self.subTest(name=name, size=size):
                    figures = self.figures(name, scaled(reference(REFERENCES, name), *size))
                    self.assertGreater(figures["similarity"], 0.97)
                    self.assertEqual(figures["open_figures"], [])
                    self.assertEqual(figures["misshapen_figures"], [])

    def test_a_black_screen_has_no_figure_that_closes(self):
        figures = self.figures("question6", np.zeros((390, 480, 3)))
        self.assertEqual(len(figures["open_figures"]), 2)
        self.assertLess(figures["similarity"], 0.5)

    def test_a_gap_in_the_circle_is_found(self):
        ref = reference(REFERENCES, "question6").copy()
        ref[145:156, 150:170] = 0  # the circle's left side, x = 160 at y = 150
        figures = self.figures("question6", scaled(ref, 480, 390))
        self.assertEqual(len(figures["open_figures"]), 1)
        self.assertEqual(goal_misses("question 6", figures, SYMBOLS_24)[-1][:10], "question 6")

    def test_a_rectangle_drawn_too_wide_is_out_of_shape(self):
        ref = reference(REFERENCES, "question6").copy()
        line = ref[110, 320].copy()
        ref[110:111, 400:407] = line  # the right side six pixels further out, within its cells
        ref[180:181, 400:407] = line
        ref[111:180, 400] = 0
        ref[110:181, 406] = line
        figures = self.figures("question6", scaled(ref, 480, 390))
        self.assertEqual(figures["open_figures"], [])
        self.assertEqual(figures["misshapen_figures"], [(6, 37)])
        self.assertTrue(goal_misses("question 6", figures, SYMBOLS_24))

    def test_what_is_left_of_an_earlier_screen_is_found(self):
        ref = reference(REFERENCES, "question6").copy()
        text, mask = text_rows(REFERENCES, "question6"), mask_rows(REFERENCES, "question6")
        self.assertEqual(stray_cells(scaled(ref, 480, 390), text, mask), [])
        ref[400:402, 100:300] = 60  # a faint line along row 26, columns 13 to 38, where nothing should be
        stray = stray_cells(scaled(ref, 480, 390), text, mask)
        self.assertEqual(stray, [(25, c) for c in range(12, 38)])

    def test_a_gap_in_the_menu_frame_is_found(self):
        ref = reference(REFERENCES, "menu").copy()
        ref[296:304, 300:320] = 0  # the bottom line, y = 300
        self.assertEqual(self.figures("menu", scaled(ref, 480, 390))["open_figures"], [(0, 0)])


if __name__ == "__main__":
    REFERENCES = sys.argv.pop(1)
    unittest.main()
