"""The translations' compiler refuses a faulty PO file, naming its file and line; a sound one compiles."""
import os
import subprocess
import sys
import tempfile
import unittest

COMPILER = os.environ["KUKKA_PO_COMPILE"]

HEADER = '''msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\\n"
'''

TEMPLATE = HEADER + '''
#. main menu
#. row 2, from column 29; at most 12 columns; code page 437
msgctxt "menu.lines.0"
msgid "PÄÄVALIKKO"
msgstr ""

#. question screen
#. row 1, from column 30; at most 20 columns; code page 437
msgctxt "questions.title"
msgid "KYSYMYS {}"
msgstr ""

#. the browser's page
#. no width limit; UTF-8
msgctxt "page.snapshotSaved"
msgid "Tallennettu {}."
msgstr ""
'''


def entry(key, original, translation, flags=""):
    return f'\n{flags}msgctxt "{key}"\nmsgid "{original}"\nmsgstr "{translation}"\n'


MENU = entry("menu.lines.0", "PÄÄVALIKKO", "MAIN MENU")
TITLE = entry("questions.title", "KYSYMYS {}", "QUESTION {}")
SAVED = entry("page.snapshotSaved", "Tallennettu {}.", "Saved {}.")

# name, PO file, the line named, what the message says
FAULTS = [
    ("missing key", HEADER + MENU + TITLE, None, "missing key page.snapshotSaved"),
    ("unknown key", HEADER + MENU + TITLE + SAVED + entry("menu.lines.9", "X", "Y"), 17, "menu.lines.9: unknown key"),
    ("key twice", HEADER + MENU + TITLE + SAVED + MENU, 17, "the key again"),
    ("wider than its place", HEADER + entry("menu.lines.0", "PÄÄVALIKKO", "THE MAIN MENU") + TITLE + SAVED, 5,
     "13 columns where the place takes 12"),
    ("a placeholder lost", HEADER + MENU + entry("questions.title", "KYSYMYS {}", "QUESTION") + SAVED, 9,
     "0 placeholders"),
    ("a placeholder more", HEADER + MENU + TITLE + entry("page.snapshotSaved", "Tallennettu {}.", "Saved {} {}."), 13,
     "2 placeholders"),
    ("not in code page 437", HEADER + entry("menu.lines.0", "PÄÄVALIKKO", "MENU €") + TITLE + SAVED, 5, "U+20AC"),
    ("a control character", HEADER + entry("menu.lines.0", "PÄÄVALIKKO", "MENU\\t") + TITLE + SAVED, 5, "U+0009"),
    ("a line break on a row", HEADER + entry("menu.lines.0", "PÄÄVALIKKO", "MAIN\\nMENU") + TITLE + SAVED, 5,
     "a line break"),
    ("fuzzy", HEADER + entry("menu.lines.0", "PÄÄVALIKKO", "MAIN MENU", "#, fuzzy\n") + TITLE + SAVED, 5, "fuzzy"),
    ("not translated", HEADER + entry("menu.lines.0", "PÄÄVALIKKO", "") + TITLE + SAVED, 5, "not translated"),
    ("an old original", HEADER + entry("menu.lines.0", "VALIKKO", "MAIN MENU") + TITLE + SAVED, 5,
     "msgid is not the original's"),
    ("unreadable", HEADER + MENU + "msgid what\n" + TITLE + SAVED, 8, "double quotes"),
]


class PoCompile(unittest.TestCase):
    def run_compiler(self, po_text):
        with tempfile.TemporaryDirectory() as folder:
            template = os.path.join(folder, "kukkaviisari.pot")
            po = os.path.join(folder, "xx.po")
            output = os.path.join(folder, "translations.cpp")
            with open(template, "w", encoding="utf-8") as f:
                f.write(TEMPLATE)
            with open(po, "w", encoding="utf-8") as f:
                f.write(po_text)
            run = subprocess.run([sys.executable, COMPILER, "--template", template, "--output", output, po],
                                 capture_output=True, text=True, timeout=60)
            written = open(output, encoding="utf-8").read() if os.path.exists(output) else None
            return run, po, written

    def test_faults_name_the_file_and_line(self):
        for name, po_text, line, message in FAULTS:
            with self.subTest(name):
                run, po, written = self.run_compiler(po_text)
                self.assertEqual(run.returncode, 1, run.stderr)
                self.assertIsNone(written)
                where = f"{po}:{line}:" if line else f"{po}:"
                self.assertTrue(any(l.startswith(where) and message in l for l in run.stderr.splitlines()),
                                f"wanted {where} ... {message}, saw:\n{run.stderr}")

    def test_a_sound_file_compiles_to_code_page_437_and_utf8(self):
        run, _, written = self.run_compiler(HEADER + "#. a translator's note\n" + MENU + TITLE + SAVED)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertIn('"MAIN MENU"', written)
        self.assertIn('"Saved {}."', written)
        self.assertIn('"xx"', written)
        # Ä is 0x8E in code page 437, in UTF-8 two bytes.
        run, _, written = self.run_compiler(
            HEADER + entry("menu.lines.0", "PÄÄVALIKKO", "MENÜ Ä") + TITLE +
            entry("page.snapshotSaved", "Tallennettu {}.", "Ä {}."))
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertIn('"MEN\\232 \\216", 6', written)
        self.assertIn('"\\303\\204 {}.", 6', written)


if __name__ == "__main__":
    unittest.main()
