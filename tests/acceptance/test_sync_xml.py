"""The collection XML of web synchronisation, read back by Python's XML parser."""
import os
import unittest
import xml.etree.ElementTree as ET

from tamtool_env import TempFolder, run_tamtool


class SyncXmlTest(unittest.TestCase):
    def test_collection_document(self):
        with TempFolder() as folder:
            path = os.path.join(folder, "sync.xml")
            run_tamtool("sync-xml", path)
            with open(path, "rb") as f:
                data = f.read()
        data.decode("utf-8")  # strict
        self.assertTrue(data.startswith(b"<Collection>\r\n"))
        root = ET.fromstring(data)
        self.assertEqual(root.tag, "Collection")
        self.assertEqual([child.tag for child in root],
                         ["ItemType", "Title", "Items", "URL", "ItemSingular", "ItemPlural",
                          "ItemTemplate", "Structure", "Collectibles"])
        self.assertEqual(root.findtext("ItemType"), "Collection")
        self.assertEqual(root.findtext("Title"), "Coins & <Medals> \"1\" 'x' \u20ac")
        self.assertEqual(root.findtext("Items"), "2")
        self.assertEqual(root.findtext("URL"), "coins_medals")
        self.assertEqual(root.findtext("ItemSingular"), "Coin")
        self.assertEqual(root.findtext("ItemPlural"), "Coins")
        self.assertEqual(root.findtext("ItemTemplate"), "#[index] <[title]>")

        fields = root.find("Structure").findall("F")
        self.assertEqual(len(fields), 1)
        self.assertEqual([c.tag for c in fields[0]], ["Tag", "Type", "Title"])

        items = root.find("Collectibles").findall("Item")
        self.assertEqual([(i.findtext("Title"), i.findtext("URL"), i.findtext("CRC")) for i in items],
                         [("#1 Lira & Sol", "item1", "4294967295"),
                          ("#2 Peso \u2013 <1921>", "item2", str(4294967295 // 7))])


if __name__ == "__main__":
    unittest.main()
