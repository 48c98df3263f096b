"""Export cells read back by Python's own CSV and HTML parsers: every value comes back intact."""
import csv
import html.parser
import os
import shutil
import tempfile
import unittest

from tamtool_env import TempFolder, libreoffice_csv_rows, run_tamtool

# The values tamtool writes (tests/tamtool/cmd_cells.cpp), in order.
VALUES = [
    "plain",
    "semi;colon",
    'say "hi"',
    "multi\r\nline comment\r\nthird line",
    "lone\nLF",
    "lone\rCR",
    "___VR___QUOTE___",
    "  padded  ",
    "Tom & Jerry <b>bold</b> 'single' </td></tr>",
    "Ελληνικά 日本語 😀 € ß",
    "",
    '"',
    "&amp; &lt;entity&gt; text",
    "a,b, c",
    "ends with \\",
    '";"\r\n;',
    "=1+2",
    "+33 1 23",
    "-minus",
    "@SUM(A1)",
    '=HYPERLINK("http://x";"y")',
    "\t=1+2",
    "\r=1+2",
]
# the first characters that make a spreadsheet take a text for a formula
FORMULA_STARTS = "=+-@\t\r"
NUMBERS = ["12", "0", "12.50", "12.50", "-7", "4000000000", "Yes", "No"]
CAPTIONS = ["V%d" % i for i in range(len(VALUES))] + [
    "F12", "F0", "F12.5", "D12.5", "I", "U", "Yes", "No", "Date", "NoDate", "Links", "Comments"]


class TableReader(html.parser.HTMLParser):
    """Rows of cells: the cell's tag, its attributes, its text and the tags inside it."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.rows = []
        self.cell = None

    def handle_starttag(self, tag, attrs):
        if tag == "tr":
            self.rows.append([])
        elif tag in ("td", "th"):
            self.cell = {"tag": tag, "attrs": dict(attrs), "text": "", "inner": []}
            self.rows[-1].append(self.cell)
        elif self.cell is not None:
            self.cell["inner"].append((tag, dict(attrs)))

    def handle_endtag(self, tag):
        if tag in ("td", "th"):
            self.cell = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell["text"] += data


class ExportCellsTest(unittest.TestCase):
    def write(self, folder, kind, name):
        path = os.path.join(folder, name)
        run_tamtool("cells", kind, path)
        return path

    def test_csv_row(self):
        with TempFolder() as folder:
            path = self.write(folder, "csv", "row.csv")
            with open(path, newline="", encoding="utf-8") as f:
                records = list(csv.reader(f, delimiter=";", strict=True))
            with open(path, "rb") as f:
                data = f.read()
        self.assertEqual(len(records), 2, records)
        # every cell is followed by ";", so each record ends with an empty field
        for record in records:
            self.assertEqual(record[-1], "")
        self.assertEqual(records[0][:-1], CAPTIONS)
        values = records[1][:-1]
        # a text a spreadsheet would run as a formula comes with an apostrophe before it; the
        # numbers (a negative one too) come as they are
        self.assertEqual(values[:len(VALUES)], ["'" + v if v and v[0] in FORMULA_STARTS else v for v in VALUES])
        self.assertEqual(values[len(VALUES):len(VALUES) + len(NUMBERS)], NUMBERS)
        # outside HTML the links cell is a plain value and the comment its plain text
        self.assertEqual(values[-4:-2], ["07.03.2012", ""])
        self.assertEqual(values[-2], '<ul><li><a href="http://example.org/?a=1&amp;b=2">site</a></li></ul>')
        self.assertEqual(values[-1], "bold & plain")
        self.assertTrue(data.endswith(b";\r\n"))

    def test_csv_row_opens_in_libreoffice_without_running_a_formula(self):
        soffice = shutil.which("soffice")
        self.assertIsNotNone(soffice, "soffice missing: scripts/install-deps.sh installs libreoffice-calc-nogui")
        with TempFolder() as folder, tempfile.TemporaryDirectory(prefix="vrlo.") as profile:
            path = self.write(folder, "csv", "row.csv")
            rows = libreoffice_csv_rows(self, soffice, profile, path, folder)
        values = rows[1]
        checked = 0
        for i, value in enumerate(VALUES):
            if value and value[0] in FORMULA_STARTS:
                # the text with the apostrophe before it, never a result (the spreadsheet reads a
                # CR inside a cell as a line feed)
                self.assertEqual(values[i], ("'" + value).replace("\r", "\n"))
                checked += 1
        self.assertEqual(checked, 7)

    def check_html(self, kind, value_attrs):
        with TempFolder() as folder:
            path = self.write(folder, kind, "row.html")
            with open(path, "rb") as f:
                text = f.read().decode("utf-8")
        reader = TableReader()
        reader.feed(text)
        reader.close()
        self.assertEqual(len(reader.rows), 2)
        header, row = reader.rows
        self.assertEqual([c["text"] for c in header], CAPTIONS)
        self.assertEqual(len(row), len(CAPTIONS))
        for cell, expected in zip(row, VALUES):
            self.assertEqual(cell["text"], expected)
            self.assertEqual(cell["inner"], [], "a plain value became markup: %r" % expected)
            self.assertEqual(cell["tag"], "td")
            self.assertEqual(cell["attrs"], value_attrs)
        numbers = row[len(VALUES):len(VALUES) + len(NUMBERS)]
        self.assertEqual([c["text"] for c in numbers], NUMBERS)
        date, no_date, links, comments = row[-4:]
        self.assertNotEqual(date["text"], "")
        self.assertEqual(no_date["text"], "")
        # markup the program made stays markup
        self.assertEqual([t for t, _ in links["inner"]], ["ul", "li", "a"])
        self.assertEqual(links["inner"][2][1]["href"], "http://example.org/?a=1&b=2")
        self.assertEqual(links["text"], "site")
        return header, row

    def test_html_row(self):
        header, row = self.check_html("html", {"nowrap": None})
        comments = row[-1]
        self.assertTrue(all(c["tag"] == "th" for c in header))
        self.assertEqual(comments["inner"], [("b", {})])
        self.assertEqual(comments["text"], "bold & plain")
        self.assertEqual(comments["attrs"], {})

    def test_spreadsheet_row(self):
        header, row = self.check_html("xls", {"x:str": None})
        comments = row[-1]
        self.assertEqual([row[-4]["text"], row[-4]["attrs"]], ["07.03.2012", {"x:num": None}])
        self.assertTrue(all(c["tag"] == "td" for c in header))
        # the comment's plain text, escaped like any value
        self.assertEqual(comments["inner"], [])
        self.assertEqual(comments["text"], "bold & plain")


if __name__ == "__main__":
    unittest.main()
