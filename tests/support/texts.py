"""The program's texts that the end-to-end tests and benchmarks wait for, as the user sees them."""

# The picture report of a 320 x 200 picture of 8 bits per pixel, on the normal screen.
REPORT = [
    " Tiedoston koko: 65078 tavua",
    " Leveys:         320 pikseliä",
    " Korkeus:        200 pikseliä",
    "",
    " Paina Enter, niin kuva tulee ruutuusi!",
]
PICTURE_MISSING = "Kuvatiedostoa ei löydy."  # the start-up screen's one line without a picture
MENU_PROMPT = "Näpäytä numeroa?"  # row 23 of the menu; the input goes one blank after it


def question_title(n):
    return " " * 29 + "KYSYMYS %d" % n
