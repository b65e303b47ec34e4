"""A whole quiz in a real window: question 6's circle and rectangle, the result
bar and findings for a known set of answers, and the farewell that ends the
program by itself."""


from support import window as h
from support.catalogue import catalogue
from support.window_screens import reach_menu, shows_menu, shows_question
from support.wait import wait_until

# Hippie value 11, and the first texts of the findings of rules 4, 6, 8 and 9.
ANSWERS = [1, 1, 1, 2, 1, 2, 2, 3, 2, 1, 2]
HIPPIE_VALUE = 11
BAR_BLOCKS = 60
RESULT = catalogue()["result"]
VERDICT = RESULT["verdicts"][HIPPIE_VALUE - 3]["first"]["shown"]
FINDINGS = [line for rule in (4, 6, 8, 9) for line in RESULT["findings"][rule - 1]["first"].values() if line]
LABELS = [((144, 159), (192, 207)), ((144, 159), (352, 367))]  # y and x spans of "1." and "2."


def figure_faults(img):
    green = h.colour(10)
    lit = lambda x, y: img.pixel(x, y) == green
    in_label = lambda x, y: any(ys[0] <= y <= ys[1] and xs[0] <= x <= xs[1] for ys, xs in LABELS)
    faults = []
    # The circle: every lit pixel 40 from (200, 150), and some on each side of every row it spans.
    for y in range(100, 201):
        left = right = False
        for x in range(150, 251):
            if lit(x, y) and not in_label(x, y):
                if abs(((x - 200) ** 2 + (y - 150) ** 2) ** 0.5 - 40) > 1:
                    faults.append(("circle", x, y))
                left, right = left or x < 200, right or x > 200
        if 110 < y < 190 and not (left and right):
            faults.append(("circle row", y))
    faults += [("circle extreme", p) for p in ((160, 150), (240, 150), (200, 110), (200, 190)) if not lit(*p)]
    # The rectangle: its four edges lit, nothing lit inside (but the label) or just outside.
    edges = [(x, y) for x in (300, 400) for y in range(110, 181)] + [(x, y) for y in (110, 180) for x in range(300, 401)]
    faults += [("edge", p) for p in edges if not lit(*p)]
    inside = [(x, y) for x in range(301, 400, 7) for y in range(111, 180, 5) if not in_label(x, y)]
    outside = [(299, 150), (401, 150), (350, 109), (350, 181)]
    faults += [("inside or outside", p) for p in inside + outside if lit(*p)]
    for col, label in ((25, "1."), (45, "2.")):
        if not h.shows_text(img, h.VGA16, 10, col, label, green):
            faults.append(("label", label))
    return faults


def bar_faults(img):
    grey = h.colour(7)
    faults = []
    for y in range(64, 80):  # text row 5
        for x in range(0, 640):
            expected = grey if 32 <= x < 32 + 8 * BAR_BLOCKS else h.BLACK
            if img.pixel(x, y) != expected:
                faults.append((x, y))
    return faults


def shows_result(img):
    return h.shows_text(img, h.VGA16, 1, 1, RESULT["title"]["shown"], h.colour(7))


def shows_farewell(img):
    """A quotation in row 1 and nothing else on the screen."""
    quote = any(img.pixel(x, y) == h.colour(7) for y in range(16) for x in range(640))
    rest = all(img.pixel(x, y) == h.BLACK for y in range(16, 480, 3) for x in range(0, 640, 3))
    return quote and rest


def body(s):
    reach_menu(s)
    s.type("1")
    s.key("Return")
    for n, answer in enumerate(ANSWERS, 1):
        img = wait_until(f"question {n}", s.showing(shows_question(n)), s)
        if n == 6:
            faults = figure_faults(img)
            h.check(not faults, f"question 6's figures wrong: {faults[:8]}")
        s.type(str(answer))
        s.key("KP_Enter" if n % 2 else "Return")  # both Enter keys

    result = wait_until("result", s.showing(shows_result), s)
    faults = bar_faults(result)
    h.check(not faults, f"the bar is not {BAR_BLOCKS} blocks from column 5: {faults[:8]}")
    h.check(h.shows_text(result, h.VGA16, 7, 1, VERDICT, h.colour(7)), f"verdict for {HIPPIE_VALUE} missing")
    for row, line in enumerate(FINDINGS, 11):
        h.check(h.shows_text(result, h.VGA16, row, 1, line, h.colour(7)), f"finding missing in row {row}: {line}")

    s.key("Escape")
    wait_until("menu again", s.showing(shows_menu), s)
    s.type("4")
    s.key("Return")
    wait_until("farewell", s.showing(shows_farewell), s)
    # No key: the quotation's own wait ends the program.
    h.check(s.wait_exit("after the farewell") == 0, "the farewell did not end with exit code 0")


h.main("quiz", body)
