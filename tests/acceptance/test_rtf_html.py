"""Rich-comment RTF as plain text and as HTML, the HTML read back with Python's html.parser."""
import os
import subprocess
import tempfile
import unittest
from html.parser import HTMLParser

BIN_DIR = os.environ["VR_BIN_DIR"]
DATA_DIR = os.environ["VR_TEST_DATA"]
TAMTOOL = os.path.join(BIN_DIR, "tamtool")
FIXTURE = os.path.join(DATA_DIR, "rtf", "comment.rtf")


def tamtool(*args):
    return subprocess.run([TAMTOOL, *args], capture_output=True, timeout=60)


class Page(HTMLParser):
    """Start tags with their attributes, and the text with the tags it lies in."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.starts = []
        self.open = []
        self.text = []
        self.text_in = {}

    def handle_starttag(self, tag, attrs):
        self.starts.append((tag, dict(attrs)))
        self.open.append(tag)

    def handle_endtag(self, tag):
        if tag in self.open:
            del self.open[len(self.open) - 1 - self.open[::-1].index(tag)]

    def handle_data(self, data):
        self.text.append(data)
        for tag in set(self.open):
            self.text_in.setdefault(tag, []).append(data)


def parse(html):
    page = Page()
    page.feed(html)
    page.close()
    return page


class RtfAsTextAndHtml(unittest.TestCase):
    def test_plain_text(self):
        r = tamtool("rtf2text", FIXTURE)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(r.stdout.decode("utf-8"),
                         'Café & <Bar> "quoted"\nBold and italic Д語😀€ done\n\nRed\n')

    def test_html_reads_back(self):
        r = tamtool("rtf2html", FIXTURE)
        self.assertEqual(r.returncode, 0, r.stderr)
        page = parse(r.stdout.decode("utf-8"))

        # The escaped text comes back as text, "&nbsp;" as a no-break space.
        self.assertEqual("".join(page.text),
                         '\n\nCafé & <Bar> "quoted"\n'
                         'Bold and italic Д語😀€ done\n'
                         '\xa0\n'
                         'Red\n')
        self.assertEqual({tag for tag, _ in page.starts}, {"font", "p", "b", "i"})
        self.assertEqual("".join(page.text_in["b"]), "Bold")
        self.assertEqual("".join(page.text_in["i"]), "italic")

        self.assertIn(("p", {"align": "center"}), page.starts)
        fonts = [attrs for tag, attrs in page.starts if tag == "font"]
        self.assertIn({"style": "font-size: 12pt; font-family:Times New Roman;", "color": "#FF0000"}, fonts)
        self.assertEqual(fonts[0], {"style": "font-size: 10pt; font-family:Arial;", "color": "#000000"})

    def test_hostile_text_and_face_stay_text(self):
        rtf = (r'{\rtf1{\fonttbl{\f0 Evil" onmouseover="x;}}\f0 <script>alert(1)</script> & '
               r"it's\par}")
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "evil.rtf")
            with open(path, "w", encoding="ascii") as f:
                f.write(rtf)
            r = tamtool("rtf2html", path)
        self.assertEqual(r.returncode, 0, r.stderr)
        page = parse(r.stdout.decode("utf-8"))
        self.assertEqual({tag for tag, _ in page.starts}, {"font", "p"})
        self.assertEqual(page.starts[0],
                         ("font", {"style": 'font-size: 10pt; font-family:Evil" onmouseover="x;',
                                   "color": "#000000"}))
        self.assertEqual("".join(page.text), "<script>alert(1)</script> & it's")

    def test_damaged_rtf(self):
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "bad.rtf")
            with open(path, "w", encoding="ascii") as f:
                f.write(r"{\rtf1 {\b unclosed\par}")
            text = tamtool("rtf2text", path)
            html = tamtool("rtf2html", path)
        self.assertEqual(text.returncode, 1)
        self.assertEqual(text.stdout, b"")
        self.assertEqual(html.returncode, 0, html.stderr)
        parse(html.stdout.decode("utf-8"))


if __name__ == "__main__":
    unittest.main()
