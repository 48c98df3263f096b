"""The built-in quality grades of a rescued collection describe their grade: version-11 files of
a coin and a banknote collection, written here byte by byte, whose third collectible cannot be
read are saved by tamtool resave with the grades of a new collection, each coin and banknote
grade with its paragraph of the string table."""
import os
import struct
import unittest

from tamtool_env import TempFolder, run_tamtool

STRINGS = os.path.join(os.path.dirname(__file__), "..", "..", "res", "strings.txt")


def string_table():
    texts = {}
    with open(STRINGS, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line and not line.startswith("#") and "\t" in line:
                ident, text = line.split("\t", 1)
                texts[int(ident)] = text
    return texts


def text(s):
    data = s.encode("ascii")
    assert len(data) < 255
    return bytes([len(data)]) + data


def dword(v):
    return struct.pack("<I", v)


def flt(v):
    return struct.pack("<f", v)


def base_record(title, index):
    """A collectible base record: a root record of version 9 (no pictures, links or custom
    fields), then the collectible's own part of version 5."""
    root = (bytes([9]) + text(title) + text("") + text("") + bytes([1]) + dword(0)
            + bytes([1]) + dword(2001) + dword(4) + dword(9) + bytes([1]) + dword(0) + bytes([0]))
    prices_year = bytes([1]) + dword(0) + bytes([2]) + flt(2.5) + flt(0.0) + bytes([1]) + dword(1999) + dword(1)
    own = (bytes([5]) + dword(0) + dword(index) + text("Box") + text("Ann") + text("") + text("VF")
           + text("Peru") + text("Sol") + text("") + bytes([2]) + text("") + dword(0)
           + bytes([2]) + text("") + text("") + dword(0) + bytes([1]) + dword(2010) + dword(5) + dword(15))
    return root + prices_year + own


def money_record(title, index, version=1):
    """A coin or banknote of the oldest money version: in use, face value 0.1."""
    return base_record(title, index) + bytes([version]) + dword(0) + flt(0.1)


def damaged_file(kind):
    """Version 11, the root container holding three collectibles, the third of a money version
    no program wrote, then bytes nothing should read."""
    header = bytes([11]) + text("") + text("Ann") + text("Rescued") + text("") + dword(3) + bytes([0, kind])
    items = [money_record("first", 1), money_record("second", 2), money_record("third", 3, version=0xEE)]
    root = (struct.pack("<H", 0) + bytes([5, 0, 1]) + dword(1) * 6 + text("Rescued") + text("") + bytes([0])
            + dword(1) + dword(len(items)))
    return header + root + b"".join(items) + b"\xEE\xEE"


class RescuedGradesTest(unittest.TestCase):
    def test_coin_and_banknote_grades_get_their_descriptions(self):
        table = string_table()
        cases = (
            ("coin", 0, range(14710, 14721)),
            ("banknote", 1, range(14730, 14739)),
        )
        for name, kind, ids in cases:
            with self.subTest(name), TempFolder() as folder:
                src = os.path.join(folder, name + "-v11.tam")
                with open(src, "wb") as f:
                    f.write(damaged_file(kind))
                out = os.path.join(folder, "rescued.tam")
                proc = run_tamtool("resave", src, out)
                self.assertIn("recovered", proc.stderr_text)
                self.assertIn("2 collectibles", proc.stderr_text)
                with open(out, "rb") as f:
                    saved = f.read()
                descriptions = [table[i] for i in ids]
                self.assertEqual(len(set(descriptions)), len(descriptions))
                for description in descriptions:
                    self.assertTrue(description)
                    # a grade's comment is kept as a minimal RTF around the plain text
                    stored = b"{\\rtf1\\deftab708\\pard\\plain " + description.encode("utf-8") + b"}"
                    self.assertEqual(saved.count(stored), 1, description)


if __name__ == "__main__":
    unittest.main()
