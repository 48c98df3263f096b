"""A custom collection's exports and structure file (tamtool custom-export / custom-structure,
tests/tamtool/cmd_custom.cpp) read back by parsers of their own: the item XML and the structure
file by xml.etree, and the SQL dump by a MariaDB server in its default strict mode."""
import os
import unittest
import xml.etree.ElementTree as ET

import test_item_export
from mariadb_server import MariaDbTestCase
from tamtool_env import TempFolder, run_tamtool

NAME = "Tom & \"Jerry\"; it's <b>"
GREEK = "Ελληνικά 😀"
LONG_TAG = "a_tag_that_is_much_longer_than_any_column_name_a_server_takes_x"


def export(folder, ending):
    path = os.path.join(folder, "out." + ending)
    run_tamtool("custom-export", path)
    return path


class CustomExportTest(unittest.TestCase):
    def test_xml_names_each_field_by_its_tag(self):
        with TempFolder() as folder:
            root = ET.parse(export(folder, "xml")).getroot()
        items = root.findall("ITEM")
        self.assertEqual(len(items), 2)
        first = items[0]
        self.assertEqual(first.findtext("name"), NAME)
        self.assertEqual(first.findtext("NAME"), GREEK)
        self.assertEqual(first.findtext("VR_INDEX"), "-5")
        self.assertEqual(first.findtext("bought"), "15.01.2001")
        self.assertEqual(first.findtext("boxed"), "Yes")
        self.assertEqual(first.findtext("weight"), "3.25")
        # a tag that is no element name is written as one
        self.assertEqual(first.findtext("we_ird"), "line one\nline two")
        self.assertEqual(first.findtext("field_12"), "Top \\ left")
        self.assertEqual(first.findtext(LONG_TAG), "x" * 300)

    def test_structure_file_parses(self):
        with TempFolder() as folder:
            path = os.path.join(folder, "s.tams")
            run_tamtool("custom-structure", path)
            with open(path, "rb") as f:
                data = f.read()
            root = ET.fromstring(data.decode("cp1252"))
        self.assertFalse(data.startswith(b"<?xml"))
        self.assertEqual(root.tag, "Collectible")
        self.assertEqual(root.findtext("Title/Title"), "Thing & stuff")
        self.assertEqual(root.findtext("Title/Template"), "[name] ([year])")
        fields = root.findall("Fields/Field")
        self.assertEqual(len(fields), 15)
        self.assertEqual([f.findtext("Type") for f in fields[:3]], ["Number", "String", "String"])
        self.assertEqual(fields[13].findtext("Tag"), "we`ird")
        where = fields[12]
        self.assertEqual(where.findtext("Actions/Action/Title"), "Map & more")
        self.assertEqual(where.findtext("Actions/Action/URL"), "https://map.example/?q=[value]&z=3")
        self.assertEqual(where.findtext("Actions/Action/Separator"), "0")


class CustomSqlDumpTest(MariaDbTestCase):
    """The dump of vr_collectibles loads into a MariaDB server of the test's own."""


    def test_dump_loads_with_every_value_intact(self):
        with TempFolder() as folder:
            with open(export(folder, "sql"), "rb") as f:
                script = f.read()
        self.sql("CREATE DATABASE vr")
        loaded = self.sql(script=script, check=False)
        self.assertEqual(loaded.returncode, 0, loaded.stderr.decode("utf-8", "replace"))
        self.assertEqual(self.rows("SELECT TABLE_NAME, ENGINE FROM information_schema.TABLES "
                                   "WHERE TABLE_SCHEMA='vr'"), [["vr_collectibles", "MyISAM"]])
        columns = [r[0] for r in self.rows("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE "
                                           "TABLE_SCHEMA='vr' ORDER BY ORDINAL_POSITION")]
        self.assertEqual(columns[:17], [
            "VR_ID", "VR_INDEX_2", "name", "NAME_2", "bought", "sold", "weight", "boxed", "Year", "Country",
            "Currency", "grade", "field_12", "where", "we`ird", LONG_TAG[:56], "VR_INDEX"])

        texts = ["name", "NAME_2", "Country", "field_12", "`we``ird`", "`%s`" % LONG_TAG[:56]]
        numbers = ["VR_INDEX_2", "bought", "sold", "weight", "boxed", "Year", "VR_INDEX", "VR_CREATED",
                   "VR_INCOME", "VR_PRICE"]
        query = ("SELECT " + ", ".join("HEX(%s)" % c for c in texts) + ", " + ", ".join(numbers) +
                 " FROM vr.vr_collectibles ORDER BY VR_ID")
        rows = []
        for cells in self.rows(query):
            values = [None if c == "NULL" else bytes.fromhex(c).decode("utf-8") for c in cells[:len(texts)]]
            rows.append(values + cells[len(texts):])
        self.assertEqual(len(rows), 2)
        first, empty = rows
        self.assertEqual(first[:6], [NAME, GREEK, "Peru", "Top \\ left", "line one\r\nline two", "x" * 300])
        self.assertEqual(first[6:], ["-5", "2001-01-15", "NULL", "3.25", "1", "1999", "7", "2020-01-31",
                                     "2021-03-04", "12.5"])
        self.assertEqual(empty[:6], [None] * 6)
        self.assertEqual(empty[6:], ["0", "NULL", "NULL", "0", "0", "0", "8", "NULL", "NULL", "0"])
        # numbers are stored as numbers
        self.assertEqual(self.rows("SELECT SUM(VR_INDEX_2), SUM(weight) FROM vr.vr_collectibles"),
                         [["-5", "3.25"]])


if __name__ == "__main__":
    unittest.main()
