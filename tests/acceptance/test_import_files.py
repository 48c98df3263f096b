"""Import files written by other programs and by the program's own exports, read with
tamtool import-read and compared value for value with what the writer put in."""
import csv
import json
import os
import shutil
import subprocess
import unittest
import xml.etree.ElementTree as ET

from tamtool_env import TEST_DATA, TempFolder, run_tamtool


def import_read(path, separator=None):
    args = ["import-read", path] + ([separator] if separator else [])
    return [json.loads(line) for line in run_tamtool(*args).stdout_text.splitlines()]


def prepared(rows):
    """The preparation the import does: trimmed values, padded rows, and the columns that are
    empty, or "0", in every row left out."""
    rows = [[v.strip() for v in r] for r in rows]
    rows = [r for r in rows if not (len(r) == 1 and r[0] == "")]
    width = max(len(r) for r in rows)
    rows = [r + [""] * (width - len(r)) for r in rows]
    keep = [c for c in range(width)
            if not all(r[c] == "" for r in rows) and not all(r[c] == "0" for r in rows)]
    return [[r[c] for c in keep] for r in rows]


FODS = """<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
 <office:body><office:spreadsheet><table:table table:name="Coins">{rows}</table:table></office:spreadsheet></office:body>
</office:document>
"""

# what the sheet holds, a list of paragraphs per cell (two paragraphs make a line break)
SHEET = [
    [["Title"], ["Country"], ["Year"], ["Comments"]],
    [["Crown, gold"], ["Ελλάδα"], ["1990"], ["first", "second line"]],
    [['The "best" one'], ["Côte d'Ivoire"], ["2001"], ["a; b, c"]],
    [["日本語 😀"], ["Zembla"], ["1850"], ['""']],
]


def fods(sheet):
    def cell(paragraphs):
        text = "".join("<text:p>{}</text:p>".format(
            p.replace("&", "&amp;").replace("<", "&lt;")) for p in paragraphs)
        return '<table:table-cell office:value-type="string">{}</table:table-cell>'.format(text)
    return FODS.format(rows="".join(
        "<table:table-row>{}</table:table-row>".format("".join(cell(c) for c in row)) for row in sheet))


def saved_by_libreoffice(folder, sheet, extension, options):
    """The sheet saved by LibreOffice's text filter with its options (separator, quote, character
    set): the file's path and bytes."""
    source = os.path.join(folder, "coins.fods")
    with open(source, "w", encoding="utf-8") as f:
        f.write(fods(sheet))
    subprocess.run(["soffice", "-env:UserInstallation=file://" + os.path.join(folder, "profile"),
                    "--headless", "--convert-to", extension + ":Text - txt - csv (StarCalc):" + options,
                    "--outdir", folder, source], check=True, capture_output=True, timeout=240)
    written = os.path.join(folder, "coins." + extension)
    with open(written, "rb") as f:
        return written, f.read()


class OtherProgramsTest(unittest.TestCase):
    @unittest.skipUnless(shutil.which("soffice"), "LibreOffice is not installed")
    def test_libreoffice_csv(self):
        with TempFolder() as folder:
            written, raw = saved_by_libreoffice(folder, SHEET, "csv", "44,34,76")
            # the writer quoted the comma, the quotes and the line break
            self.assertIn(b'"first\nsecond line"', raw)
            expected = [["\n".join(c) for c in row] for row in SHEET]
            self.assertEqual(import_read(written, ","), expected)
            # the automatic choice finds the comma
            self.assertEqual(import_read(written), expected)

    @unittest.skipUnless(shutil.which("soffice"), "LibreOffice is not installed")
    def test_libreoffice_unicode_text(self):
        """The sheet saved as "Unicode text" (UTF-16 with its byte-order mark, TAB between the
        cells), and the same text in the other byte order as Python's codec writes it."""
        sheet = [row for row in SHEET if not any(len(c) > 1 for c in row)]
        with TempFolder() as folder:
            written, raw = saved_by_libreoffice(folder, sheet, "txt", "9,34,65535")
            self.assertTrue(raw.startswith(b"\xff\xfe"), raw[:8])
            expected = [["\n".join(c) for c in row] for row in sheet]
            self.assertEqual(import_read(written, "tab"), expected)
            self.assertEqual(import_read(written), expected)
            big = os.path.join(folder, "big.txt")
            with open(big, "wb") as f:
                f.write(b"\xfe\xff" + raw[2:].decode("utf-16-le").encode("utf-16-be"))
            self.assertEqual(import_read(big), expected)

    def test_tellico_csv(self):
        folder = os.path.join(TEST_DATA, "import", "tellico")
        with open(os.path.join(folder, "coins.csv"), encoding="utf-8", newline="") as f:
            rows = list(csv.reader(f))
        read = import_read(os.path.join(folder, "coins.csv"), ",")
        self.assertEqual(read, prepared(rows))
        self.assertIn("Ελλάδα", read[1])
        self.assertIn('The "best" one', read[1])
        self.assertIn("a; b, c\nsecond line", read[2])

    def test_tellico_xml_gives_no_data(self):
        # a namespace, a document type naming a remote DTD and entries three levels deep: no
        # records two levels down, no crash and no network access
        path = os.path.join(TEST_DATA, "import", "tellico", "coins.xml")
        proc = run_tamtool("import-read", path, check=False)
        self.assertEqual(proc.returncode, 1)
        self.assertEqual(proc.stderr_text,
                         "There's no collection data to import in specified file!\n\nFile: " + path + "\n")


class RoundTripTest(unittest.TestCase):
    def test_csv_export_reads_back(self):
        with TempFolder() as folder:
            path = os.path.join(folder, "out.csv")
            run_tamtool("export", "--fixture", "awkward", path)
            with open(path, encoding="utf-8", newline="") as f:
                rows = list(csv.reader(f, delimiter=";"))
            self.assertEqual(import_read(path, ";"), prepared(rows))
            self.assertEqual(import_read(path), prepared(rows))

    def test_xml_export_reads_back(self):
        with TempFolder() as folder:
            path = os.path.join(folder, "out.xml")
            run_tamtool("export", "--fixture", "awkward", path)
            names, rows = [], []
            for item in ET.parse(path).getroot():
                row = []
                for child in item:
                    value = (child.text or "").strip()
                    if len(child) or not value:
                        continue
                    name = child.tag.lower()
                    if name not in names:
                        names.append(name)
                    k = names.index(name)
                    row += [""] * (k + 1 - len(row))
                    row[k] = value
                rows.append(row)
            self.assertEqual(import_read(path), prepared(rows))


if __name__ == "__main__":
    unittest.main()
