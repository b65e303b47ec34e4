"""The one wait of the end-to-end tests and benchmarks: for a condition, with one generous cap that
only a hang reaches, however busy the machine."""

import time

from support.check import Failure

CAP = 90.0  # seconds; far beyond what any expected state takes on two busy cores
POLL = 0.05  # how often the condition is looked at; no result depends on it


def wait_until(what, condition, on=None, cap=CAP):
    """Looks at condition() until it gives something true, and returns that.

    `on` is what the condition looks at (a tmux pane, a window, a pseudo-terminal): its seen()
    says what it showed last, for the message at the cap; its ended(), when that gives a reason,
    ends the wait at once (the program is gone, nothing more will come); exceptions in its
    `transient` count as "not yet" (a pane in the middle of a resize). A plain function as `on`
    is the seen() alone."""
    if callable(on) and not hasattr(on, "seen"):
        on = _Seen(on)
    transient = getattr(on, "transient", ())
    ended = getattr(on, "ended", None)
    deadline = time.monotonic() + cap
    fault = None
    while True:
        try:
            result = condition()
            fault = None
        except transient as e:
            result, fault = None, e
        if result:
            return result
        reason = ended() if ended else None
        if reason or time.monotonic() > deadline:
            why = reason or "gave up after %g s" % cap
            raise Failure("%s waiting for %s%s; last seen:\n%s" % (
                why, what, " (%s)" % fault if fault else "", on.seen() if on is not None else repr(result)))
        time.sleep(POLL)


class _Seen:
    def __init__(self, seen):
        self.seen = seen


def gone_within(condition, cap=CAP):
    """For clean-up that must not raise: whether condition() held within the cap."""
    deadline = time.monotonic() + cap
    while not condition():
        if time.monotonic() > deadline:
            return False
        time.sleep(POLL / 2)
    return True
