"""Item pictures written by tamtool (tests/tamtool/cmd_images.cpp) and read back by parsers of
their own: XML by xml.etree, the HTML-with-pictures cells by html.parser, and the SQL pictures
table by a MariaDB server in strict mode when one is installed."""
import base64
import html.parser
import os
import unittest
import xml.etree.ElementTree as ET

from mariadb_server import MariaDbTestCase
from tamtool_env import TempFolder, run_tamtool

TITLES = [
    "Tom & \"Jerry\" <script>alert('x')</script>",
    "Ελληνικά 日本語 😀 € ß",
    "Broken ; bytes \\ back",
]
LINK_URL = "/nowhere/" + "d" * 300 + "/all.jpg"
BROKEN = b"\x89PNG but not really"


class Anchors(html.parser.HTMLParser):
    """The cells of each row, and the anchors with their images inside the cells."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.rows = []
        self.anchors = []
        self.in_cell = False

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "tr":
            self.rows.append([])
        elif tag in ("td", "th"):
            self.rows[-1].append({"tag": tag, "text": ""})
            self.in_cell = True
        elif tag == "a":
            self.anchors.append({"href": attrs.get("href"), "img": None})
        elif tag == "img":
            self.anchors[-1]["img"] = attrs

    def handle_endtag(self, tag):
        if tag in ("td", "th"):
            self.in_cell = False

    def handle_data(self, data):
        if self.in_cell:
            self.rows[-1][-1]["text"] += data


class ItemImagesTest(unittest.TestCase):
    def test_xml(self):
        with TempFolder() as folder:
            path = os.path.join(folder, "pictures.xml")
            run_tamtool("images", "xml", path)
            root = ET.parse(path).getroot()
        images = root.findall("./ITEM/Images/Image")
        self.assertEqual([i.findtext("Title") for i in images], TITLES)
        inserted, link, broken = images
        self.assertEqual(inserted.findtext("Comments"), "first line\nsecond </td> line")
        self.assertEqual(inserted.findtext("Specimen"), "Yes")
        self.assertEqual(inserted.findtext("Link"), "No")
        self.assertEqual((inserted.findtext("Width"), inserted.findtext("Height")), ("4", "3"))
        data = base64.b64decode(inserted.findtext("Data"), validate=True)
        self.assertTrue(data.startswith(b"\x89PNG\r\n\x1a\n"))
        self.assertEqual(int(inserted.findtext("BufferSize")), len(data))
        self.assertEqual(int(inserted.findtext("EncodedSize")), len(inserted.findtext("Data")))
        # a link to a missing file has no data; its URL stays whole
        self.assertEqual(link.findtext("Link"), "Yes")
        self.assertEqual(link.findtext("URL"), LINK_URL)
        self.assertEqual(link.findtext("Copyrights"), "(c) 'someone'")
        self.assertIsNone(link.find("Data"))
        # bytes that are no picture are exported as they are, without a size
        self.assertEqual(base64.b64decode(broken.findtext("Data")), BROKEN)
        self.assertIsNone(broken.find("Width"))
        self.assertEqual(broken.findtext("Sample"), "Yes")

    def test_html_with_pictures(self):
        with TempFolder() as folder:
            path = os.path.join(folder, "Tom & Jerry's list.html")
            run_tamtool("images", "html", path)
            reader = Anchors()
            with open(path, encoding="utf-8") as f:
                reader.feed(f.read())
            self.assertEqual([c["tag"] for c in reader.rows[0]], ["th"])
            self.assertEqual(reader.rows[0][0]["text"], "Images")
            self.assertEqual(len(reader.rows[1]), 1)
            # one anchor for each picture with bytes: the link to a missing file has none
            self.assertEqual(len(reader.anchors), 2)
            folder_of_pictures = path + "_images"
            written = sorted(os.listdir(folder_of_pictures))
            self.assertEqual(len(written), 2)
            for anchor, name in zip(reader.anchors, written):
                self.assertEqual(anchor["href"], "file://" + os.path.join(folder_of_pictures, name))
                self.assertEqual(anchor["img"]["width"], "50")
                self.assertEqual(anchor["img"]["src"], "Tom & Jerry's list.html_images/" + name)
                self.assertTrue(os.path.isfile(os.path.join(folder, anchor["img"]["src"])))
            with open(os.path.join(folder_of_pictures, written[1]), "rb") as f:
                self.assertEqual(f.read(), BROKEN)


class SqlPicturesTableTest(MariaDbTestCase):
    """The dump's pictures table and rows load into a MariaDB server of our own in strict mode."""

    sql_mode = "STRICT_ALL_TABLES,NO_ZERO_DATE,NO_ZERO_IN_DATE,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION"
    client_charset = "utf8mb4"

    def test_dump_loads_in_strict_mode(self):
        with TempFolder() as folder:
            path = os.path.join(folder, "dump.sql")
            run_tamtool("images", "sql", path)
            with open(path, "rb") as f:
                script = f.read()
        self.sql("CREATE DATABASE vr")
        loaded = self.sql(script=script, check=False)
        self.assertEqual(loaded.returncode, 0, loaded.stderr.decode("utf-8", "replace"))
        # every text as hex, so the client's output escapes play no part
        rows = self.sql("SELECT IS_COLLECTIBLE_INDEX, HEX(IS_TITLE), HEX(IS_URL), HEX(IS_TYPE), HEX(IS_COMMENTS), "
                        "IS_IS_SPECIMEN, IS_IS_SAMPLE, HEX(IS_IMAGE) FROM vr.vr_images ORDER BY IS_ID").stdout.decode()
        lines = []
        for line in rows.splitlines():
            cells = line.split("\t")
            texts = [None if c == "NULL" else bytes.fromhex(c).decode("utf-8") for c in cells[1:5]]
            lines.append([cells[0]] + texts + cells[5:])
        self.assertEqual([line[1] for line in lines], TITLES + [TITLES[0]])
        self.assertEqual([line[0] for line in lines], ["7", "7", "7", "4000000000"])
        self.assertEqual(lines[1][2], LINK_URL)
        self.assertEqual(lines[0][3], "Face")
        self.assertEqual(lines[0][4], "first line\r\nsecond </td> line")
        self.assertEqual([line[5:7] for line in lines], [["1", "0"], ["0", "0"], ["0", "1"], ["1", "0"]])
        self.assertTrue(lines[0][7].startswith("89504E470D0A1A0A"))
        self.assertEqual(lines[1][3], None)
        self.assertEqual(lines[1][7], "NULL")
        self.assertEqual(bytes.fromhex(lines[2][7]), BROKEN)


if __name__ == "__main__":
    unittest.main()
