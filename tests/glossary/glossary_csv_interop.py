"""Glossary CSV files against Python's csv module, both ways.

Usage: glossary_csv_interop.py GLOSSARY_CSV_SAMPLE FOLDER. The sample program writes the export
of a few awkward entries with their values (expected.json), and imports a file it is given.
"""

import csv
import json
import os
import subprocess
import sys
import unittest

SAMPLE, FOLDER = sys.argv[1], sys.argv[2]
COLUMNS = ["Title", "Subject", "Date", "Glossary"]


class Interop(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        os.makedirs(FOLDER, exist_ok=True)
        subprocess.run([SAMPLE, "export", FOLDER], check=True)
        with open(os.path.join(FOLDER, "expected.json"), encoding="utf-8") as f:
            cls.entries = json.load(f)

    def test_export_reads_back_with_the_csv_module(self):
        with open(os.path.join(FOLDER, "entries.csv"), encoding="utf-8", newline="") as f:
            rows = list(csv.reader(f))
        self.assertEqual(rows[0], COLUMNS)
        self.assertEqual(rows[1:], self.entries)

    def check_import(self, name, encoding, **dialect):
        path = os.path.join(FOLDER, name)
        with open(path, "w", encoding=encoding, newline="") as f:
            writer = csv.writer(f, **dialect)
            writer.writerow(COLUMNS)
            writer.writerows(self.entries)
        subprocess.run([SAMPLE, "import", path, FOLDER], check=True)
        with open(os.path.join(FOLDER, "imported.json"), encoding="utf-8") as f:
            self.assertEqual(json.load(f), self.entries)

    def test_files_the_csv_module_writes_import_whole(self):
        self.check_import("excel.csv", "utf-8")
        self.check_import("bom-semicolon.csv", "utf-8-sig", delimiter=";",
                          quoting=csv.QUOTE_ALL, lineterminator="\n")
        self.check_import("tab.csv", "utf-8", dialect="excel-tab")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
