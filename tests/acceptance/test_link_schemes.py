"""Addresses from document data in exported and rendered HTML, read back with Python's
html.parser: only http, https, ftp, mailto and file addresses become live links; every other
address ("javascript:", "data:", a launcher's path) is shown as text and never as markup."""
import html.parser
import os
import unittest

from tamtool_env import TEST_DATA, TempFolder, run_tamtool

ALLOWED = {"http", "https", "ftp", "mailto", "file"}

# The links of the "links" fixture (tests/kinds/TestKind.h): URL, title.
LINKS = [
    ("https://example.org/?a=1&b=2", "Shop"),
    ("HTTP://ok", ""),
    ("ftp://files.example.org/a.txt", ""),
    ("mailto:ann@example.org", "ann@example.org"),
    ("file:///x.png", ""),
    ("javascript:alert(1)", ""),
    (" JavaScript:x", "Script"),
    ("data:text/html,<script>alert(1)</script>", ""),
    ('vbscript:msgbox(1)', 'VB "quoted"'),
    ("java\tscript:alert(2)", ""),
    ("smb://server/share/x.exe", ""),
    ("/home/user/run.desktop", "Run <me>"),
    ('"><script>alert(3)</script>', ""),
]


def scheme(href):
    """The scheme a browser sees: leading blanks and control characters dropped, and tabs and
    line breaks anywhere, as the URL parsers of browsers do."""
    text = href.lstrip("".join(chr(c) for c in range(0x21)))
    text = "".join(ch for ch in text if ch not in "\t\r\n")
    head, sep, _ = text.partition(":")
    return head.lower() if sep else ""


def linked(url):
    return scheme(url) in ALLOWED


class Page(html.parser.HTMLParser):
    """Every start tag, every anchor with its text, and the text of each list item."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.tags = []
        self.anchors = []
        self.items = []
        self.anchor = None
        self.item = None
        self.text = ""

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        self.tags.append((tag, attrs))
        if tag == "a":
            self.anchor = {"attrs": attrs, "text": ""}
            self.anchors.append(self.anchor)
        elif tag == "li":
            self.item = {"text": "", "anchors": []}
            self.items.append(self.item)
        if tag == "a" and self.item is not None:
            self.item["anchors"].append(attrs)

    def handle_endtag(self, tag):
        if tag == "a":
            self.anchor = None
        elif tag == "li":
            self.item = None

    def handle_data(self, data):
        self.text += data
        if self.anchor is not None:
            self.anchor["text"] += data
        if self.item is not None:
            self.item["text"] += data


def parse(text):
    page = Page()
    page.feed(text)
    page.close()
    return page


class ExportedLinks(unittest.TestCase):
    def export(self, ending):
        with TempFolder() as folder:
            path = os.path.join(folder, "out." + ending)
            run_tamtool("export", "--fixture", "links", path)
            with open(path, "rb") as f:
                data = f.read()
        # the exports write the code page of the system; these texts are ASCII
        return parse(data.decode("utf-8", "replace"))

    def test_only_allowed_schemes_are_anchors(self):
        for ending in ("htm", "html", "xls"):
            with self.subTest(ending=ending):
                page = self.export(ending)
                hrefs = [attrs["href"] for tag, attrs in page.tags if "href" in attrs]
                if ending != "xls":
                    self.assertTrue(hrefs)
                for href in hrefs:
                    self.assertIn(scheme(href), ALLOWED, href)
                for tag, attrs in page.tags:
                    self.assertNotIn(tag, ("script", "iframe", "object", "embed"))
                    self.assertFalse([name for name in attrs if name.startswith("on")], (tag, attrs))

    def test_links_cell_shows_rejected_addresses_as_text(self):
        for ending in ("htm", "html"):
            with self.subTest(ending=ending):
                page = self.export(ending)
                self.assertEqual(len(page.items), len(LINKS))
                for item, (url, title) in zip(page.items, LINKS):
                    if linked(url):
                        self.assertEqual(len(item["anchors"]), 1, url)
                        self.assertEqual(item["anchors"][0]["href"], url.lstrip())
                        self.assertEqual(item["text"], title or url)
                    else:
                        self.assertEqual(item["anchors"], [], url)
                        self.assertEqual(item["text"], f"{title} ({url})" if title else url)
                if ending == "html":
                    # the linked picture is the export's own file address
                    pictures = [a for a in page.anchors if a["attrs"]["href"].startswith("file://")
                                and a["attrs"]["href"] != "file:///x.png"]
                    self.assertEqual(len(pictures), 1)


class RenderedLinks(unittest.TestCase):
    def test_property_view_links_only_allowed_schemes(self):
        template = os.path.join(TEST_DATA, "views", "fields.html")
        for url, _ in LINKS:
            if url.strip() != url or "\t" in url:
                continue  # the command line below takes one plain word
            with self.subTest(url=url):
                page = parse(run_tamtool("render-view", template, "title=T", "url=" + url).stdout_text)
                hrefs = [attrs["href"] for tag, attrs in page.tags if tag == "a" and "href" in attrs]
                own = [h for h in hrefs if h.startswith("vr:")]
                self.assertEqual([h for h in hrefs if h not in own], [url] * 2 if linked(url) else [])
                if not linked(url):
                    # shown in both tables of the page, as text
                    self.assertEqual(page.text.count(url), 2)


if __name__ == "__main__":
    unittest.main()
