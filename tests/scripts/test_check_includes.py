"""The include check on small trees planted with one include each."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check-includes.py"


def run(files, allow=None):
    """Runs the check over a tree of the given files; returns its exit code and output lines."""
    with tempfile.TemporaryDirectory() as root:
        for name, text in files.items():
            path = pathlib.Path(root, name)
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        if allow is not None:
            pathlib.Path(root, "scripts").mkdir(exist_ok=True)
            pathlib.Path(root, "scripts", "include-check-allow.txt").write_text(allow)
        done = subprocess.run([sys.executable, str(SCRIPT), "--root", root], capture_output=True, text=True)
        return done.returncode, done.stdout.splitlines()


class IncludeCheck(unittest.TestCase):
    def test_allowed_includes_pass(self):
        cases = [
            ("model/Item.cpp", '#include "model/Item.h"\n#include "base/Text.h"\n#include <wx/string.h>\n'),
            ("kinds/Coin.cpp", '#include "model/Item.h"\n'),
            ("imaging/Picture.h", "#include <wx/image.h>\n#include <wx/palette.h>\n"),
            ("doc/Core.cpp", '#include "exchange/Export.h"\n#include <wx/filename.h>\n'),
            ("mainwnd/Frame.cpp", '#include "doc/Menu.h"\n#include "controls/Bar.h"\n#include <wx/frame.h>\n'),
            ("app/App.cpp", '#include "mainwnd/Frame.h"\n#include "doc/Core.h"\n'),
            ("base/Lang.cpp", '#include "res/StringTable.h"\n#include "Local.h"\n'),
            ("tests/gui/frame_test.cpp", '#include "app/App.h"\n'),
            ("bench/bench.cpp", '#include "mainwnd/List.h"\n'),
        ]
        for name, text in cases:
            with self.subTest(name):
                self.assertEqual(run({name: text}), (0, []))

    def test_planted_offences_fail_with_one_line_each(self):
        cases = [
            ("base/Text.cpp", '// text\n#include "model/Item.h"\n', "base/Text.cpp:2: model/Item.h (base is below model)"),
            ("model/Item.h", '#include "kinds/Coin.h"\n', "model/Item.h:1: kinds/Coin.h (model is below kinds)"),
            ("imaging/Picture.cpp", '#  include "model/Item.h"\n',
             "imaging/Picture.cpp:1: model/Item.h (imaging is below model)"),
            ("doc/Core.cpp", '#include "app/App.h"\n', "doc/Core.cpp:1: app/App.h (doc is below app)"),
            ("mainwnd/Frame.cpp", '#include "app/App.h"\n', "mainwnd/Frame.cpp:1: app/App.h (mainwnd is below app)"),
            ("controls/Bar.cpp", '#include "mainwnd/Frame.h"\n',
             "controls/Bar.cpp:1: mainwnd/Frame.h (controls is below mainwnd)"),
            ("exchange/Export.cpp", '#include "controls/Bar.h"\n',
             "exchange/Export.cpp:1: controls/Bar.h (exchange is below controls)"),
            ("model/Item.cpp", '#include "tests/common/TestUtil.h"\n',
             "model/Item.cpp:1: tests/common/TestUtil.h (test code)"),
            ("doc/Core.cpp", "#include <wx/frame.h>\n", "doc/Core.cpp:1: wx/frame.h (window header)"),
            ("base/Settings.cpp", "#include <wx/aui/framemanager.h>\n",
             "base/Settings.cpp:1: wx/aui/framemanager.h (window header)"),
            ("imaging/Picture.cpp", "#include <wx/bitmap.h>\n", "imaging/Picture.cpp:1: wx/bitmap.h (window header)"),
            ("kinds/Coin.cpp", "#include <wx/image.h>\n", "kinds/Coin.cpp:1: wx/image.h (image header outside imaging)"),
        ]
        for name, text, line in cases:
            with self.subTest(name=name, text=text):
                self.assertEqual(run({name: text}), (1, [line]))

    def test_allow_list_lets_a_known_offence_pass_and_no_other(self):
        files = {"model/Item.cpp": '#include "kinds/Coin.h"\n#include "kinds/Book.h"\n'}
        allow = "# moving down\nmodel/Item.cpp kinds/Coin.h\n"
        self.assertEqual(run(files, allow), (1, ["model/Item.cpp:2: kinds/Book.h (model is below kinds)"]))


if __name__ == "__main__":
    unittest.main()
