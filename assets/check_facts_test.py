#!/usr/bin/python3
"""The fact check refuses each kind of fault that the fact table or the panel cannot show.

Usage: /usr/bin/python3 assets/check_facts_test.py
"""
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_facts  # noqa: E402

GOOD = {"LINE_A": "Spiders are not insects.", "LINE_B": "", "LINE_C": "",
        "SENTNC_BEG": "A spider has", "SENTNC_END": "legs.", "NUM_POS": "M", "NUM_LINE": "2",
        "NUMBER": "8", "PIC_FILE": "ZORB.PCX", "PICTURE": "2", "SOURCE": "Britannica: spider"}


class CheckRow(unittest.TestCase):
    def setUp(self):
        self.pictures = tempfile.mkdtemp(prefix="brovik_facts_")
        self.addCleanup(shutil.rmtree, self.pictures)
        for k in (0, 1, 49):
            open(os.path.join(self.pictures, "zb%d.svg" % k), "w").close()

    def faults(self, **changes):
        fact = dict(GOOD)
        fact.update(changes)
        return check_facts.check_row(fact, self.pictures)

    def test_accepted(self):
        cases = [
            {},
            {"NUMBER": "1,000,000,000,000", "NUM_POS": "B", "SENTNC_BEG": ""},
            {"NUMBER": "$1,000,000", "SENTNC_END": "."},
            {"NUMBER": "$7,200,000", "NUM_POS": "E", "SENTNC_END": "", "LINE_B": "A lot!"},
            {"SENTNC_END": "legs?"},
            {"NUM_LINE": "1", "LINE_A": "Spiders are not insects:", "LINE_B": "they have 8."},
            {"NUM_POS": "E", "SENTNC_BEG": "a" * 27, "NUMBER": "123", "SENTNC_END": ""},  # full
            {"NUMBER": "1234567890123", "NUM_POS": "B", "SENTNC_BEG": ""},
            {"NUM_POS": "B", "SENTNC_BEG": "", "NUM_LINE": "1", "LINE_A": ""},
            {"SENTNC_BEG": "a" * 19, "SENTNC_END": "b" * 9},  # 19 + 1 + 1 + 1 + 9 = 31
            {"SENTNC_BEG": "a" * 28, "NUMBER": "12", "SENTNC_END": "."},  # "." needs no gap
            {"NUM_POS": "E", "SENTNC_BEG": "a" * 29, "SENTNC_END": ""},
            {"PIC_FILE": "", "PICTURE": "0"},
            {"PIC_FILE": "zorb2.pcx", "PICTURE": "2"},  # ZB49
            {"LINE_A": "x" * 31},
        ]
        for case in cases:
            with self.subTest(case=case):
                self.assertEqual(self.faults(**case), [])

    def test_refused(self):
        cases = [
            ({"LINE_B": "y" * 32, "NUM_LINE": "2"}, "LINE_B is 32"),
            ({"SENTNC_BEG": "a" * 19, "SENTNC_END": "b" * 10}, "sentence row is 32"),
            ({"NUM_POS": "B", "SENTNC_BEG": "", "NUMBER": "1,000,000,000,000",
              "SENTNC_END": "c" * 14}, "sentence row is 32"),
            ({"NUM_POS": "X"}, "NUM_POS"),
            ({"NUM_POS": "B"}, "does not draw SENTNC_BEG"),
            ({"NUM_POS": "E"}, "does not draw SENTNC_END"),
            ({"NUM_LINE": "0"}, "NUM_LINE"),
            ({"NUM_LINE": "5"}, "NUM_LINE"),
            ({"NUM_LINE": "3"}, "empty row"),
            ({"LINE_A": "", "LINE_B": "text"}, "in order"),
            ({"LINE_C": "text", "NUM_LINE": "1"}, "in order"),
            ({"NUMBER": "12345678901234"}, "more than 13"),
            ({"NUMBER": "1,00,000"}, "groups of three"),
            ({"NUMBER": "1000,000"}, "groups of three"),
            ({"NUMBER": "3.5"}, "groups of three"),
            ({"NUMBER": "$$5"}, "groups of three"),
            ({"NUMBER": "007"}, "groups of three"),
            ({"NUMBER": ""}, "groups of three"),
            ({"PICTURE": "3"}, "no zb2.svg"),
            ({"PIC_FILE": "ZORB2.PCX", "PICTURE": "1"}, "no zb48.svg"),
            ({"PIC_FILE": "OTHER.PCX"}, "PIC_FILE"),
            ({"PIC_FILE": ""}, "without a PIC_FILE"),
            ({"PICTURE": "0"}, "without a PICTURE"),
            ({"PICTURE": "-1"}, "PICTURE"),
            ({"SOURCE": ""}, "SOURCE"),
            ({"LINE_A": "padded "}, "blanks"),
            ({"LINE_A": "A spider also has"}, "also"),
            ({"SENTNC_BEG": "Also, a spider has"}, "also"),
            ({"SENTNC_END": "legs"}, "room for a full stop"),
            ({"NUM_POS": "E", "SENTNC_END": ""}, "room for a full stop"),
            ({"NUM_LINE": "1", "LINE_B": "they have 8"}, "room for a full stop"),
        ]
        for case, expected in cases:
            with self.subTest(case=case):
                found = self.faults(**case)
                self.assertTrue(any(expected in f for f in found), found)


class CheckGermanAndSpanishRow(CheckRow):
    """German and Spanish rows: letters counted as letters, numbers grouped with blanks."""

    def faults(self, language="de", **changes):
        fact = dict(GOOD)
        fact.update(changes)
        return check_facts.check_row(fact, self.pictures, check_facts.LANGUAGES[language])

    def test_accepted(self):
        cases = [
            {"NUMBER": "2000"},
            {"NUMBER": "0"},
            {"NUMBER": "12 700", "SENTNC_BEG": "Über", "SENTNC_END": "Äpfel."},
            {"NUMBER": "150 000 000"},
            {"NUMBER": "1 000 000 000 000", "NUM_POS": "B", "SENTNC_BEG": ""},
            {"LINE_A": "\u00e4" * 31},  # 31 letters, 62 bytes of UTF-8
            {"SENTNC_BEG": "\u00fc" * 19, "SENTNC_END": "\u00df" * 9},
            {"LINE_A": "Also gut."},  # German "also" is "so", no leaning
            {"language": "es", "LINE_A": "¿Cuántas patas tiene?", "SENTNC_END": "patas."},
        ]
        for case in cases:
            with self.subTest(case=case):
                self.assertEqual(self.faults(**case), [])

    def test_refused(self):
        cases = [
            ({"NUMBER": "1 000"}, "blank between groups"),
            ({"NUMBER": "12700"}, "blank between groups"),
            ({"NUMBER": "12.700"}, "blank between groups"),
            ({"NUMBER": "12,700"}, "blank between groups"),
            ({"NUMBER": "1 2345"}, "blank between groups"),
            ({"NUMBER": "1  000"}, "blank between groups"),
            ({"NUMBER": "$5"}, "blank between groups"),
            ({"NUMBER": "12 345 678 901 234"}, "more than 13"),
            ({"LINE_B": "\u00f6" * 32, "NUM_LINE": "2"}, "LINE_B is 32"),
            ({"SENTNC_BEG": "\u00fc" * 19, "SENTNC_END": "b" * 10}, "sentence row is 32"),
            ({"LINE_A": "Eine Spinne hat auch"}, "\"auch\" leans"),
            ({"language": "es", "LINE_A": "La araña también"}, "\"también\" leans"),
            ({"SENTNC_END": "Beine"}, "room for a full stop"),
        ]
        for case, expected in cases:
            with self.subTest(case=case):
                found = self.faults(**case)
                self.assertTrue(any(expected in f for f in found), found)


class CheckBrazilianRow(CheckRow):
    """Brazilian Portuguese rows: numbers grouped with a dot from four digits on."""

    def faults(self, **changes):
        fact = dict(GOOD)
        fact.update(changes)
        return check_facts.check_row(fact, self.pictures, check_facts.LANGUAGES["pt-BR"])

    def test_accepted(self):
        cases = [
            {"NUMBER": "0"},
            {"NUMBER": "999"},
            {"NUMBER": "1.500"},
            {"NUMBER": "12.700", "SENTNC_BEG": "São", "SENTNC_END": "ações."},
            {"NUMBER": "150.000.000"},
            {"NUMBER": "1.000.000.000.000", "NUM_POS": "B", "SENTNC_BEG": ""},
            {"LINE_A": "Uma aranha tem 8 patas.", "LINE_B": "É verdade!"},
        ]
        for case in cases:
            with self.subTest(case=case):
                self.assertEqual(self.faults(**case), [])

    def test_refused(self):
        cases = [
            ({"NUMBER": "1500"}, "dot between groups"),
            ({"NUMBER": "12700"}, "dot between groups"),
            ({"NUMBER": "12 700"}, "dot between groups"),
            ({"NUMBER": "12,700"}, "dot between groups"),
            ({"NUMBER": "1.2345"}, "dot between groups"),
            ({"NUMBER": "1.000000"}, "dot between groups"),
            ({"NUMBER": "0.500"}, "dot between groups"),
            ({"NUMBER": "1..000"}, "dot between groups"),
            ({"NUMBER": "3,5"}, "dot between groups"),
            ({"NUMBER": "$5"}, "dot between groups"),
            ({"NUMBER": "12.345.678.901.234"}, "more than 13"),
            ({"LINE_A": "Uma aranha também tem"}, "\"também\" leans"),
            ({"SENTNC_BEG": "Também tem"}, "\"também\" leans"),
            ({"SENTNC_END": "patas"}, "room for a full stop"),
        ]
        for case, expected in cases:
            with self.subTest(case=case):
                found = self.faults(**case)
                self.assertTrue(any(expected in f for f in found), found)


class CheckFile(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="brovik_facts_")
        self.addCleanup(shutil.rmtree, self.dir)
        open(os.path.join(self.dir, "zb1.svg"), "w").close()

    def check(self, body):
        path = os.path.join(self.dir, "facts.csv")
        with open(path, "wb") as f:
            f.write(body)
        return check_facts.check_file(path, self.dir)

    HEAD = (",".join(check_facts.HEADER) + "\n").encode()
    ROW = b'Spiders are not insects.,,,A spider has,legs.,M,2,8,ZORB.PCX,2,"Britannica, spider"\n'

    def test_a_good_file(self):
        self.assertEqual(self.check(self.HEAD + self.ROW + self.ROW.replace(b",8,", b",9,")),
                         ([], 2))

    def test_file_faults(self):
        cases = [
            (self.ROW, "header"),
            (self.HEAD + self.ROW.replace(b'"Britannica, spider"', b"Britannica, spider"),
             "12 columns"),
            (self.HEAD + self.ROW.replace(b"Spiders", "Spi\u00e9ders".encode()), "not ASCII"),
            (self.HEAD + self.ROW.replace(b",8,", b',"1,000",'),
             None),
            (self.HEAD + self.ROW + self.ROW, "same fact"),
            (self.HEAD + self.ROW.rstrip(b"\n"), "line break"),
        ]
        for body, expected in cases:
            with self.subTest(expected=expected):
                faults, _ = self.check(body)
                if expected is None:
                    self.assertEqual(faults, [])
                else:
                    self.assertTrue(any(expected in t for _, t in faults), faults)


class CheckGermanFile(unittest.TestCase):
    """A German or Spanish list is UTF-8 of letters a Latin-1 table can hold, one each."""

    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="brovik_facts_")
        self.addCleanup(shutil.rmtree, self.dir)
        open(os.path.join(self.dir, "zb1.svg"), "w").close()
        self.path = os.path.join(self.dir, "facts.csv")

    HEAD = (",".join(check_facts.HEADER) + "\n").encode()
    ROW = ("Spinnen sind keine Insekten.,,,Eine Spinne hat,Beine.,M,2,8,ZORB.PCX,2,"
           "\"Brockhaus, Spinnen\"\n").encode()

    def check(self, body, code="de"):
        with open(self.path, "wb") as f:
            f.write(body)
        return check_facts.check_file(self.path, self.dir, check_facts.LANGUAGES[code])

    def test_a_good_file(self):
        body = self.HEAD + self.ROW + self.ROW.replace(b"Beine.", "Füße.".encode())
        self.assertEqual(self.check(body), ([], 2))
        self.assertEqual(self.check(b"\xef\xbb\xbf" + body), ([], 2))

    def test_file_faults(self):
        cases = [
            (self.ROW.replace(b"Beine", "Beine \u20ac".encode()), "U+20AC"),
            (self.ROW.replace(b"Beine", "Fu\u0308\u00dfe".encode()), "NFC"),
            (self.ROW.replace(b"Beine", b"F\xfc\xdfe"), "not UTF-8"),
            (self.ROW.replace(b"Beine", "Be\u0085ine".encode()), "control character"),
            (self.ROW.replace(b",8,", b',"1,000",'), "blank between groups"),
        ]
        for row, expected in cases:
            with self.subTest(expected=expected):
                faults, _ = self.check(self.HEAD + row)
                self.assertTrue(any(expected in t for _, t in faults), faults)
        # English stays ASCII.
        faults, _ = self.check(self.HEAD + self.ROW.replace(b"Beine", "Füße".encode()), "en")
        self.assertTrue(any("not ASCII" in t for _, t in faults), faults)

    def test_each_language_finds_its_list(self):
        # The default path is built from the code, "pt-BR" included, as the folder is named.
        for code in check_facts.LANGUAGES:
            with self.subTest(code=code):
                self.assertTrue(os.path.isfile(check_facts.default_list(code)),
                                check_facts.default_list(code))

    def test_the_command_counts_the_facts(self):
        with open(self.path, "wb") as f:
            f.write(self.HEAD + self.ROW)
        args = ["check_facts", "--language", "es", self.path, self.dir]
        self.assertEqual(check_facts.main(args), 0)
        self.assertEqual(check_facts.main(args[:3] + ["--min-facts", "2"] + args[3:]), 1)


if __name__ == "__main__":
    unittest.main()
