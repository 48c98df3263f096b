"""The pictures of an XML export (tamtool export with --insert and --link): the Base64 of their
bytes read back by xml.etree and Python's own base64, and the memory the export takes for a large
linked picture, in XML and in a web page with pictures, measured by the kernel for the tamtool
process alone."""
import base64
import os
import random
import subprocess
import sys
import unittest
import xml.etree.ElementTree as ET

from tamtool_env import TAMTOOL, TempFolder, run_tamtool

# The writer encodes 48 KiB of bytes at a time: sizes on both sides of one and more blocks, none
# a multiple of 3 but the block itself, and the small ones the writer gives no data for (1, 2, 4).
BLOCK = 3 << 14
PICTURES = [
    ("--insert", "one-more.png", BLOCK + 1),
    ("--link", "one-less.jpg", BLOCK - 1),
    ("--insert", "block.png", BLOCK),
    ("--link", "three-and-two.jpg", 3 * BLOCK + 2),
    ("--insert", "two-and-one.png", 2 * BLOCK + 1),
    ("--insert", "five.png", 5),
    ("--link", "four.jpg", 4),
    ("--insert", "two.png", 2),
]

MiB = 1 << 20


def write_pictures(folder):
    """Writes the pictures' files; returns the tamtool arguments and each picture's bytes."""
    rng = random.Random(50)
    args, contents = [], []
    for option, name, size in PICTURES:
        data = rng.randbytes(size)
        path = os.path.join(folder, name)
        with open(path, "wb") as f:
            f.write(data)
        args += [option, path]
        contents.append(data)
    return args, contents


class PictureDataTest(unittest.TestCase):
    def test_data_is_the_base64_of_the_bytes(self):
        with TempFolder() as folder:
            args, contents = write_pictures(folder)
            out = os.path.join(folder, "out.xml")
            run_tamtool("export", "--fixture", "links", out, *args)
            with open(out, "rb") as f:
                raw = f.read()
        # the fixture's item has a stored picture of its own before them
        images = ET.fromstring(raw).findall("./ITEM/Images/Image")[1:]
        self.assertEqual(len(images), len(PICTURES))
        for (option, name, size), data, image in zip(PICTURES, contents, images):
            with self.subTest(name=name, size=size):
                self.assertEqual(image.findtext("Link"), "Yes" if option == "--link" else "No")
                self.assertEqual(int(image.findtext("BufferSize")), size)
                text = base64.b64encode(data)
                if len(text) + 1 > 2 * size:
                    self.assertIsNone(image.find("EncodedSize"))
                    self.assertIsNone(image.find("Data"))
                    continue
                self.assertEqual(int(image.findtext("EncodedSize")), len(text))
                self.assertEqual(image.findtext("Data"), text.decode("ascii"))
                # one line at the element's depth, as every other element
                self.assertEqual(raw.count(b"\r\n\t\t\t\t<Data>" + text + b"</Data>\r\n\t\t\t</Image>\r\n"), 1)


# A child's peak as the kernel counts it starts at what its parent held when it forked, and this
# process holds the large texts it reads back: a small Python of its own starts tamtool and tells
# the peak. AddressSanitizer keeps what is freed for a while to catch a late use; the measured run
# has it let go at once, so the figure is what the program holds.
_MEASURE = """
import os, subprocess, sys
env = dict(os.environ)
env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS"), "quarantine_size_mb=0"]))
proc = subprocess.Popen(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env)
errors = proc.stderr.read()
_, status, usage = os.wait4(proc.pid, 0)
sys.stderr.buffer.write(errors)
print(usage.ru_maxrss)
sys.exit(os.waitstatus_to_exitcode(status))
"""


def peak_kib(*args):
    """Runs tamtool and returns the most memory its process held (KiB)."""
    proc = subprocess.run([sys.executable, "-c", _MEASURE, TAMTOOL, *args], capture_output=True)
    if proc.returncode != 0:
        errors = proc.stderr.decode("utf-8", "replace")
        raise AssertionError(f"tamtool {' '.join(args)} failed ({proc.returncode}): {errors}")
    return int(proc.stdout)


class LargePictureMemoryTest(unittest.TestCase):
    def export_links(self, size, links, ending="xml"):
        """Exports the fixture with `links` links to one file of `size` zero bytes (without blocks
        on the disk, read into memory whole as any linked picture) into a file of that ending;
        returns the output, the sizes of the picture files written beside it and how much more
        memory the export took than one that links a small picture."""
        with TempFolder() as folder:
            small = os.path.join(folder, "small.jpg")
            with open(small, "wb") as f:
                f.write(b"\0" * 7)
            large = os.path.join(folder, "large.jpg")
            with open(large, "wb") as f:
                f.truncate(size)
            out = os.path.join(folder, "out." + ending)
            baseline = peak_kib("export", "--fixture", "links", out, "--link", small)
            peak = peak_kib("export", "--fixture", "links", out, *(["--link", large] * links))
            pictures = out + "_images"
            sizes = sorted(os.path.getsize(os.path.join(pictures, name))
                           for name in (os.listdir(pictures) if os.path.isdir(pictures) else []))
            with open(out, "rb") as f:
                return f.read(), sizes, (peak - baseline) * 1024

    def test_export_holds_a_linked_picture_about_once(self):
        size = 96 * MiB + 1
        written, _, grown = self.export_links(size, 1)
        # the Base64 of zeros: "A" for each six bits, "=" for each byte the last group lacks
        padding = (3 - size % 3) % 3
        text = b"A" * ((size + 2) // 3 * 4 - padding) + b"=" * padding
        self.assertEqual(written.count(b"<Data>" + text + b"</Data>\r\n"), 1)
        # the file's bytes held once, the text a block at a time: twice the picture is the ceiling
        self.assertLessEqual(grown, 2 * size + 16 * MiB,
                             f"the export of a {size / MiB:.0f} MiB picture took {grown / MiB:.0f} MiB more "
                             f"than that of a small one")

    def test_export_holds_one_linked_picture_at_a_time(self):
        # each link is read for the export: the largest twice over is still the ceiling
        size = 64 * MiB + 1
        written, _, grown = self.export_links(size, 3)
        self.assertEqual(written.count(b"<BufferSize>%d</BufferSize>" % size), 3)
        self.assertLessEqual(grown, 2 * size + 16 * MiB,
                             f"the export of three links to a {size / MiB:.0f} MiB picture took "
                             f"{grown / MiB:.0f} MiB more than that of a small one")

    def test_page_export_holds_one_linked_picture_at_a_time(self):
        # each link is read for its copy beside the page: the largest once is the ceiling
        size = 64 * MiB + 1
        written, sizes, grown = self.export_links(size, 3, "html")
        self.assertEqual(written.count(b"<img width=\"50\" src=\"out.html_images/"), 4)
        self.assertEqual(sizes, [4, size, size, size])
        self.assertLessEqual(grown, size + 16 * MiB,
                             f"the page export of three links to a {size / MiB:.0f} MiB picture took "
                             f"{grown / MiB:.0f} MiB more than that of a small one")


if __name__ == "__main__":
    unittest.main()
