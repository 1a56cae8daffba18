#!/usr/bin/python3
"""Checks a fact collection against what the fact table and the fact panel can hold.

Usage: /usr/bin/python3 assets/check_facts.py [--language CODE] [--min-facts N]
                                              [FACTS_CSV [PICTURES_DIR]]
Defaults: English; the language's list (facts.csv beside this script for English,
languages/<code>/facts.csv for the others) and pictures/ beside this script. Prints every fault
with its line number and exits non-zero when there is one.

English is ASCII; its numbers group digits with commas and may lead with "$". The other
languages (those with a languages/<code>/facts.txt) are UTF-8, stored in their tables as
Latin-1, so every letter must be one Latin-1 has, written as one character (NFC: "\u00e4", not
"a" and a combining mark); widths count letters. Their facts.txt says how their numbers are
grouped ("numbers=spaced": a blank between the groups of three digits from five digits on,
12 700, none below, 2000, as the RAE and DIN 5008 write them; "numbers=dotted": a dot from four
digits on, 1.500) and which word leans on another fact ("leaning=auch").

The panel draws the text rows from x = 25 in an 8-pixel font; 31 characters reach the picture
frame at x = 280, so every row, the sentence included, must fit 31 characters. The sentence
row is the beginning, a space, the number and a space and the end ('B' leaves the beginning
out, 'E' the end; an end of exactly "." follows the number without the space).

Facts come in random order, so each must stand alone ("also" leans on another fact), and the
row a fact ends on carries its full stop (or "!" or "?") unless that row is full.
"""
import argparse
import csv
import io
import os
import re
import sys
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))
HEADER = ["LINE_A", "LINE_B", "LINE_C", "SENTNC_BEG", "SENTNC_END", "NUM_POS", "NUM_LINE",
          "NUMBER", "PIC_FILE", "PICTURE", "SOURCE"]
TEXT_FIELDS = ["LINE_A", "LINE_B", "LINE_C", "SENTNC_BEG", "SENTNC_END"]
ROW_WIDTH = 31
# Up to 13 digits (the register), with commas between all groups of three or none, and one
# leading dollar sign; no leading zero, so the number reads as it is written.
NUMBER = re.compile(r"^\$?(0|[1-9][0-9]*|[1-9][0-9]{0,2}(,[0-9]{3})+)$")
# Up to four digits as they are, from five on a blank between all groups (German, Spanish).
SPACED_NUMBER = re.compile(r"^(0|[1-9][0-9]{0,3}|[1-9][0-9]{1,2}( [0-9]{3})+|[1-9]( [0-9]{3}){2,})$")
# Up to three digits as they are, from four on a dot between all groups (Brazilian).
DOTTED_NUMBER = re.compile(r"^(0|[1-9][0-9]{0,2}|[1-9][0-9]{0,2}(\.[0-9]{3})+)$")
NUMBER_STYLES = {
    "spaced": (SPACED_NUMBER, "digits, from five digits on a blank between groups of three"),
    "dotted": (DOTTED_NUMBER, "digits, from four digits on a dot between groups of three"),
}
LANGUAGES_DIR = os.path.join(os.path.dirname(HERE), "languages")
PICTURE_GROUPS = {"": 0, "ZORB.PCX": 0, "ZORB2.PCX": 48}


class Language:
    """What differs between the languages' lists: how text is stored, how numbers are written,
    and the word that leans on another fact."""

    def __init__(self, code, latin1, number, number_rule, leaning):
        self.code = code
        self.latin1 = latin1
        self.number = number
        self.number_rule = number_rule
        self.leaning = leaning


def read_language(code, path):
    """The rules of languages/<code>/facts.txt: key=value lines, # comments."""
    settings = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line and not line.startswith("#"):
                key, _, value = line.partition("=")
                settings[key.strip()] = value.strip()
    number, rule = NUMBER_STYLES[settings["numbers"]]
    return Language(code, True, number, rule, r"\b%s\b" % re.escape(settings["leaning"]))


def listed_languages():
    languages = {
        "en": Language("en", False, NUMBER,
                       "digits with commas between groups of three and an optional leading $",
                       r"\balso\b"),
    }
    for code in sorted(os.listdir(LANGUAGES_DIR)):
        path = os.path.join(LANGUAGES_DIR, code, "facts.txt")
        if os.path.isfile(path):
            languages[code] = read_language(code, path)
    return languages


LANGUAGES = listed_languages()


def default_list(code):
    if code == "en":
        return os.path.join(HERE, "facts.csv")
    return os.path.join(os.path.dirname(HERE), "languages", code, "facts.csv")


def sentence_width(pos, beg, number, end):
    tail = 0 if end == "." else (1 + len(end) if end else 0)
    if pos == "B":
        return len(number) + tail
    if pos == "M":
        return len(beg) + 1 + len(number) + tail
    return len(beg) + 1 + len(number)


def sentence_text(pos, beg, number, end):
    if pos == "B":
        return number + ("" if end in ("", ".") else " ") + end
    if pos == "M":
        return beg + " " + number + ("" if end in ("", ".") else " ") + end
    return beg + " " + number


def drawn_rows(f):
    """The rows of a fact from the top as the panel draws them (S is the sentence)."""
    texts = [t for t in (f["LINE_A"], f["LINE_B"], f["LINE_C"]) if t]
    line = int(f["NUM_LINE"])
    sentence = sentence_text(f["NUM_POS"], f["SENTNC_BEG"], f["NUMBER"], f["SENTNC_END"])
    return texts[:line - 1] + [sentence] + texts[line - 1:]


def check_row(f, pictures_dir, language=LANGUAGES["en"]):
    """The faults of one fact (a dict of the header's fields), as a list of texts."""
    faults = []
    for name in TEXT_FIELDS + ["NUMBER", "SOURCE"]:
        value = f[name]
        if value != value.strip():
            faults.append("%s has blanks at its start or end" % name)
        if len(value) > ROW_WIDTH and name != "SOURCE":
            faults.append("%s is %d characters, more than %d" % (name, len(value), ROW_WIDTH))
    if not f["SOURCE"].strip():
        faults.append("SOURCE is empty: name where the number can be checked")

    pos = f["NUM_POS"]
    if pos not in ("B", "M", "E"):
        faults.append("NUM_POS %r is not B, M or E" % pos)
    if pos == "B" and f["SENTNC_BEG"]:
        faults.append("NUM_POS B does not draw SENTNC_BEG %r" % f["SENTNC_BEG"])
    if pos == "E" and f["SENTNC_END"]:
        faults.append("NUM_POS E does not draw SENTNC_END %r" % f["SENTNC_END"])
    if pos in ("M", "E") and not f["SENTNC_BEG"]:
        faults.append("NUM_POS %s needs a SENTNC_BEG" % pos)

    number = f["NUMBER"]
    digits = sum(c.isdigit() for c in number)
    if not language.number.match(number):
        faults.append("NUMBER %r is not %s" % (number, language.number_rule))
    elif digits > 13:
        faults.append("NUMBER %r has %d digits, more than 13" % (number, digits))
    if len(number) > 18:
        faults.append("NUMBER %r is longer than 18 characters" % number)

    a, b, c = f["LINE_A"], f["LINE_B"], f["LINE_C"]
    if (b and not a) or (c and not b):
        faults.append("text lines must fill LINE_A, LINE_B, LINE_C in order (a line after an "
                      "empty one is never drawn)")
    rows = 1 if not a else 2 if not b else 3 if not c else 4
    if not re.fullmatch(r"[1-4]", f["NUM_LINE"]):
        faults.append("NUM_LINE %r is not 1..4" % f["NUM_LINE"])
    elif int(f["NUM_LINE"]) > rows:
        faults.append("NUM_LINE %s leaves an empty row above the sentence (%d rows)" % (
            f["NUM_LINE"], rows))

    if pos in ("B", "M", "E"):
        width = sentence_width(pos, f["SENTNC_BEG"], number, f["SENTNC_END"])
        if width > ROW_WIDTH:
            faults.append("the sentence row is %d characters, more than %d" % (width, ROW_WIDTH))

    leaning = re.search(language.leaning, " ".join(f[n] for n in TEXT_FIELDS), re.IGNORECASE)
    if leaning:
        faults.append("\"%s\" leans on another fact; facts come in random order" %
                      leaning.group(0).lower())
    if pos in ("B", "M", "E") and re.fullmatch(r"[1-4]", f["NUM_LINE"]) and \
            int(f["NUM_LINE"]) <= rows:
        last = drawn_rows(f)[-1]
        if len(last) < ROW_WIDTH and not last.endswith((".", "!", "?")):
            faults.append("the last row %r has room for a full stop" % last)

    group = f["PIC_FILE"].upper()
    picture = f["PICTURE"]
    if group not in PICTURE_GROUPS:
        faults.append("PIC_FILE %r is not empty, ZORB.PCX or ZORB2.PCX" % f["PIC_FILE"])
    if not re.fullmatch(r"[0-9]{1,3}", picture):
        faults.append("PICTURE %r is not a number 0..999" % picture)
    elif int(picture) == 0:
        if group:
            faults.append("PIC_FILE %r without a PICTURE" % f["PIC_FILE"])
    elif not group:
        faults.append("PICTURE %s without a PIC_FILE" % picture)
    elif group in PICTURE_GROUPS:
        k = int(picture) - 1 + PICTURE_GROUPS[group]
        if not os.path.exists(os.path.join(pictures_dir, "zb%d.svg" % k)):
            faults.append("PICTURE %s of %s is ZB%d.PCX, but there is no zb%d.svg" % (
                picture, group, k, k))
    return faults


def text_faults(text):
    """Letters a Latin-1 table cannot hold, or holds under another spelling, as
    (line number, text)."""
    faults = []
    for number, line in enumerate(text.split("\n"), 1):
        if unicodedata.normalize("NFC", line) != line:
            faults.append((number, "not in NFC: write each accented letter as one character"))
        for c in line:
            if ord(c) > 0xFF:
                faults.append((number, "U+%04X %s is not a Latin-1 letter" % (
                    ord(c), unicodedata.name(c, "(unnamed)"))))
            elif 0x80 <= ord(c) <= 0x9F:
                faults.append((number, "U+%04X is a control character" % ord(c)))
    return faults


def check_file(path, pictures_dir, language=LANGUAGES["en"]):
    """All faults of the file as (line number, text); and the number of facts read."""
    with open(path, "rb") as f:
        raw = f.read()
    encoding = "utf-8" if language.latin1 else "ascii"
    try:
        text = raw.decode(encoding)
    except UnicodeDecodeError as e:
        line = raw[:e.start].count(b"\n") + 1
        return [(line, "not %s (byte 0x%02X)" % ("UTF-8" if language.latin1 else "ASCII",
                                                 raw[e.start]))], 0
    if language.latin1:
        if text.startswith("\ufeff"):
            text = text[1:]
        faults = text_faults(text)
        if faults:
            return faults, 0
    if text and not text.endswith("\n"):
        return [(text.count("\n") + 1, "the last line has no line break")], 0
    reader = csv.reader(io.StringIO(text, newline=""), strict=True)
    faults = []
    facts = 0
    try:
        header = next(reader, None)
        if header != HEADER:
            return [(1, "the header must be " + ",".join(HEADER))], 0
        seen = {}
        for row in reader:
            line = reader.line_num
            if len(row) != len(HEADER):
                faults.append((line, "%d columns, not %d (quote a field holding a comma)" % (
                    len(row), len(HEADER))))
                continue
            facts += 1
            f = dict(zip(HEADER, row))
            faults += [(line, t) for t in check_row(f, pictures_dir, language)]
            key = tuple(row[:8])
            if key in seen:
                faults.append((line, "the same fact as line %d" % seen[key]))
            seen.setdefault(key, line)
    except csv.Error as e:
        faults.append((reader.line_num, "CSV: %s" % e))
    return faults, facts


def main(argv):
    parser = argparse.ArgumentParser(description="Checks a fact list.")
    parser.add_argument("--language", choices=sorted(LANGUAGES), default="en")
    parser.add_argument("--min-facts", type=int, default=0)
    parser.add_argument("facts", nargs="?")
    parser.add_argument("pictures", nargs="?", default=os.path.join(HERE, "pictures"))
    args = parser.parse_args(argv[1:])
    path = args.facts or default_list(args.language)
    faults, facts = check_file(path, args.pictures, LANGUAGES[args.language])
    if not faults and facts < args.min_facts:
        faults = [(1, "%d facts, fewer than %d" % (facts, args.min_facts))]
    for line, text in faults:
        print("%s:%d: %s" % (path, line, text))
    if faults:
        return 1
    print("%s: %d facts, all within the limits" % (path, facts))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
