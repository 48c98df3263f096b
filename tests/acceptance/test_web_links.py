"""Web links as the exports and the information blocks write them, read back by Python's own XML
and HTML parsers: every title, URL and category comes back as text, never as markup."""
import html.parser
import os
import unittest
import xml.etree.ElementTree as ET

from tamtool_env import TempFolder, run_tamtool

# The links tamtool writes (tests/tamtool/cmd_links.cpp): URL, title, category.
LINKS = [
    ("http://example.org/?a=1&b=2", "Mint & Co", "Mints"),
    ('http://x.org/"><script>alert(1)</script>', "<b>bold</b> \"quoted\" 'single'", "</td></tr><tr><td>"),
    ("mailto:jan@example.org", "jan@example.org", ""),
    ("http://example.org/&amp;", "&lt;entity&gt;", "Ελληνικά 日本語"),
    ('javascript:alert(1)" onclick="alert(2)', "", ""),
]

BLOCK_TAGS = {"html", "head", "meta", "body", "div", "table", "tr", "td", "hr", "br", "font", "b", "a", "h2"}


class Reader(html.parser.HTMLParser):
    """Start tags with their attributes, and the text of every cell."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.tags = []
        self.cells = []
        self.anchors = []
        self.cell = None
        self.anchor = None

    def handle_starttag(self, tag, attrs):
        self.tags.append((tag, dict(attrs)))
        if tag in ("td", "th"):
            self.cell = {"tag": tag, "text": ""}
            self.cells.append(self.cell)
        elif tag == "a":
            self.anchor = {"attrs": dict(attrs), "text": ""}
            self.anchors.append(self.anchor)

    def handle_endtag(self, tag):
        if tag in ("td", "th"):
            self.cell = None
        elif tag == "a":
            self.anchor = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell["text"] += data
        if self.anchor is not None:
            self.anchor["text"] += data


def read(kind):
    with TempFolder() as folder:
        path = os.path.join(folder, "out")
        run_tamtool("links", kind, path)
        with open(path, "rb") as f:
            return f.read()


def parse_html(data):
    reader = Reader()
    reader.feed(data.decode("utf-8"))
    reader.close()
    return reader


class WebLinksTest(unittest.TestCase):
    def test_xml_export(self):
        root = ET.fromstring(read("xml"))
        links = root.findall("./ITEM/Links/Link")
        self.assertEqual(len(links), len(LINKS))
        for element, (url, title, category) in zip(links, LINKS):
            self.assertEqual([child.tag for child in element], ["Title", "URL", "Category"])
            self.assertEqual(element.findtext("Title"), title)
            self.assertEqual(element.findtext("URL"), url)
            self.assertEqual(element.findtext("Category"), category)

    def test_html_export_cell(self):
        reader = parse_html(read("html"))
        self.assertEqual([(c["tag"], c["text"]) for c in reader.cells[:1]], [("th", "Links")])
        self.assertEqual(len(reader.cells), 2, "one header cell and one links cell")
        inside = [tag for tag, _ in reader.tags if tag not in ("html", "head", "meta", "body", "table", "tr", "td", "th")]
        # an address that is no web or mail address is text in its item, not a link
        linked = [link for link in LINKS if not link[0].startswith("javascript:")]
        self.assertEqual(inside, ["ul"] + sum((["li", "a"] if link in linked else ["li"] for link in LINKS), []))
        self.assertIn(LINKS[4][0], reader.cells[1]["text"])
        self.assertEqual(len(reader.anchors), len(linked))
        for anchor, (url, title, _) in zip(reader.anchors, linked):
            attrs = anchor["attrs"]
            self.assertEqual(attrs["href"], url)
            self.assertNotIn("onclick", attrs)
            if not title:
                self.assertNotIn("title", attrs)
            elif url == "mailto:" + title:
                self.assertEqual(attrs["title"], "click to write an e-mail")
            else:
                self.assertEqual(attrs["title"], title + " - " + url)
            self.assertEqual(anchor["text"], title or url)

    def test_information_blocks(self):
        reader = parse_html(read("blocks"))
        tags = {tag for tag, _ in reader.tags}
        self.assertLessEqual(tags, BLOCK_TAGS, "a plain value became markup")
        # the only anchors are the blocks' own edit links
        self.assertEqual([(a["attrs"], a["text"]) for a in reader.anchors], [({"msg": "edit"}, "edit")] * (len(LINKS) + 1))
        texts = [c["text"] for c in reader.cells]
        for url, title, category in LINKS:
            for caption, value in (("Title:", title), ("Category:", category), ("URL:", url)):
                if value:
                    self.assertIn(value, texts)
                    self.assertEqual(texts[texts.index(value) - 1], caption)
        for caption, value in (("Title:", "<img src=x onerror=alert(1)>"),
                               ("Filename:", '"><script>alert(1)</script>.txt'),
                               ("Category:", "a & b"), ("Size:", "3  Bytes")):
            self.assertEqual(texts[texts.index(value) - 1], caption)


if __name__ == "__main__":
    unittest.main()
