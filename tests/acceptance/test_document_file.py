"""Collection documents through tamtool: a file this program wrote gives the same bytes when it
is loaded and saved again (tamtool resave), its export equals the export of the collection it
was saved from, a damaged file makes no output, and a partly rescued one is saved with what was
rescued."""
import os
import unittest

from tamtool_env import TempFolder, run_tamtool


def save_fixture(folder, name):
    path = os.path.join(folder, name + ".tam")
    run_tamtool("savefixture", name, path)
    return path


def read(path):
    with open(path, "rb") as f:
        return f.read()


class ResaveTest(unittest.TestCase):
    def test_loading_and_saving_gives_the_same_bytes(self):
        for fixture in ("awkward", "empty"):
            with self.subTest(fixture), TempFolder() as folder:
                first = save_fixture(folder, fixture)
                again = os.path.join(folder, "again.tam")
                proc = run_tamtool("resave", first, again)
                self.assertEqual(proc.stderr_text, "")
                self.assertEqual(read(again), read(first))
                self.assertEqual(read(first)[0], 13)

    def test_export_of_a_loaded_file_equals_the_collection_saved(self):
        for ending in ("xml", "csv"):
            with self.subTest(ending), TempFolder() as folder:
                doc = save_fixture(folder, "awkward")
                from_file = os.path.join(folder, "file." + ending)
                from_fixture = os.path.join(folder, "fixture." + ending)
                run_tamtool("export", doc, from_file)
                run_tamtool("export", "--fixture", "awkward", from_fixture)
                # a comment kept as rich text comes back with its line break as a line feed
                expected = read(from_fixture).replace(b"multi\r\nline", b"multi\nline")
                self.assertEqual(read(from_file), expected)

    def test_a_file_that_fails_to_load_gives_no_output(self):
        with TempFolder() as folder:
            whole = read(save_fixture(folder, "awkward"))
            cases = {
                "cut in the header": whole[:6],
                "cut in the view records": whole[:-10],
                "unknown version": bytes([14]) + whole[1:],
                "not a collection": b"PK\x03\x04 something else",
                "empty": b"",
            }
            for what, data in cases.items():
                with self.subTest(what):
                    src = os.path.join(folder, "bad.tam")
                    out = os.path.join(folder, "out.tam")
                    with open(src, "wb") as f:
                        f.write(data)
                    proc = run_tamtool("resave", src, out, check=False)
                    self.assertNotEqual(proc.returncode, 0)
                    self.assertIn("resave:", proc.stderr_text)
                    self.assertFalse(os.path.exists(out))
                    proc = run_tamtool("export", src, os.path.join(folder, "out.xml"), check=False)
                    self.assertNotEqual(proc.returncode, 0)
            proc = run_tamtool("resave", os.path.join(folder, "missing.tam"), os.path.join(folder, "o.tam"),
                               check=False)
            self.assertNotEqual(proc.returncode, 0)

    def test_a_damaged_second_container_saves_what_was_rescued(self):
        with TempFolder() as folder:
            whole = read(save_fixture(folder, "awkward"))
            # the second container holds one item; cut the file inside it
            at = whole.index(b"second; ")
            src = os.path.join(folder, "damaged.tam")
            with open(src, "wb") as f:
                f.write(whole[:at + 20])
            out = os.path.join(folder, "rescued.tam")
            proc = run_tamtool("resave", src, out)
            self.assertIn("recovered", proc.stderr_text)
            self.assertIn("3 collectibles", proc.stderr_text)
            # what was saved loads again as a whole collection
            again = os.path.join(folder, "again.tam")
            proc = run_tamtool("resave", out, again)
            self.assertEqual(proc.stderr_text, "")
            self.assertEqual(read(again), read(out))


if __name__ == "__main__":
    unittest.main()
