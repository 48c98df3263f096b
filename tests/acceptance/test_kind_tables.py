"""Coins, banknotes, books and posters exported (tamtool kinds-export) and read back by parsers of
their own: the item XML by xml.etree, the SQL dump by a MariaDB server in its default strict mode."""
import os
import re
import subprocess
import unittest
import xml.etree.ElementTree as ET

import test_item_export as item_export
from mariadb_server import MariaDbTestCase
from tamtool_env import TempFolder, run_tamtool

KINDS = {
    "coin": ("vr_coins", "VR_"),
    "banknote": ("vr_banknotes", "BS_"),
    "book": ("vr_books", "BS_"),
    "poster": ("vr_posters", "PS_"),
}
TITLE = "O'Brien \"1/2\" \\ Ελλάδα"


def export(folder, kind, ending):
    path = os.path.join(folder, kind + "." + ending)
    run_tamtool("kinds-export", kind, path)
    return path


def insert_columns(script, table):
    """The column lists of the INSERTs into the table, as written."""
    found = re.findall(r"INSERT INTO `%s` \(([^)]*)\) VALUES\(" % table, script)
    return [[name.strip("`") for name in columns.split(",")] for columns in found]


class KindXmlTest(unittest.TestCase):
    def items(self, kind):
        with TempFolder() as folder:
            root = ET.parse(export(folder, kind, "xml")).getroot()
        self.assertEqual(root.tag, "Collection")
        return root.findall("ITEM")

    def test_money_elements(self):
        coin, plain = self.items("coin")
        self.assertEqual(coin.findtext("Title"), TITLE)
        self.assertEqual(coin.findtext("Nominal"), "0.50")
        self.assertEqual(coin.findtext("Mint"), "München")
        self.assertEqual(coin.findtext("CoinType"), "Non circulating legal tender (NCLT)")
        self.assertEqual(coin.findtext("Diameter"), "20.50")
        self.assertEqual(plain.findtext("InUse"), "Yes")
        note, landscape = self.items("banknote")
        self.assertEqual(note.findtext("SerialNumber"), 'AB "123"')
        # a code without a text writes an empty element
        self.assertEqual(note.findtext("Orientation"), "")
        self.assertEqual(landscape.findtext("Orientation"), "Portrait / Landscape")

    def test_printed_elements_are_lower_case(self):
        for kind in ("book", "poster"):
            with self.subTest(kind=kind):
                item, plain = self.items(kind)
                self.assertEqual(item.findtext("author"), "Jules Verne ☃")
                self.assertEqual(item.findtext("publisher"), "Hetzel & Cie")
                self.assertEqual(item.findtext("authorsignature"), "Yes")
                self.assertEqual(plain.findtext("authorsignature"), "No")
                self.assertIsNone(item.find("Author"))


class KindTablesTest(MariaDbTestCase):
    """Each kind's dump loads into a MariaDB server of the test's own, in its default strict mode."""


    def load(self, kind):
        table, prefix = KINDS[kind]
        with TempFolder() as folder:
            with open(export(folder, kind, "sql"), "rb") as f:
                script = f.read()
        database = "vr_" + kind
        self.sql("CREATE DATABASE " + database)
        args = [self.tools["mariadb"], "--no-defaults", "-S", self.socket, "-u", "root", database]
        loaded = subprocess.run(args, input=script, capture_output=True, timeout=60)
        self.assertEqual(loaded.returncode, 0, loaded.stderr.decode("utf-8", "replace"))
        columns = [row[0] for row in self.rows(
            "SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA='%s' AND TABLE_NAME='%s' "
            "ORDER BY ORDINAL_POSITION" % (database, table))]
        self.assertEqual(columns[0], prefix + "ID")
        # the table and every INSERT name the same columns in the same order
        inserts = insert_columns(script.decode("utf-8"), table)
        self.assertEqual(len(inserts), 2)
        for names in inserts:
            self.assertEqual(names, columns[1:])
        self.assertEqual(self.rows("SELECT ENGINE FROM information_schema.TABLES WHERE TABLE_SCHEMA='%s'"
                                   % database), [["MyISAM"]])
        return database, table, prefix, columns

    def values(self, database, table, columns, numbers=(), texts=()):
        query = "SELECT %s FROM %s.%s ORDER BY 1" % (
            ", ".join(list(numbers) + ["HEX(%s)" % c for c in texts]), database, table)
        result = []
        for cells in self.rows(query):
            row = dict(zip(numbers, cells[:len(numbers)]))
            for name, cell in zip(texts, cells[len(numbers):]):
                row[name] = None if cell == "NULL" else bytes.fromhex(cell).decode("utf-8")
            result.append(row)
        return result

    def test_every_kind_loads_with_its_values(self):
        database, table, prefix, columns = self.load("coin")
        self.assertIn("VR_CURRENCY", columns)
        coin, plain = self.values(database, table, columns,
                                  ["VR_INDEX", "VR_NOMINAL", "VR_COINTYPE", "VR_DIAMETER", "VR_WEIGHT",
                                   "VR_IS_REGIONAL", "VR_IN_USE", "VR_YEAR", "VR_CREATED"],
                                  ["VR_MINT", "VR_KRAUSE", "VR_STORAGE"])
        # one half goes into the numeric column as 0.5
        self.assertEqual([coin[c] for c in ("VR_NOMINAL", "VR_COINTYPE", "VR_DIAMETER", "VR_WEIGHT",
                                            "VR_IS_REGIONAL", "VR_IN_USE", "VR_YEAR", "VR_CREATED")],
                         ["0.5", "2", "20.5", "7.25", "1", "1", "-50", "2020-01-31"])
        self.assertEqual((coin["VR_MINT"], coin["VR_KRAUSE"], coin["VR_STORAGE"]), ("München", "KM# 12", "Box; 3"))
        self.assertEqual((plain["VR_NOMINAL"], plain["VR_MINT"]), ("0", None))

        database, table, prefix, columns = self.load("banknote")
        note, landscape = self.values(database, table, columns,
                                      ["BS_INDEX", "BS_NOMINAL", "BS_ORIENTATION", "BS_WIDTH", "BS_HEIGHT"],
                                      ["BS_SERIALNUMBER", "BS_SIGNATORY"])
        self.assertEqual([note[c] for c in ("BS_NOMINAL", "BS_ORIENTATION", "BS_WIDTH", "BS_HEIGHT")],
                         ["0.5", "7", "120.5", "60"])
        self.assertEqual((note["BS_SERIALNUMBER"], note["BS_SIGNATORY"]), ('AB "123"', "Smith"))
        self.assertEqual(landscape["BS_ORIENTATION"], "2")

        for kind in ("book", "poster"):
            with self.subTest(kind=kind):
                database, table, prefix, columns = self.load(kind)
                self.assertNotIn(prefix + "CURRENCY", columns)
                self.assertEqual(columns[1:8], [prefix + c for c in (
                    "AUTHOR", "ILLUSTRATOR", "ISBN", "LANGUAGE", "PRINTER", "PUBLISHER", "AUTHOR_SIGNATURE")])
                item, plain = self.values(database, table, columns,
                                          [prefix + "INDEX", prefix + "AUTHOR_SIGNATURE", prefix + "YEAR"],
                                          [prefix + "AUTHOR", prefix + "PRINTER", prefix + "PUBLISHER"])
                self.assertEqual((item[prefix + "AUTHOR"], item[prefix + "PRINTER"], item[prefix + "PUBLISHER"]),
                                 ("Jules Verne ☃", "O'Print", "Hetzel & Cie"))
                self.assertEqual((item[prefix + "AUTHOR_SIGNATURE"], item[prefix + "YEAR"]), ("1", "-50"))
                self.assertEqual((plain[prefix + "AUTHOR"], plain[prefix + "AUTHOR_SIGNATURE"]), (None, "0"))


if __name__ == "__main__":
    unittest.main()
