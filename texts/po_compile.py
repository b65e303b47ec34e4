#!/usr/bin/env python3
"""Turns the translations' PO files into C++ the program compiles: each language's texts in
the template's order. Checks every file against the template and stops at the first file with
faults, naming each fault's file and line.

po_compile.py --template kukkaviisari.pot --output translations.cpp LL.po...
"""
import argparse
import os
import re
import sys

# The code page 437 characters the console's fonts draw: ASCII's printable ones and the upper half.
SCREEN_CHARACTERS = {chr(c) for c in range(0x20, 0x7F)} | set(bytes(range(0x80, 0x100)).decode("cp437"))

ESCAPES = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "r": "\r", "a": "\a", "b": "\b", "f": "\f", "v": "\v"}


class PoError(Exception):
    pass


class Entry:
    def __init__(self, line):
        self.line = line
        self.comments = []
        self.flags = set()
        self.msgctxt = None
        self.msgid = None
        self.msgstr = None


def unquote(text, path, line):
    text = text.strip()
    if len(text) < 2 or text[0] != '"' or text[-1] != '"':
        raise PoError(f"{path}:{line}: a string in double quotes expected")
    out, i, body = [], 0, text[1:-1]
    while i < len(body):
        c = body[i]
        if c == "\\":
            if i + 1 >= len(body) or body[i + 1] not in ESCAPES:
                raise PoError(f"{path}:{line}: unknown escape in {text}")
            out.append(ESCAPES[body[i + 1]])
            i += 2
        elif c == '"':
            raise PoError(f"{path}:{line}: a double quote inside a string must be \\\"")
        else:
            out.append(c)
            i += 1
    return "".join(out)


def parse(path):
    """The entries of a PO file; obsolete ones (#~) left out."""
    try:
        with open(path, encoding="utf-8") as f:
            lines = f.read().split("\n")
    except UnicodeDecodeError as e:
        raise PoError(f"{path}:1: not UTF-8 ({e.reason})")
    except OSError as e:
        raise PoError(f"{path}:1: cannot read: {e.strerror}")
    entries, entry, field = [], None, None

    def finish():
        if entry is not None:
            if entry.msgid is None or entry.msgstr is None:
                raise PoError(f"{path}:{entry.line}: an entry without msgid or msgstr")
            entries.append(entry)

    for number, raw in enumerate(lines, 1):
        line = raw.strip()
        if not line or line.startswith("#~"):
            continue
        if line.startswith("#"):
            if entry is not None and entry.msgstr is not None:
                finish()
                entry = None
            if entry is None:
                entry = Entry(number)
            if line.startswith("#,"):
                entry.flags |= {flag.strip() for flag in line[2:].split(",")}
            elif line.startswith("#."):
                entry.comments.append(line[2:].strip())
            field = None
            continue
        keyword, _, rest = line.partition(" ")
        if keyword in ("msgctxt", "msgid", "msgstr"):
            if entry is not None and (entry.msgstr is not None or (keyword != "msgstr" and getattr(entry, keyword) is not None)):
                finish()
                entry = None
            if entry is None:
                entry = Entry(number)
            if keyword == "msgstr" and entry.msgid is None:
                raise PoError(f"{path}:{number}: msgstr without msgid")
            setattr(entry, keyword, unquote(rest, path, number))
            field = keyword
        elif keyword.startswith("msgid_plural") or keyword.startswith("msgstr["):
            raise PoError(f"{path}:{number}: plural forms: no text of the catalogue has them")
        elif line.startswith('"'):
            if field is None:
                raise PoError(f"{path}:{number}: a string continues nothing")
            setattr(entry, field, getattr(entry, field) + unquote(line, path, number))
        else:
            raise PoError(f"{path}:{number}: cannot read this line")
    finish()
    return entries


class Text:
    """A text of the template: its key, the original, the width it may take, its characters."""

    def __init__(self, entry, path):
        self.key = entry.msgctxt
        self.original = entry.msgid
        self.width = 0
        self.screen = None
        for comment in entry.comments:
            m = re.search(r"at most (\d+) columns", comment)
            if m:
                self.width = int(m.group(1))
            if comment.endswith("code page 437"):
                self.screen = True
            elif comment.endswith("UTF-8"):
                self.screen = False
        if self.screen is None:
            raise PoError(f"{path}:{entry.line}: the template's entry {self.key} says not what its characters are")


def read_template(path):
    texts = []
    for entry in parse(path):
        if entry.msgctxt is None:
            continue
        texts.append(Text(entry, path))
    return texts


def check(path, template):
    """The translated texts of a PO file in the template's order; PoError listing every fault."""
    entries = parse(path)
    by_key = {t.key: t for t in template}
    faults, found = [], {}
    header = [e for e in entries if e.msgctxt is None and e.msgid == ""]
    if not header or "charset=UTF-8" not in header[0].msgstr:
        faults.append(f"{path}:1: no header saying Content-Type: text/plain; charset=UTF-8")
    for e in entries:
        if e.msgctxt is None:
            if e.msgid != "":
                faults.append(f"{path}:{e.line}: an entry without msgctxt, the text's key")
            continue
        where = f"{path}:{e.line}: {e.msgctxt}"
        text = by_key.get(e.msgctxt)
        if text is None:
            faults.append(f"{where}: unknown key")
            continue
        if e.msgctxt in found:
            faults.append(f"{where}: the key again (first at line {found[e.msgctxt][0]})")
            continue
        found[e.msgctxt] = (e.line, e.msgstr)
        if "fuzzy" in e.flags:
            faults.append(f"{where}: fuzzy: check the translation and remove the flag")
        if e.msgid != text.original:
            faults.append(f"{where}: msgid is not the original's text (take it from the template)")
        if e.msgstr == "":
            faults.append(f"{where}: not translated")
            continue
        if e.msgstr.count("{}") != text.original.count("{}"):
            faults.append(f"{where}: {e.msgstr.count('{}')} placeholders {{}} where the original has {text.original.count('{}')}")
        rows = e.msgstr.split("\n")
        if text.screen and len(rows) > 1:
            faults.append(f"{where}: a line break in a text of one row")
        for row in rows:
            if text.width and len(row) > text.width:
                faults.append(f"{where}: {len(row)} columns where the place takes {text.width}: {row!r}")
        bad = sorted({c for c in e.msgstr if (c not in SCREEN_CHARACTERS if text.screen else (ord(c) < 0x20 and c != "\n"))})
        if bad:
            names = ", ".join(f"U+{ord(c):04X}" for c in bad)
            kind = "not in code page 437 and the console fonts" if text.screen else "control characters"
            faults.append(f"{where}: {kind}: {names}")
    last = len(open(path, encoding="utf-8").read().split("\n")) if os.path.exists(path) else 1
    for t in template:
        if t.key not in found:
            faults.append(f"{path}:{last}: missing key {t.key}")
    if faults:
        raise PoError("\n".join(faults))
    return [(t, found[t.key][1]) for t in template]


def cpp_string(text, screen):
    data = text.encode("cp437") if screen else text.encode("utf-8")
    out = []
    for b in data:
        c = chr(b)
        if c in '"\\?':
            out.append("\\" + c)
        elif 0x20 <= b < 0x7F:
            out.append(c)
        else:
            out.append(f"\\{b:03o}")
    return '"' + "".join(out) + '"'


def write(output, languages):
    lines = [
        "// Written by texts/po_compile.py from texts/po: edit the PO files, not this.",
        '#include "texts/translations.hpp"',
        "",
        "namespace kukka {",
        "namespace {",
        "",
    ]
    for code, texts in languages:
        ident = re.sub(r"\W", "_", code)
        lines.append(f"constexpr std::string_view kKeys_{ident}[] = {{")
        lines += [f"    {cpp_string(t.key, False)}," for t, _ in texts]
        lines.append("};")
        lines.append(f"constexpr std::string_view kTexts_{ident}[] = {{")
        lines += [f"    std::string_view({cpp_string(s, t.screen)}, {len(s.encode('cp437') if t.screen else s.encode('utf-8'))})," for t, s in texts]
        lines.append("};")
        lines.append("")
    lines.append("}  // namespace")
    lines.append("")
    lines.append("std::span<const Translation> translations() {")
    if languages:
        lines.append("    static constexpr Translation kAll[] = {")
        for code, _ in languages:
            ident = re.sub(r"\W", "_", code)
            lines.append(f"        {{{cpp_string(code, False)}, kKeys_{ident}, kTexts_{ident}}},")
        lines.append("    };")
        lines.append("    return kAll;")
    else:
        lines.append("    return {};")
    lines.append("}")
    lines.append("")
    lines.append("}  // namespace kukka")
    text = "\n".join(lines) + "\n"
    os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
    # Unchanged output keeps its time, so nothing recompiles.
    if os.path.exists(output) and open(output, encoding="utf-8").read() == text:
        return
    with open(output + ".new", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(output + ".new", output)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--template", required=True)
    parser.add_argument("--output", help="the C++ to write; without it, only the checks")
    parser.add_argument("po", nargs="*")
    args = parser.parse_args()
    try:
        template = read_template(args.template)
        languages, faults = [], []
        for path in args.po:
            try:
                languages.append((os.path.splitext(os.path.basename(path))[0], check(path, template)))
            except PoError as e:
                faults.append(str(e))
        if faults:
            raise PoError("\n".join(faults))
    except PoError as e:
        print(e, file=sys.stderr)
        return 1
    if args.output:
        write(args.output, languages)
    return 0


if __name__ == "__main__":
    sys.exit(main())
