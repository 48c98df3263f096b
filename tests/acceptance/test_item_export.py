"""The export of a collection's items (tamtool export --fixture awkward, tests/kinds/TestKind.h)
read back by parsers of their own: XML by xml.etree, CSV by the csv module, the HTML formats by
html.parser, and the SQL dump by a MariaDB server in its default strict mode."""
import csv
import html.parser
import os
import resource
import shutil
import signal
import struct
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ET
import zlib

from mariadb_server import MariaDbTestCase
from tamtool_env import TAMTOOL, TempFolder, libreoffice_csv_rows, run_tamtool

TITLES = ['Tom & "Jerry" <b>bold</b>', "plain", "Ελληνικά 日本語 😀", 'second; "box"\r\nline']
LONG = "x" * 300 + " end"
COMMENT = 'multi\r\nline; "quoted" </td>'
PICTURE = b"\x00'\"\\\xff\n"


def export(folder, ending, fixture="awkward"):
    path = os.path.join(folder, "out." + ending)
    run_tamtool("export", "--fixture", fixture, path)
    return path


def png_with_padding(padding):
    """A PNG of one grey pixel followed by `padding` zero bytes."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 1, 1, 8, 0, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(b"\0\x80")) + chunk(b"IEND", b"") + b"\0" * padding)


def files_under(folder):
    """Every file under the folder by its path there, with its bytes."""
    found = {}
    for top, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(top, name)
            with open(path, "rb") as f:
                found[os.path.relpath(path, folder)] = f.read()
    return found


def file_size_limit(room):
    """A child's set-up that lets it write files of at most `room` bytes, as a disk with that much
    room would (a write past it fails with EFBIG instead of ending the process)."""
    def limit():
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        resource.setrlimit(resource.RLIMIT_FSIZE, (room, resource.getrlimit(resource.RLIMIT_FSIZE)[1]))
    return limit


class Table(html.parser.HTMLParser):
    """The rows of the table, each a list of (tag, text) cells; the page title and heading."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.rows = []
        self.cell = None
        self.texts = {}
        self.current = None

    def handle_starttag(self, tag, attrs):
        if tag == "tr":
            self.rows.append([])
        elif tag in ("td", "th"):
            self.cell = [tag, ""]
            self.rows[-1].append(self.cell)
        elif tag in ("title", "h1"):
            self.current = tag
            self.texts[tag] = ""
        elif tag == "br" and self.cell is not None:
            self.cell[1] += "\n"

    def handle_endtag(self, tag):
        if tag in ("td", "th"):
            self.cell = None
        elif tag in ("title", "h1"):
            self.current = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell[1] += data
        elif self.current:
            self.texts[self.current] += data


def read_table(path):
    table = Table()
    with open(path, encoding="utf-8") as f:
        table.feed(f.read())
    table.close()
    return table


class ItemExportTest(unittest.TestCase):
    def test_line_breaks_start_no_row_and_no_nul_is_written(self):
        """Values holding line breaks before a formula and NULs (tamtool export --fixture breaks):
        the text file has one line per item, the CSV file one row per item as the csv module and
        LibreOffice read it, no cell runs as a formula, and no format writes a NUL."""
        with TempFolder() as folder:
            for ending in ("txt", "csv", "html", "htm", "xml", "sql", "xls"):
                with open(export(folder, ending, "breaks"), "rb") as f:
                    self.assertNotIn(b"\0", f.read(), ending)
            with open(os.path.join(folder, "out.txt"), "rb") as f:
                text = f.read().decode("utf-8")
            lines = text.split("\r\n")
            self.assertEqual(lines[-1], "")
            self.assertEqual(len(lines), 4, text)
            self.assertFalse(any("\r" in line or "\n" in line for line in lines))
            # a line break is a blank there; what follows a NUL is guarded as the value's start
            cells = [line.split(", ") for line in lines[:-1]]
            self.assertEqual([row[2] for row in cells], ["'=1+1", "'=2+2", "one two"])
            self.assertEqual([row[6] for row in cells], ["a b", "xy", "tail "])
            self.assertEqual([row[8] for row in cells], [" =1+1", "'=1+1", " =1+1"])

            with open(os.path.join(folder, "out.csv"), encoding="utf-8", newline="") as f:
                rows = list(csv.reader(f, delimiter=";"))
            self.assertEqual(len(rows), 3)
            # a line break stays inside its quoted cell
            self.assertEqual([row[2] for row in rows], ["'=1+1", "'=2+2", "one\rtwo"])
            self.assertEqual([row[6] for row in rows], ["a\r\nb", "xy", "tail\n"])
            self.assertEqual([row[8] for row in rows], ["\n=1+1", "'=1+1", "'\r=1+1"])

            soffice = shutil.which("soffice")
            self.assertIsNotNone(soffice, "soffice missing: scripts/install-deps.sh installs libreoffice-calc-nogui")
            with tempfile.TemporaryDirectory(prefix="vrlo.") as profile:
                opened = libreoffice_csv_rows(self, soffice, profile, os.path.join(folder, "out.csv"), folder)
                # the text file read as a comma-separated one
                as_csv = os.path.join(folder, "text.csv")
                shutil.copy(os.path.join(folder, "out.txt"), as_csv)
                opened_text = libreoffice_csv_rows(self, soffice, profile, as_csv, folder, separator=44)
        self.assertEqual(len(opened), 3)
        self.assertEqual(len(opened_text), 3)
        # a formula run would leave its result in place of its text
        for shown in (opened, opened_text):
            self.assertEqual(sum(cell.count("=1+1") for row in shown for cell in row), 4)
            self.assertEqual(sum(cell.count("=2+2") for row in shown for cell in row), 1)

    def test_xml_parses_with_every_value(self):
        with TempFolder() as folder:
            path = export(folder, "xml")
            with open(path, "rb") as f:
                self.assertTrue(f.read().startswith(b'<?xml version="1.0" encoding="UTF-8"?>\r\n'))
            root = ET.parse(path).getroot()
        self.assertEqual(root.tag, "Collection")
        items = root.findall("ITEM")
        # the parser turns a CR LF inside a value into a line feed
        self.assertEqual([i.findtext("Title") for i in items], [t.replace("\r\n", "\n") for t in TITLES])
        first = items[0]
        self.assertEqual(first.findtext("Quality"), "VF; fine")
        self.assertEqual(first.findtext("Country"), "Ελλάδα")
        self.assertEqual(first.findtext("Currency"), "€uro 😀")
        self.assertEqual(first.findtext("Comments"), COMMENT.replace("\r\n", "\n"))
        self.assertEqual(first.findtext("ExternalIndex"), "EXT'1")
        self.assertEqual(first.findtext("Storage"), "Box \\ 3")
        self.assertEqual(first.findtext("Donator"), 'Ann, the "collector"')
        self.assertEqual(first.findtext("customfield1"), "cf1 </td><td>")
        self.assertIsNone(first.find("customfield2"))  # not shown in the collection
        self.assertEqual(first.findtext("Maker"), "Mint & Co; Ltd")
        self.assertEqual(first.findtext("ItemStatus/Status"), "Loaned")
        self.assertEqual(first.findtext("Links/Link/URL"), "https://example.org/?a=1&b=2")
        self.assertEqual(first.findtext("Images/Image/Title"), "Face & back")
        self.assertEqual(items[1].findtext("Index"), "4000000000")
        self.assertEqual(items[2].findtext("Year"), "-50")
        self.assertEqual(items[2].findtext("Storage"), LONG)

    def test_csv_reads_back(self):
        with TempFolder() as folder:
            with open(export(folder, "csv"), encoding="utf-8", newline="") as f:
                rows = list(csv.reader(f, delimiter=";"))
        self.assertEqual(len(rows), 4)
        # every cell ends with ";", the last one too: the same number of fields in every row
        self.assertEqual({len(r) for r in rows}, {len(rows[0])})
        self.assertTrue(all(r[-1] == "" for r in rows))
        first = rows[0]
        for value in ("VF; fine", "Ελλάδα", "€uro 😀", COMMENT, "EXT'1", "Box \\ 3", 'Ann, the "collector"',
                      "paid; cash", "cf1 </td><td>", "Mint & Co; Ltd", "7.25", "12", "12.50"):
            self.assertIn(value, first)
        self.assertIn(LONG, rows[2])
        self.assertIn("a\tb", rows[2])
        self.assertIn("'single'", rows[3])

    def test_html_formats_parse_with_a_cell_per_caption(self):
        with TempFolder() as folder:
            for ending in ("htm", "html", "xls"):
                with self.subTest(ending=ending):
                    table = read_table(export(folder, ending))
                    self.assertEqual(len(table.rows), 5)
                    widths = {len(r) for r in table.rows}
                    self.assertEqual(len(widths), 1, widths)
                    captions = [text for _, text in table.rows[0]]
                    first = dict(zip(captions, (text for _, text in table.rows[1])))
                    self.assertEqual(first["Quality"], "VF; fine")
                    self.assertEqual(first["Storage"], "Box \\ 3")
                    self.assertEqual(first["Donator"], 'Ann, the "collector"')
                    self.assertEqual(first["CustomField1"], "cf1 </td><td>")
                    self.assertEqual(first["Maker"], "Mint & Co; Ltd")
                    self.assertEqual(first["Comments"].replace("\r", ""),
                                     "multi\nline; \"quoted\" </td>")
                    self.assertEqual(dict(zip(captions, (t for _, t in table.rows[3])))["Storage"], LONG)
                    if ending != "xls":
                        self.assertEqual([tag for tag, _ in table.rows[0]], ["th"] * len(captions))
                        self.assertEqual(table.texts["title"], "Tom & Jerry's <coins>")
                        self.assertEqual(table.texts["h1"], "Tom & Jerry's <coins>")
                        self.assertEqual(first["Links"], "Shop <1>")
                    self.assertEqual("Images" in captions, ending == "html")

    def test_empty_collection_writes_the_document_only(self):
        with TempFolder() as folder:
            root = ET.parse(export(folder, "xml", "empty")).getroot()
            self.assertEqual(list(root), [])
            self.assertEqual(read_table(export(folder, "htm", "empty")).rows, [])
            with open(export(folder, "csv", "empty"), "rb") as f:
                self.assertEqual(f.read(), b"")

    def test_a_full_disk_ends_the_export_with_its_reason(self):
        """Exports many times the file's write buffer onto a disk that fills part way: tamtool ends
        with the reason and the previous file stays, wherever the disk filled."""
        with TempFolder() as folder:
            for ending in ("xml", "html", "csv"):
                path = os.path.join(folder, "out." + ending)
                with open(path, "wb") as f:
                    f.write(b"the previous export")
                for room in (0, 64 * 1024, 128 * 1024 + 100, 256 * 1024, 512 * 1024):
                    with self.subTest(ending=ending, room=room):
                        proc = subprocess.run([TAMTOOL, "export", "--fixture", "many", path], capture_output=True,
                                              preexec_fn=file_size_limit(room))
                        err = proc.stderr.decode("utf-8", "replace")
                        self.assertEqual(proc.returncode, 1, err)
                        self.assertIn("File too large", err)
                        self.assertNotIn("terminate", err)
                        with open(path, "rb") as f:
                            self.assertEqual(f.read(), b"the previous export")
            self.assertEqual(sorted(os.listdir(folder)), ["out.csv", "out.html", "out.xml"])

    def test_a_picture_that_cannot_be_written_fails_the_page(self):
        """A web page with a linked picture larger than the disk's room: tamtool ends with the
        reason, and the page and the pictures exported before stay as they were."""
        with TempFolder() as folder:
            small = os.path.join(folder, "small.png")
            with open(small, "wb") as f:
                f.write(png_with_padding(0))
            big = os.path.join(folder, "big.png")
            with open(big, "wb") as f:
                f.write(png_with_padding(8 << 20))
            cases = [("a full disk", "No space left on device", "4m", None),
                     ("a file size limit", "File too large", None, file_size_limit(1 << 20))]
            for what, reason, disk_size, limit in cases:
                with self.subTest(what):
                    disk = os.path.join(folder, what.replace(" ", "-"))
                    os.mkdir(disk)
                    if disk_size:
                        mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=" + disk_size, "tmpfs", disk],
                                                 capture_output=True)
                        if mounted.returncode != 0:
                            self.skipTest("mounting a small tmpfs is not permitted here: " + mounted.stderr.decode())
                        self.addCleanup(subprocess.run, ["umount", "-l", disk])
                    page = os.path.join(disk, "x.html")
                    run_tamtool("export", "--fixture", "links", page, "--link", small)
                    before = files_under(disk)
                    self.assertEqual(len([name for name in before if name.startswith("x.html_images/")]), 2)
                    proc = subprocess.run([TAMTOOL, "export", "--fixture", "links", page, "--link", big],
                                          capture_output=True, preexec_fn=limit)
                    err = proc.stderr.decode("utf-8", "replace")
                    self.assertEqual(proc.returncode, 1, err)
                    self.assertIn(reason, err)
                    self.assertNotIn("terminate", err)
                    self.assertEqual(files_under(disk), before)

    def test_a_missing_document_exports_nothing(self):
        with TempFolder() as folder:
            proc = run_tamtool("export", os.path.join(folder, "in.tam"), os.path.join(folder, "out.xml"),
                               check=False)
            self.assertEqual(proc.returncode, 1)
            self.assertFalse(os.path.exists(os.path.join(folder, "out.xml")))


class SqlDumpTest(MariaDbTestCase):
    """The dump loads into a MariaDB server of the test's own, in its default strict mode."""

    def test_dump_loads_with_every_value_intact(self):
        with TempFolder() as folder:
            with open(export(folder, "sql"), "rb") as f:
                script = f.read()
        self.assertIn("STRICT_TRANS_TABLES", self.sql("SELECT @@GLOBAL.sql_mode").stdout.decode())
        self.sql("CREATE DATABASE vr")
        loaded = self.sql(script=script, check=False)
        self.assertEqual(loaded.returncode, 0, loaded.stderr.decode("utf-8", "replace"))
        self.assertEqual(self.rows("SELECT ENGINE FROM information_schema.TABLES WHERE TABLE_SCHEMA='vr' "
                                   "ORDER BY TABLE_NAME"), [["MyISAM"], ["MyISAM"]])

        texts = ["TS_MAKER", "TS_EXTERNALID", "TS_COUNTRY", "TS_CURRENCY", "TS_QUALITY", "TS_DONATOR",
                 "TS_STORAGE", "TS_COMMENTS", "TS_CUSTOM_FIELD1", "TS_CUSTOM_FIELD2"]
        numbers = ["TS_WEIGHT", "TS_INDEX", "TS_CREATED", "TS_INCOME", "TS_DUPS", "TS_IS_PRICE", "TS_PRICE",
                   "TS_IS_CATALOG_PRICE", "TS_CATALOG_PRICE", "TS_IS_YEAR", "TS_YEAR"]
        # texts as hex, so the client's output escapes play no part
        query = ("SELECT " + ", ".join("HEX(%s)" % c for c in texts) + ", " + ", ".join(numbers) +
                 " FROM vr.vr_tests ORDER BY TS_ID")
        rows = []
        for cells in self.rows(query):
            values = [None if c == "NULL" else bytes.fromhex(c).decode("utf-8") for c in cells[:len(texts)]]
            rows.append(dict(zip(texts + numbers, values + cells[len(texts):])))
        self.assertEqual(len(rows), 4)
        first, plain, greek, second = rows
        self.assertEqual(first["TS_MAKER"], "Mint & Co; Ltd")
        self.assertEqual(first["TS_EXTERNALID"], "EXT'1")
        self.assertEqual(first["TS_COUNTRY"], "Ελλάδα")
        self.assertEqual(first["TS_CURRENCY"], "€uro 😀")
        self.assertEqual(first["TS_QUALITY"], "VF; fine")
        self.assertEqual(first["TS_DONATOR"], 'Ann, the "collector"')
        self.assertEqual(first["TS_STORAGE"], "Box \\ 3")
        self.assertEqual(first["TS_COMMENTS"],
                         '{\\rtf1\\deftab708\\pard\\plain multi\\par line; "quoted" </td>}')
        self.assertEqual(first["TS_CUSTOM_FIELD1"], "cf1 </td><td>")
        self.assertEqual(first["TS_CUSTOM_FIELD2"], "hidden field")
        self.assertEqual(
            [first[c] for c in numbers],
            ["7.25", "7", "2020-01-31", "2021-03-04", "2", "1", "12", "1", "12.5", "1", "1999"])
        self.assertEqual(plain["TS_INDEX"], "4000000000")
        self.assertEqual((plain["TS_CREATED"], plain["TS_INCOME"]), ("NULL", "NULL"))
        self.assertIsNone(plain["TS_MAKER"])
        self.assertEqual(greek["TS_STORAGE"], LONG)
        self.assertEqual(greek["TS_QUALITY"], "a\tb")
        self.assertEqual((greek["TS_IS_YEAR"], greek["TS_YEAR"]), ("1", "-50"))
        # the income of 1850 is kept; 30 February is no date
        self.assertEqual((greek["TS_INCOME"], greek["TS_CREATED"]), ("1850-07-01", "NULL"))
        self.assertEqual(second["TS_MAKER"], "'single'")
        self.assertEqual((second["TS_CREATED"], second["TS_INCOME"]), ("2000-02-29", "1999-12-31"))
        self.assertEqual(second["TS_CATALOG_PRICE"], "0.5")

        pictures = self.rows("SELECT IS_COLLECTIBLE_INDEX, HEX(IS_TITLE), HEX(IS_TYPE), HEX(IS_IMAGE) "
                             "FROM vr.vr_images ORDER BY IS_ID")
        self.assertEqual(len(pictures), 1)
        index, title, view, image = pictures[0]
        self.assertEqual(index, "7")
        self.assertEqual(bytes.fromhex(title).decode("utf-8"), "Face & back")
        self.assertEqual(bytes.fromhex(view).decode("utf-8"), "Face")
        self.assertEqual(bytes.fromhex(image), PICTURE)


if __name__ == "__main__":
    unittest.main()
