"""User fields read back by Python's own XML, HTML and URL parsers: a value stays a value."""
import html.parser
import os
import re
import unittest
import urllib.parse
import xml.etree.ElementTree as ET

from tamtool_env import TempFolder, run_tamtool

# The values tamtool writes (tests/tamtool/cmd_fields.cpp), in order.
VALUES = [
    "48.85, 2.35",
    "a&b=c#frag?x=/y",
    '"><script>alert(1)</script>',
    "' onmouseover='x",
    "[value] [title]",
    "100% + 50%25",
    "multi\r\nline",
    "Ελληνικά 日本語 😀 € ß",
    "-._~",
    "",
]


class CellReader(html.parser.HTMLParser):
    """Rows of cells: the tags inside each cell with their attributes, and its text."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.rows = []
        self.cell = None

    def handle_starttag(self, tag, attrs):
        if tag == "tr":
            self.rows.append([])
        elif tag == "td":
            self.cell = {"inner": [], "text": ""}
            self.rows[-1].append(self.cell)
        elif self.cell is not None:
            self.cell["inner"].append((tag, dict(attrs)))

    def handle_endtag(self, tag):
        if tag == "td":
            self.cell = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell["text"] += data


class UserFieldsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.files = {}
        with TempFolder() as folder:
            run_tamtool("fields", folder)
            for name in ("structure.xml", "values.html", "urls.txt"):
                with open(os.path.join(folder, name), "rb") as f:
                    cls.files[name] = f.read()

    def test_structure_descriptors(self):
        root = ET.fromstring(self.files["structure.xml"])
        self.assertEqual(root.tag, "Structure")
        fields = root.findall("F")
        self.assertEqual(len(fields), len(VALUES))
        for field, value in zip(fields, VALUES):
            self.assertEqual([c.tag for c in field], ["Tag", "Type", "Title"])
            tag = field.findtext("Tag")
            # a tag made from any title is a name an XML element can carry
            self.assertRegex(tag, r"^[A-Za-z_][A-Za-z0-9_]*$")
            self.assertEqual(ET.fromstring("<%s>v</%s>" % (tag, tag)).text, "v")
            self.assertEqual(field.findtext("Type"), "string")
            self.assertEqual(field.findtext("Title") or "", value.strip().replace("\r\n", "\n"))

    def test_value_html(self):
        reader = CellReader()
        reader.feed(self.files["values.html"].decode("utf-8"))
        reader.close()
        self.assertEqual(len(reader.rows), len(VALUES))
        for (gps, plain), value in zip(reader.rows, VALUES):
            self.assertEqual(plain["inner"], [], "a plain value became markup: %r" % value)
            self.assertEqual(plain["text"], value.strip())
            self.assertEqual([t for t, _ in gps["inner"]], ["a"], value)
            attrs = gps["inner"][0][1]
            self.assertEqual(set(attrs), {"target", "title", "href"})
            self.assertEqual(gps["text"], value.strip())
            url = urllib.parse.urlsplit(attrs["href"])
            self.assertEqual((url.scheme, url.netloc, url.path, url.fragment),
                             ("https", "maps.google.com", "/maps", ""))
            self.assertEqual(urllib.parse.parse_qs(url.query, keep_blank_values=True), {"q": [value]})

    def test_action_addresses(self):
        lines = self.files["urls.txt"].decode("ascii").split("\n")
        self.assertEqual(lines[-1], "")
        self.assertEqual(len(lines) - 1, len(VALUES))
        for line, value in zip(lines, VALUES):
            url = urllib.parse.urlsplit(line)
            self.assertEqual((url.scheme, url.netloc, url.path, url.fragment),
                             ("https", "example.org", "/search", "top"), line)
            self.assertEqual(urllib.parse.parse_qs(url.query, keep_blank_values=True, strict_parsing=True),
                             {"q": [value], "lang": ["en"]}, line)


if __name__ == "__main__":
    unittest.main()
