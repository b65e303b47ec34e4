"""The one failure type of the end-to-end tests and benchmarks, and the checks that raise it."""


class Failure(Exception):
    pass


def check(condition, message, shown=None):
    """Raises Failure with message, and what `shown.screen()` shows when given, unless condition holds."""
    if not condition:
        raise Failure(message + ("\n" + shown.screen() if shown is not None else ""))
