"""Our vCard and CSV exports read by independent readers: Python's vobject and csv modules.

Usage: contacts_interop.py CONTACTS_SAMPLE FOLDER. The sample program writes the exports of a
few awkward entries and the entries themselves (expected.json, in the CSV column order).
"""

import csv
import json
import os
import subprocess
import sys
import unittest

import vobject

SAMPLE, FOLDER = sys.argv[1], sys.argv[2]
COLUMNS = ["First Name", "Last Name", "Company", "Home Phone", "Business Phone", "Fax",
           "Home Address", "Business Address", "Notes"]


def lines(text):
    """A stored multi-line value as a vCard reader gives it back: lines joined by LF."""
    return text.replace("\r\n", "\n")


class Interop(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        os.makedirs(FOLDER, exist_ok=True)
        subprocess.run([SAMPLE, FOLDER], check=True)
        with open(os.path.join(FOLDER, "expected.json"), encoding="utf-8") as f:
            cls.entries = [dict(zip(COLUMNS, e)) for e in json.load(f)]

    def check_cards(self, name, version):
        with open(os.path.join(FOLDER, name), "rb") as f:
            data = f.read()
        for line in data.split(b"\r\n"):
            self.assertLessEqual(len(line), 75)
        cards = list(vobject.readComponents(data.decode("utf-8")))
        self.assertEqual(len(cards), len(self.entries))
        for card, e in zip(cards, self.entries):
            self.assertEqual(card.version.value, version)
            self.assertEqual(card.n.value.family, e["Last Name"])
            self.assertEqual(card.n.value.given, e["First Name"])
            names = " ".join(v for v in (e["First Name"], e["Last Name"]) if v)
            self.assertEqual(card.fn.value, names or e["Company"])
            if e["Company"]:
                self.assertEqual(card.org.value, [e["Company"]])
            tels = {t.params["TYPE"][0]: t.value for t in card.contents.get("tel", [])}
            expected = {k: e[c] for k, c in (("home", "Home Phone"), ("work", "Business Phone"),
                                              ("fax", "Fax")) if e[c]}
            self.assertEqual(tels, expected)
            adrs = {a.params["TYPE"][0]: a.value.street for a in card.contents.get("adr", [])}
            expected = {k: lines(e[c]) for k, c in (("home", "Home Address"),
                                                     ("work", "Business Address")) if e[c]}
            self.assertEqual(adrs, expected)
            if e["Notes"]:
                self.assertEqual(card.note.value, lines(e["Notes"]))

    def test_vcard_4_reads_back_with_vobject(self):
        self.check_cards("cards4.vcf", "4.0")

    def test_vcard_3_reads_back_with_vobject(self):
        self.check_cards("cards3.vcf", "3.0")

    def test_csv_reads_back_with_the_csv_module(self):
        with open(os.path.join(FOLDER, "entries.csv"), encoding="utf-8", newline="") as f:
            rows = list(csv.reader(f))
        self.assertEqual(rows[0], COLUMNS)
        self.assertEqual([dict(zip(COLUMNS, r)) for r in rows[1:]], self.entries)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
