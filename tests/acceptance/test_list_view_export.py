"""Save View's writer (tamtool listview) over a table of awkward cells, each format read back by a
parser of other hands: XML by xmllint and xml.etree, both web pages and the spreadsheet page by
html.parser, CSV by the csv module, RTF by unrtf --html, and the spreadsheet page by LibreOffice.
Every shown cell must come back as it was; hidden and zero-width columns must not appear."""
import csv
import html.parser
import os
import shutil
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ET

from tamtool_env import TempFolder, libreoffice_csv_rows, run_tamtool

URL_COLUMN = 32864
# id, width, shown, title; "Hidden" is switched off and "Zero" was narrowed to nothing
COLUMNS = [
    (32835, 30, True, "#"),
    (32874, 120, True, "Catalog Price"),
    (32837, 90, True, "1st owner"),
    (URL_COLUMN, 200, True, "URL"),
    (32840, 80, False, "Hidden"),
    (32841, 0, True, "Zero"),
    (32845, 150, True, "Note & <more>"),
]
ROWS = [
    ["one", 'Tom & "Jerry" <b>', "it's; a\\b {c}", "javascript:alert('x')", "secret-h", "secret-z",
     "line one\nline two"],
    ["two", "Ёлка Пётр", "", "https://example.org/a?b=1&c=2", "secret-h", "secret-z", "x > y"],
    ["three", "{braces}", "semi;colon", "mailto:someone@example.org", "secret-h", "secret-z", "plain"],
]
SHOWN = [i for i, (_, width, shown, _) in enumerate(COLUMNS) if shown and width != 0]
TITLES = [COLUMNS[i][3] for i in SHOWN]
CELLS = [[row[i] for i in SHOWN] for row in ROWS]
# the styled page's rows as the settings keep colours (0x00BBGGRR)
ODD, EVEN = 0x0C0B0A, 0xF4EAE0


def escape(text):
    return (text.replace("\\", "\\\\").replace("\n", "\\n").replace("\r", "\\r").replace("\t", "\\t")
            .replace("\0", "\\0"))


def save(folder, ending):
    table = os.path.join(folder, "table.txt")
    with open(table, "w", encoding="utf-8", newline="\n") as f:
        f.write("\t".join(str(c[0]) for c in COLUMNS) + "\n")
        f.write("\t".join(str(c[1]) for c in COLUMNS) + "\n")
        f.write("\t".join("1" if c[2] else "0" for c in COLUMNS) + "\n")
        f.write("\t".join(escape(c[3]) for c in COLUMNS) + "\n")
        for row in ROWS:
            f.write("\t".join(escape(cell) for cell in row) + "\n")
    path = os.path.join(folder, "view." + ending)
    run_tamtool("listview", table, path, str(ODD), str(EVEN))
    return path


class Tables(html.parser.HTMLParser):
    """Every table row as a list of cell texts ("<br>" read as a line feed), the anchors with
    their targets, and the row colours."""

    def __init__(self, source_breaks):
        super().__init__(convert_charrefs=True)
        self.source_breaks = source_breaks
        self.rows = []
        self.cell = None
        self.anchors = []
        self.anchor = None
        self.colours = []

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "tr":
            self.rows.append([])
            self.colours.append(attrs.get("bgcolor"))
        elif tag in ("td", "th"):
            self.cell = ""
        elif tag == "br" and self.cell is not None:
            self.cell += "\n"
        elif tag == "a":
            self.anchor = [attrs.get("href"), ""]
            self.anchors.append(self.anchor)

    def handle_endtag(self, tag):
        if tag in ("td", "th") and self.cell is not None:
            self.rows[-1].append(self.cell)
            self.cell = None
        elif tag == "a":
            self.anchor = None

    def handle_data(self, data):
        if not self.source_breaks:
            data = data.replace("\n", "")
        if self.cell is not None:
            self.cell += data
        if self.anchor is not None:
            self.anchor[1] += data


def parse_tables(text, source_breaks=True):
    """`source_breaks`: whether a line feed in the page's text belongs to the cell (the pages of
    the program), or only "<br>" breaks a line (unrtf's page)."""
    tables = Tables(source_breaks)
    tables.feed(text)
    tables.close()
    return tables


def rows_from_titles(rows, titles):
    """The rows from the one that holds the titles on, as many as the fixture has."""
    for at, row in enumerate(rows):
        if row == titles:
            return rows[at + 1:at + 1 + len(CELLS)]
    raise AssertionError(f"no row of titles among {rows}")


def read(path):
    with open(path, "rb") as f:
        return f.read()


class ListViewExportTest(unittest.TestCase):
    def test_xml_names_are_valid_and_values_come_back(self):
        with TempFolder() as folder:
            path = save(folder, "xml")
            lint = subprocess.run(["xmllint", "--noout", path], capture_output=True, text=True)
            self.assertEqual(lint.returncode, 0, lint.stderr)
            self.assertTrue(read(path).startswith(b'<?xml version="1.0" encoding="UTF-8"?>\r\n'))
            root = ET.parse(path).getroot()
        self.assertEqual(root.tag, "XML")
        self.assertEqual(root.findtext("XML"), "Collection")
        items = root.findall("item")
        self.assertEqual(len(items), len(CELLS))
        for item, cells in zip(items, CELLS):
            self.assertEqual([child.tag for child in item],
                             ["_", "Catalog_Price", "_1st_owner", "URL", "Note____more_"])
            self.assertEqual([child.text or "" for child in item], cells)

    def test_web_pages_escape_once_and_link_only_web_addresses(self):
        with TempFolder() as folder:
            for ending in ("htm", "html"):
                with self.subTest(ending=ending):
                    text = read(save(folder, ending)).decode("utf-8")
                    self.assertIn("charset=UTF-8", text)
                    tables = parse_tables(text)
                    # the styled page names its captions in bold cells of a row of their own
                    rows = rows_from_titles(tables.rows, TITLES)
                    # an empty cell keeps its border with a no-break space
                    self.assertEqual([[c.replace("\xa0", "") for c in row] for row in rows], CELLS)
                    self.assertEqual(rows[1][2], "\xa0")
                    links = [[href, content] for href, content in tables.anchors
                             if "vandrel" not in href]
                    self.assertEqual(links, [["https://example.org/a?b=1&c=2", "https://example.org/a?b=1&c=2"],
                                             ["mailto:someone@example.org", "mailto:someone@example.org"]])
                    self.assertNotIn("secret", text)
                    self.assertNotIn("Hidden", text)
                    self.assertNotIn("Zero", text)
                    if ending == "html":
                        # rows counted from 0: the odd colour on the second row, leading zeros kept
                        data_colours = tables.colours[-len(CELLS):]
                        self.assertEqual(data_colours, ["#e0eaf4", "#0a0b0c", "#e0eaf4"])

    def test_spreadsheet_page_types_and_escapes_cells(self):
        with TempFolder() as folder:
            text = read(save(folder, "xls")).decode("utf-8")
        self.assertTrue(text.startswith("<!DOCTYPE html"))
        self.assertIn("charset=UTF-8", text)
        tables = parse_tables(text)
        self.assertEqual(rows_from_titles(tables.rows, TITLES), CELLS)
        self.assertEqual(text.count("<td x:num nowrap>"), len(CELLS) * 2)  # "#" and the catalogue price
        self.assertEqual(len(tables.anchors), 1)  # the footer's only
        self.assertNotIn("secret", text)

    def test_text_layout_is_exact(self):
        with TempFolder() as folder:
            data = read(save(folder, "txt"))
        expected = "Collection\r\n\r\n" + ", ".join(TITLES) + "\r\n\r\n"
        # a line break inside a cell is a blank: each row is one line
        expected += "".join(", ".join(cell.replace("\n", " ") for cell in cells) + "\r\n" for cells in CELLS)
        self.assertEqual(data.decode("utf-8"), expected)

    def test_line_breaks_start_no_row_and_no_nul_is_written(self):
        cells = ["\n=1+1", "a\r\nb", "\0=1+1", "x\0y", "\r=2", "end\r"]
        with TempFolder() as folder:
            table = os.path.join(folder, "table.txt")
            with open(table, "w", encoding="utf-8", newline="\n") as f:
                f.write("32837\n100\n1\nCell\n")
                f.write("".join(escape(cell) + "\n" for cell in cells))
            written = {}
            for ending in ("txt", "csv", "xml", "rtf", "xls", "htm", "html"):
                path = os.path.join(folder, "view." + ending)
                run_tamtool("listview", table, path)
                written[ending] = read(path)
                self.assertNotIn(b"\0", written[ending], ending)
            with open(os.path.join(folder, "view.csv"), encoding="utf-8", newline="") as f:
                rows = list(csv.reader(f, delimiter=";"))
        lines = written["txt"].decode("utf-8").split("\r\n")
        self.assertEqual(lines[4:], [" =1+1", "a b", "'=1+1", "xy", " =2", "end ", ""])
        # in CSV a line break stays inside its quoted cell
        self.assertEqual([row[1] for row in rows[2:]], ["\n=1+1", "a\r\nb", "'=1+1", "xy", "'\r=2", "end\r"])

    def test_csv_quotes_what_needs_it(self):
        with TempFolder() as folder:
            path = save(folder, "csv")
            with open(path, encoding="utf-8", newline="") as f:
                rows = list(csv.reader(f, delimiter=";"))
            data = read(path)
        self.assertTrue(data.startswith(b";Collection;\r\n"))
        self.assertEqual(rows[0], ["", "Collection", ""])
        self.assertEqual(rows[1], [""] + TITLES)
        self.assertEqual(rows[2:], [[""] + cells for cells in CELLS])

    def test_rtf_reads_back_through_unrtf(self):
        with TempFolder() as folder:
            path = save(folder, "rtf")
            data = read(path)
            converted = subprocess.run(["unrtf", "--html", path], capture_output=True)
        self.assertEqual(converted.returncode, 0, converted.stderr)
        # the font table as the format has always written it; nothing but ASCII in the file
        self.assertTrue(data.startswith(b"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset204"
                                        b"{\\*\\fname Arial;}Arial CYR;}}"))
        self.assertTrue(all(b < 0x80 for b in data))
        self.assertIn(b"\\u1025?", data)
        # each column ends further right, by the list's widths
        boundaries = [int(part.split(b"\\")[0]) for part in data.split(b"\\trrh100")[-1].split(b"\\cellx")[1:]]
        self.assertEqual(boundaries[:len(SHOWN)], [450, 2250, 3600, 6600, 8850])
        rows = rows_from_titles(parse_tables(converted.stdout.decode("utf-8"), False).rows, TITLES)
        self.assertEqual([[c.strip(" ") for c in row] for row in rows], CELLS)

    def test_spreadsheet_page_opens_in_libreoffice(self):
        soffice = shutil.which("soffice")
        self.assertIsNotNone(soffice, "soffice missing: scripts/install-deps.sh installs libreoffice-calc-nogui")
        with TempFolder() as folder, tempfile.TemporaryDirectory(prefix="vrlo.") as profile:
            path = save(folder, "xls")
            done = subprocess.run([soffice, f"-env:UserInstallation=file://{profile}", "--headless",
                                   "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76",
                                   "--outdir", folder, path], capture_output=True, timeout=240)
            self.assertEqual(done.returncode, 0, done.stderr)
            with open(os.path.join(folder, "view.csv"), encoding="utf-8", newline="") as f:
                rows = list(csv.reader(f))
        # a line break inside a cell reads back as a blank there
        expected = [[cell.replace("\n", " ") for cell in cells] for cells in CELLS]
        self.assertEqual(rows_from_titles(rows, TITLES), expected)


    def test_csv_opens_in_libreoffice_without_running_a_formula(self):
        soffice = shutil.which("soffice")
        self.assertIsNotNone(soffice, "soffice missing: scripts/install-deps.sh installs libreoffice-calc-nogui")
        # cells a spreadsheet would take for formulas, and numbers that must stay numbers
        cells = ["=1+2", "@SUM(A1)", "+33 1 23", "-2+3", '=HYPERLINK("http://x";"y")', "\t=1+2", "-5", "12.50"]
        with TempFolder() as folder, tempfile.TemporaryDirectory(prefix="vrlo.") as profile:
            table = os.path.join(folder, "table.txt")
            with open(table, "w", encoding="utf-8", newline="\n") as f:
                f.write("32837\n100\n1\nCell\n")
                f.write("".join(escape(cell) + "\n" for cell in cells))
            path = os.path.join(folder, "view.csv")
            run_tamtool("listview", table, path)
            rows = libreoffice_csv_rows(self, soffice, profile, path, folder)
        shown = [row[1] for row in rows[2:]]
        self.assertEqual(shown, ["'" + cell for cell in cells[:6]] + ["-5", "12.5"])


if __name__ == "__main__":
    unittest.main()
