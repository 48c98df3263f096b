"""The exports of stamps, discs, movies and medals (tamtool kinds-export KIND, tests/tamtool/cmd_kinds.cpp)
read back by parsers of their own: XML by xml.etree, CSV by the csv module, the HTML formats by
html.parser, and each kind's SQL dump by a MariaDB server in its default strict mode."""
import csv
import os
import unittest
import xml.etree.ElementTree as ET

import test_item_export as item_export
from mariadb_server import MariaDbTestCase
from tamtool_env import TempFolder, run_tamtool

KINDS = ("stamp", "disc", "movie", "medal")
TITLE = 'Tom & "Jerry" <b>'
COMMENT_RTF = "{\\rtf1\\deftab708\\pard\\plain multi\\par line; 'quoted'}"


def export(folder, kind, ending):
    path = os.path.join(folder, kind + "." + ending)
    run_tamtool("kinds-export", kind, path)
    return path


class KindExportTest(unittest.TestCase):
    def test_html_header_and_rows_have_the_same_cells(self):
        captions = {
            "stamp": ["Nominal", "SouvenirSheet", "Category", "Postmark"],
            "disc": ["Is Audio", "Is Video", "Is Data", "Capacity", "Type", "Items"],
            "movie": ["Title", "Director", "Producer", "Composer", "Genre", "Language", "Is colored", "Runtime",
                      "Budget", "OrigTitle"],
            "medal": ["Type", "Civil", "Category", "Manufactured By", "Manufactured From", "Manufactured To",
                      "Total Awarded", "Awarded To", "Engraving String", "Material"],
        }
        with TempFolder() as folder:
            for kind in KINDS:
                for ending in ("htm", "html", "xls"):
                    with self.subTest(kind=kind, ending=ending):
                        table = item_export.read_table(export(folder, kind, ending))
                        self.assertEqual(len(table.rows), 3)
                        self.assertEqual({len(r) for r in table.rows}, {len(table.rows[0])})
                        header = [text for _, text in table.rows[0]]
                        # the kind's captions close the header, after the links
                        self.assertEqual(header[-len(captions[kind]):], captions[kind])
                        first = dict(zip(header, (text for _, text in table.rows[1])))
                        self.assertEqual(first["Quality"], "VF; fine")
        first = dict(zip(header, (text for _, text in table.rows[1])))
        self.assertEqual(first["Engraving String"].replace("\r", ""), "For valour\n1944")

    def test_xml_parses_and_names_each_field_once(self):
        own = {
            "stamp": {"Nominal": "0.50", "SouvenirSheet": "Yes", "Category": 'Air; "mail"',
                      "Postmark": "Berlin's \\ post"},
            "disc": {"Audio": "Yes", "Video": "No", "Data": "Yes", "Capacity": "700 MB", "Type": 'CD; "R"',
                     "Items": "Track 1\nΤραγούδι 2"},
            "movie": {"title": TITLE, "director": "Fritz 'F' Lang", "is_colored": "Yes", "runtime": "153",
                      "budget": "-2", "origtitle": "Metropolis"},
            "medal": {"type": "Order", "civil": "Yes", "manufactured_from": "1941", "manufactured_to": "N/A",
                      "total_awarded": "1500", "engraving_string": "For valour\n1944", "material": "Silver"},
        }
        with TempFolder() as folder:
            for kind in KINDS:
                with self.subTest(kind=kind):
                    items = ET.parse(export(folder, kind, "xml")).getroot().findall("ITEM")
                    self.assertEqual(len(items), 2)
                    first = items[0]
                    for name, value in own[kind].items():
                        self.assertEqual(first.findtext(name), value, name)
                    # the title once, whatever the kind calls it
                    titles = [e for e in first if e.tag.lower() == "title"]
                    self.assertEqual(len(titles), 1)
                    self.assertEqual(titles[0].text, TITLE)
                    self.assertEqual(items[1].findtext("Index"), "2")

    def test_csv_rows_have_the_same_fields(self):
        with TempFolder() as folder:
            for kind in KINDS:
                with self.subTest(kind=kind):
                    with open(export(folder, kind, "csv"), encoding="utf-8", newline="") as f:
                        rows = list(csv.reader(f, delimiter=";"))
                    self.assertEqual(len(rows), 2)
                    self.assertEqual(len(rows[0]), len(rows[1]))
                    self.assertIn("VF; fine", rows[0])


class KindSqlDumpTest(MariaDbTestCase):
    """Each kind's dump loads into a MariaDB server of the test's own, in its default strict mode."""


    def columns(self, table):
        return [r[0] for r in self.rows("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA='vr' "
                                        "AND TABLE_NAME='%s' ORDER BY ORDINAL_POSITION" % table)]

    def values(self, table, texts, numbers, order):
        query = ("SELECT " + ", ".join(["HEX(%s)" % c for c in texts] + numbers) +
                 " FROM vr.%s ORDER BY %s" % (table, order))
        result = []
        for cells in self.rows(query):
            decoded = [None if c == "NULL" else bytes.fromhex(c).decode("utf-8") for c in cells[:len(texts)]]
            result.append(dict(zip(texts + numbers, decoded + cells[len(texts):])))
        return result

    def load(self, kind):
        with TempFolder() as folder:
            with open(export(folder, kind, "sql"), "rb") as f:
                script = f.read()
        loaded = self.sql(script=script, check=False)
        self.assertEqual(loaded.returncode, 0, loaded.stderr.decode("utf-8", "replace"))
        pictures = self.rows("SELECT IS_COLLECTIBLE_INDEX, HEX(IS_IMAGE) FROM vr.vr_images")
        self.assertEqual(pictures, [["4000000000", "0027225CFF"]])

    def test_every_kind_loads_with_its_values(self):
        self.sql("CREATE DATABASE vr")

        self.load("stamp")
        self.assertEqual(self.columns("vr_stamps")[:6],
                         ["ST_ID", "ST_NOMINAL", "ST_IN_SOUVENIR_SHEET", "ST_CATEGORY", "ST_POSTMARK", "ST_INDEX"])
        first, plain = self.values("vr_stamps", ["ST_CATEGORY", "ST_POSTMARK", "ST_COUNTRY", "ST_COMMENTS"],
                                   ["ST_NOMINAL", "ST_IN_SOUVENIR_SHEET", "ST_INDEX", "ST_YEAR", "ST_INCOME"],
                                   "ST_ID")
        self.assertEqual(first["ST_CATEGORY"], 'Air; "mail"')
        self.assertEqual(first["ST_POSTMARK"], "Berlin's \\ post")
        self.assertEqual(first["ST_COUNTRY"], "Ελλάδα")
        self.assertEqual(first["ST_COMMENTS"], COMMENT_RTF)
        self.assertEqual([first[c] for c in ("ST_NOMINAL", "ST_IN_SOUVENIR_SHEET", "ST_INDEX", "ST_YEAR",
                                             "ST_INCOME")], ["0.5", "1", "4000000000", "-50", "2021-03-04"])
        self.assertEqual((plain["ST_NOMINAL"], plain["ST_INCOME"], plain["ST_CATEGORY"]), ("1", "NULL", None))

        self.load("disc")
        self.assertEqual(self.columns("vr_discs")[:8],
                         ["DS_ID", "DS_IS_AUDIO", "DS_IS_VIDEO", "DS_IS_DATA", "DS_CAPACITY", "DS_TYPE", "DS_ITEMS",
                          "DS_INDEX"])
        first, plain = self.values("vr_discs", ["DS_TYPE", "DS_ITEMS", "DS_CURRENCY"],
                                   ["DS_IS_AUDIO", "DS_IS_VIDEO", "DS_IS_DATA"], "DS_ID")
        self.assertEqual(first["DS_ITEMS"], "Track 1\r\nΤραγούδι 2")
        self.assertEqual(first["DS_TYPE"], 'CD; "R"')
        self.assertEqual(first["DS_CURRENCY"], "Mark")
        self.assertEqual([first[c] for c in ("DS_IS_AUDIO", "DS_IS_VIDEO", "DS_IS_DATA")], ["1", "0", "1"])
        self.assertIsNone(plain["DS_ITEMS"])

        self.load("movie")
        columns = self.columns("vr_movies")
        self.assertNotIn("ST_CURRENCY", columns)
        at = columns.index("ST_COUNTRY")
        self.assertEqual(columns[:2], ["ST_ID", "ST_INDEX"])
        self.assertEqual(columns[at + 1:at + 11],
                         ["ST_TITLE", "ST_DIRECTOR", "ST_PRODUCER", "ST_COMPOSER", "ST_GENRE", "ST_LANGUAGE",
                          "ST_IS_COLORED", "ST_RUNTIME", "ST_BUDGET", "ST_ORIG_TITLE"])
        first, plain = self.values("vr_movies", ["ST_TITLE", "ST_DIRECTOR", "ST_GENRE", "ST_ORIG_TITLE"],
                                   ["ST_IS_COLORED", "ST_RUNTIME", "ST_BUDGET", "ST_YEAR"], "ST_ID")
        self.assertEqual(first["ST_TITLE"], TITLE)
        self.assertEqual(first["ST_DIRECTOR"], "Fritz 'F' Lang")
        self.assertEqual(first["ST_GENRE"], "Drama; Sci-Fi")
        self.assertEqual([first[c] for c in ("ST_IS_COLORED", "ST_RUNTIME", "ST_BUDGET", "ST_YEAR")],
                         ["1", "153", "-2", "-50"])
        self.assertEqual((plain["ST_TITLE"], plain["ST_IS_COLORED"], plain["ST_RUNTIME"]), ("plain", "0", "0"))

        self.load("medal")
        columns = self.columns("vr_medals")
        self.assertIn("MS_CURRENCY", columns)
        self.assertNotIn("MS_IS_YEAR", columns)
        first, plain = self.values("vr_medals", ["MS_TYPE", "MS_MANUFACTURED_FROM", "MS_MANUFACTURED_TO",
                                                 "MS_ENGRAVING_STRING", "MS_MATERIAL", "MS_YEAR", "MS_CURRENCY"],
                                   ["MS_IS_CIVIL", "MS_TOTAL_AWARDED"], "MS_ID")
        self.assertEqual(first["MS_TYPE"], "Order")
        self.assertEqual((first["MS_MANUFACTURED_FROM"], first["MS_MANUFACTURED_TO"]), ("1941", "N/A"))
        self.assertEqual(first["MS_ENGRAVING_STRING"], "For valour\r\n1944")
        self.assertEqual(first["MS_MATERIAL"], "Silver")
        self.assertEqual(first["MS_YEAR"], "-50")
        # the medal's row never fills the currency its table has
        self.assertIsNone(first["MS_CURRENCY"])
        self.assertEqual((first["MS_IS_CIVIL"], first["MS_TOTAL_AWARDED"]), ("1", "1500"))
        self.assertEqual((plain["MS_IS_CIVIL"], plain["MS_TOTAL_AWARDED"]), ("0", "0"))

        self.assertEqual(self.rows("SELECT TABLE_NAME, ENGINE FROM information_schema.TABLES WHERE TABLE_SCHEMA='vr' "
                                   "ORDER BY TABLE_NAME"),
                         [["vr_discs", "MyISAM"], ["vr_images", "MyISAM"], ["vr_medals", "MyISAM"],
                          ["vr_movies", "MyISAM"], ["vr_stamps", "MyISAM"]])


if __name__ == "__main__":
    unittest.main()
