"""Collection documents through tamtool, with the program's own kinds: a file this program wrote
gives the same bytes when it is loaded and saved again (tamtool resave), its export equals the
export of the samples it was saved from (tamtool kinds-export), a damaged file makes no output,
and a partly rescued one is saved with what was rescued."""
import errno
import os
import resource
import signal
import subprocess
import unittest

from tamtool_env import TAMTOOL, TempFolder, run_tamtool

KINDS = ("coin", "banknote", "book", "poster", "stamp", "disc", "movie", "medal")
# the exports whose comment cells hold the comment's plain text
PLAIN_ENDINGS = ("xml", "csv", "txt", "sql")


def save_fixture(folder, kind, *options):
    path = os.path.join(folder, kind + ".tam")
    run_tamtool("savefixture", kind, path, *options)
    return path


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


class ResaveTest(unittest.TestCase):
    def test_loading_and_saving_gives_the_same_bytes(self):
        for kind in ("empty",) + KINDS:
            for options in ((), ("--second",)):
                if kind == "empty" and options:
                    continue
                with self.subTest(kind=kind, options=options), TempFolder() as folder:
                    first = save_fixture(folder, kind, *options)
                    again = os.path.join(folder, "again.tam")
                    proc = run_tamtool("resave", first, again)
                    self.assertEqual(proc.stderr_text, "")
                    self.assertEqual(read(again), read(first))
                    self.assertEqual(read(first)[0], 13)

    def test_export_of_a_loaded_file_equals_the_export_of_its_samples(self):
        for kind in KINDS:
            with TempFolder() as folder:
                doc = save_fixture(folder, kind)
                for ending in PLAIN_ENDINGS:
                    with self.subTest(kind=kind, ending=ending):
                        from_file = os.path.join(folder, "file." + ending)
                        from_samples = os.path.join(folder, "samples." + ending)
                        run_tamtool("export", doc, from_file)
                        run_tamtool("kinds-export", kind, from_samples)
                        self.assertEqual(read(from_file), read(from_samples))

    def test_a_comment_keeps_its_line_breaks_through_the_file(self):
        # the stamp's comment was typed with CR LF; the file holds it as RTF
        with TempFolder() as folder:
            doc = save_fixture(folder, "stamp")
            self.assertIn(b"multi\\par line", read(doc))
            out = os.path.join(folder, "file.csv")
            run_tamtool("export", doc, out)
            self.assertIn(b"multi\r\nline; 'quoted'", read(out))

    def test_a_file_that_fails_to_load_gives_no_output(self):
        with TempFolder() as folder:
            whole = read(save_fixture(folder, "coin", "--second"))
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
                    write(src, data)
                    proc = run_tamtool("resave", src, out, check=False)
                    self.assertNotEqual(proc.returncode, 0)
                    self.assertIn("resave:", proc.stderr_text)
                    self.assertFalse(os.path.exists(out))
                    exported = os.path.join(folder, "out.xml")
                    proc = run_tamtool("export", src, exported, check=False)
                    self.assertNotEqual(proc.returncode, 0)
                    self.assertFalse(os.path.exists(exported))
            proc = run_tamtool("resave", os.path.join(folder, "missing.tam"), os.path.join(folder, "o.tam"),
                               check=False)
            self.assertNotEqual(proc.returncode, 0)

    def test_a_damaged_second_container_saves_what_was_rescued(self):
        for kind in KINDS:
            with self.subTest(kind), TempFolder() as folder:
                whole = read(save_fixture(folder, kind, "--second"))
                # cut the file inside the first collectible of the second container
                at = whole.index(b"second; box")
                src = os.path.join(folder, "damaged.tam")
                write(src, whole[:at + 60])
                out = os.path.join(folder, "rescued.tam")
                proc = run_tamtool("resave", src, out)
                self.assertIn("recovered", proc.stderr_text)
                self.assertIn("2 collectibles", proc.stderr_text)
                # what was saved loads again as a whole collection of the first container's samples
                again = os.path.join(folder, "again.tam")
                proc = run_tamtool("resave", out, again)
                self.assertEqual(proc.stderr_text, "")
                self.assertEqual(read(again), read(out))
                from_file = os.path.join(folder, "file.xml")
                from_samples = os.path.join(folder, "samples.xml")
                run_tamtool("export", out, from_file)
                run_tamtool("kinds-export", kind, from_samples)
                self.assertEqual(read(from_file), read(from_samples))


class ResaveThroughLinksTest(unittest.TestCase):
    """tamtool resave onto a symbolic link writes the file the link names and keeps the link."""

    def test_a_link_keeps_its_link_and_its_target_takes_the_bytes(self):
        with TempFolder() as folder:
            src = save_fixture(folder, "coin")
            real = os.path.join(folder, "real")
            links = os.path.join(folder, "links")
            os.mkdir(real)
            os.mkdir(links)
            target = os.path.join(real, "doc.tam")
            cases = {
                "relative link": [("a.tam", "../real/doc.tam")],
                "absolute link": [("a.tam", target)],
                "link to a link": [("b.tam", "a.tam"), ("a.tam", target)],
                "link to a relative link": [("b.tam", os.path.join(links, "a.tam")), ("a.tam", "../real/doc.tam")],
            }
            for what, chain in cases.items():
                with self.subTest(what):
                    write(target, b"old bytes")
                    for name, to in chain:
                        os.symlink(to, os.path.join(links, name))
                    out = os.path.join(links, chain[0][0])
                    run_tamtool("resave", src, out)
                    self.assertEqual(read(target), read(src))
                    for name, to in chain:
                        self.assertTrue(os.path.islink(os.path.join(links, name)))
                        self.assertEqual(os.readlink(os.path.join(links, name)), to)
                    self.assertEqual(sorted(os.listdir(real)), ["doc.tam"])
                    for name, _ in chain:
                        os.unlink(os.path.join(links, name))

    def test_a_dangling_link_creates_the_file_it_names(self):
        with TempFolder() as folder:
            src = save_fixture(folder, "coin")
            os.mkdir(os.path.join(folder, "real"))
            link = os.path.join(folder, "dangling.tam")
            os.symlink("real/new.tam", link)
            run_tamtool("resave", src, link)
            self.assertTrue(os.path.islink(link))
            self.assertEqual(read(os.path.join(folder, "real", "new.tam")), read(src))


class FailedResaveTest(unittest.TestCase):
    """A resave onto a disk that fills up (a file-size limit) keeps the previous file of that
    name, leaves no temporary file and says why."""

    def test_the_previous_file_stays(self):
        def small_disk():
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (100, resource.RLIM_INFINITY))

        with TempFolder() as folder:
            doc = save_fixture(folder, "coin")
            out = os.path.join(folder, "out.tam")
            write(out, b"the previous file")
            proc = subprocess.run([TAMTOOL, "resave", doc, out], capture_output=True, preexec_fn=small_disk)
            self.assertNotEqual(proc.returncode, 0)
            self.assertIn("resave: cannot write " + out + ": ", proc.stderr.decode())
            self.assertIn(os.strerror(errno.EFBIG), proc.stderr.decode())
            self.assertEqual(read(out), b"the previous file")
            self.assertEqual(sorted(os.listdir(folder)), ["coin.tam", "out.tam"])
            run_tamtool("resave", doc, out)
            self.assertEqual(read(out), read(doc))


class FailedExportTest(unittest.TestCase):
    """An export that fails part way (the disk fills up: a file-size limit) keeps the previous
    export of that name as it was and leaves no temporary file."""

    def test_the_previous_export_stays(self):
        LIMIT = 100

        def small_disk():
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (LIMIT, resource.RLIM_INFINITY))

        with TempFolder() as folder:
            doc = save_fixture(folder, "coin")
            for ending in ("html", "xml", "csv", "sql"):
                out = os.path.join(folder, "export." + ending)
                with self.subTest(ending):
                    write(out, b"the previous export")
                    proc = subprocess.run([TAMTOOL, "export", doc, out], capture_output=True,
                                          preexec_fn=small_disk)
                    self.assertNotEqual(proc.returncode, 0)
                    # the reason, not the bare failure
                    self.assertIn("cannot export to " + out + ": " + os.strerror(errno.EFBIG),
                                  proc.stderr.decode())
                    self.assertEqual(read(out), b"the previous export")
                    self.assertEqual(sorted(os.listdir(folder)), ["coin.tam", "export." + ending])
                    run_tamtool("export", doc, out)
                    self.assertGreater(len(read(out)), LIMIT)
                os.unlink(out)


if __name__ == "__main__":
    unittest.main()
