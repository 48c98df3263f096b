"""The XML writers' output read back by parsers of other programs."""
import os
import shutil
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ET

BIN = os.environ.get("VR_BIN_DIR", "")
TAMTOOL = os.path.join(BIN, "tamtool")

# The values tamtool writes, as a reader must see them: trimmed, with the characters XML does
# not allow dropped.
EXPECTED = [
    "Tom & Jerry <b>\"quoted\" 'single'</b>",
    "bell nul esc end",
    "padded",
    "Ελληνικά Кириллица 日本語 עברית 😀 € ß",
    "line1\nline2\ttab",
    "]]> &amp; &#39;",
    None,  # empty: an empty-element tag
    None,  # only forbidden characters and blanks
]


class XmlWriterTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()

    def tearDown(self):
        shutil.rmtree(self.dir)

    def write(self, style):
        path = os.path.join(self.dir, style + ".xml")
        subprocess.run([TAMTOOL, "xml-sample", style, path], check=True)
        with open(path, "rb") as f:
            data = f.read()
        return path, data

    def check_values(self, element):
        for i, expected in enumerate(EXPECTED):
            child = element.find("V%d" % i)
            self.assertIsNotNone(child, "V%d" % i)
            self.assertEqual(child.text, expected, "V%d" % i)
            self.assertEqual(len(child), 0)

    def check_common(self, data):
        self.assertTrue(data.startswith(b'<?xml version="1.0" encoding="UTF-8"?>\r\n'))
        data.decode("utf-8")  # strict
        for b in range(0x20):
            if b not in (0x09, 0x0A, 0x0D):
                self.assertNotIn(bytes([b]), data)

    def test_export_writer(self):
        path, data = self.write("export")
        self.check_common(data)
        root = ET.parse(path).getroot()
        self.assertEqual(root.tag, "Collection")
        items = root.findall("ITEM")
        self.assertEqual(len(items), 2)
        for item in items:  # the UTF-8 flag off and on
            self.check_values(item)
        # both halves are the same bytes
        first, second = data.split(b"\t<ITEM>")[1:]
        self.assertEqual(first, second.replace(b"</Collection>\r\n", b""))
        self.assertIn(b"\t\t<V6 />\r\n", data)

    def test_file_writer(self):
        path, data = self.write("file")
        self.check_common(data)
        root = ET.parse(path).getroot()
        self.assertEqual(root.tag, "Structure")
        field = root.find("Field")
        self.check_values(field)
        self.assertEqual(field.find("Number").text, "-42")

    @unittest.skipUnless(shutil.which("xmllint"), "xmllint not installed")
    def test_xmllint_accepts_both(self):
        for style in ("export", "file"):
            path, _ = self.write(style)
            r = subprocess.run(["xmllint", "--noout", path], capture_output=True, text=True)
            self.assertEqual(r.returncode, 0, r.stderr)


if __name__ == "__main__":
    unittest.main()
