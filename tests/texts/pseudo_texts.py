#!/usr/bin/env python3
"""Writes a test-only catalogue from the Finnish one: every letter of every text replaced by
another letter, each text as long as before, in the same places. Usage: pseudo_texts.py IN OUT"""
import re
import sys


def other_letters(text):
    out = []
    for ch in text:
        if "a" <= ch <= "z":
            out.append(chr((ord(ch) - ord("a") + 13) % 26 + ord("a")))
        elif "A" <= ch <= "Z":
            out.append(chr((ord(ch) - ord("A") + 13) % 26 + ord("A")))
        elif ch.isalpha():
            out.append("X" if ch.isupper() else "x")  # one character, as the letter was
        else:
            out.append(ch)
    return "".join(out)


def main():
    source, target = sys.argv[1], sys.argv[2]
    with open(source, encoding="utf-8") as f:
        text = f.read()
    lines = []
    for line in text.split("\n"):
        if line.startswith("#include") or line.lstrip().startswith("//"):
            lines.append(line)
            continue
        lines.append(re.sub(r'"([^"\\]*)"', lambda m: '"%s"' % other_letters(m.group(1)), line))
    text = "\n".join(lines)
    text = text.replace("kFinnishTexts", "kPseudoTexts", 1)
    text, codes = re.subn(r'\.language = "[^"]*"', '.language = "xx"', text)
    if "kPseudoTexts" not in text or codes != 1:
        sys.exit("pseudo_texts.py: %s is not the catalogue it expects" % source)
    with open(target, "w", encoding="utf-8") as f:
        f.write("// Written by tests/texts/pseudo_texts.py from %s; not to be edited.\n" % source.split("/")[-1])
        f.write(text)


if __name__ == "__main__":
    main()
