"""A collectible's status as XML and HTML, read back by Python's own parsers."""
import html.parser
import os
import unittest
import xml.etree.ElementTree as ET

from tamtool_env import TempFolder, run_tamtool

# The texts tamtool writes (tests/tamtool/cmd_status.cpp).
NAME = "<b>Sold</b> & \"x\" 'y'"
CONTACT = "Tom & \"Jerry\" <script>alert('x')</script>"
COMMENTS = "&amp; </Comments> ]]>"
FOREIGN = "Ελληνικά 日本語 😀 € ß"


class PageReader(html.parser.HTMLParser):
    """The display paragraph (its text and the tags inside it) and the table cells."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.in_display = False
        self.display_text = ""
        self.display_tags = []
        self.cells = []
        self.cell = None

    def handle_starttag(self, tag, attrs):
        if tag == "p" and dict(attrs).get("id") == "display":
            self.in_display = True
        elif self.in_display:
            self.display_tags.append((tag, dict(attrs)))
        elif tag in ("td", "th"):
            self.cell = {"tag": tag, "text": "", "inner": []}
            self.cells.append(self.cell)
        elif self.cell is not None:
            self.cell["inner"].append(tag)

    def handle_endtag(self, tag):
        if tag == "p":
            self.in_display = False
        elif tag in ("td", "th"):
            self.cell = None

    def handle_data(self, data):
        if self.in_display:
            self.display_text += data
        elif self.cell is not None:
            self.cell["text"] += data


class ItemStatusTest(unittest.TestCase):
    def write(self, kind):
        with TempFolder() as folder:
            path = os.path.join(folder, "status." + kind)
            run_tamtool("status", kind, path)
            with open(path, "rb") as f:
                return f.read()

    def test_xml_element(self):
        root = ET.fromstring(self.write("xml"))
        self.assertEqual(root.tag, "Collection")
        status = root.find("ITEM/ItemStatus")
        self.assertIsNotNone(status)
        self.assertEqual(status.findtext("LoanContact"), CONTACT)
        self.assertEqual(status.findtext("Status"), NAME)
        history = status.findall("ItemStatusHistory")
        self.assertEqual(len(history), 2)
        self.assertEqual([c.tag for c in history[0]], ["Contact", "Created", "Comments", "Status"])
        self.assertEqual(history[0].findtext("Contact"), "Ann Lee")
        self.assertEqual(history[0].findtext("Created"), "07.03.2012")
        self.assertEqual(history[0].findtext("Comments"), COMMENTS)
        self.assertEqual(history[0].findtext("Status"), "Loaned")
        # empty values are empty elements
        self.assertEqual(history[1].find("Contact").text, None)
        self.assertEqual(history[1].find("Created").text, None)
        self.assertEqual(history[1].findtext("Comments"), FOREIGN)

    def test_html(self):
        reader = PageReader()
        reader.feed(self.write("html").decode("utf-8"))
        reader.close()
        # the display text: the name and the contact as text, one link and nothing else
        self.assertEqual(reader.display_text, NAME + " (" + CONTACT + ")")
        self.assertEqual(len(reader.display_tags), 1)
        tag, attrs = reader.display_tags[0]
        self.assertEqual(tag, "a")
        self.assertEqual(attrs["href"], "vr:open_contact:" + CONTACT.replace(" ", "%20"))
        # the header caption and the item's cell
        self.assertEqual([(c["tag"], c["text"], c["inner"]) for c in reader.cells],
                         [("th", "Status", []), ("td", NAME, [])])


if __name__ == "__main__":
    unittest.main()
