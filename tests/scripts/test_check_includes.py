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
            ("listing/Rows.cpp", '#include "kinds/Coin.h"\n#include "model/Item.h"\n#include <wx/wxcrt.h>\n'),
            ("exchange/Export.cpp", '#include "listing/Columns.h"\n'),
            ("imaging/Picture.h", "#include <wx/image.h>\n#include <wx/palette.h>\n"),
            ("imaging/ItemPicture.cpp", '#include "model/ItemImage.h"\n#include "base/AppContext.h"\n'),
            ("document/Core.cpp", '#include "exchange/Export.h"\n#include <wx/filename.h>\n'),
            ("mainwnd/Frame.cpp", '#include "document/Menu.h"\n#include "controls/Bar.h"\n#include <wx/frame.h>\n'),
            ("app/App.cpp", '#include "mainwnd/Frame.h"\n#include "document/Core.h"\n'),
            ("base/Lang.cpp", '#include "res/StringTable.h"\n#include "Local.h"\n'),
            ("tests/gui/frame_test.cpp", '#include "app/App.h"\n'),
            ("bench/bench.cpp", '#include "mainwnd/List.h"\n'),
            # window code sits on the window system; headless code may use what is no window
            ("mainwnd/Capture.cpp", "#include <X11/Xlib.h>\n#include <gtk/gtk.h>\n"),
            ("base/Files.cpp", "#include <glib.h>\n#include <zlib.h>\n#include <sys/stat.h>\n"),
        ]
        for name, text in cases:
            with self.subTest(name):
                self.assertEqual(run({name: text}), (0, []))

    def test_planted_offences_fail_with_one_line_each(self):
        cases = [
            ("base/Text.cpp", '// text\n#include "model/Item.h"\n', "base/Text.cpp:2: model/Item.h (base is below model)"),
            ("model/Item.h", '#include "kinds/Coin.h"\n', "model/Item.h:1: kinds/Coin.h (model is below kinds)"),
            ("model/Item.cpp", '#include "listing/Rows.h"\n', "model/Item.cpp:1: listing/Rows.h (model is below listing)"),
            ("kinds/Coin.cpp", '#include "listing/Rows.h"\n', "kinds/Coin.cpp:1: listing/Rows.h (kinds is below listing)"),
            ("listing/Rows.cpp", '#include "exchange/Export.h"\n',
             "listing/Rows.cpp:1: exchange/Export.h (listing is below exchange)"),
            ("listing/Rows.cpp", "#include <wx/listctrl.h>\n", "listing/Rows.cpp:1: wx/listctrl.h (not a headless wx header)"),
            ("model/Item.cpp", '#  include "imaging/Picture.h"\n',
             "model/Item.cpp:1: imaging/Picture.h (model is below imaging)"),
            ("document/Core.cpp", '#include "imaging/ItemPicture.h"\n',
             "document/Core.cpp:1: imaging/ItemPicture.h (document is below imaging)"),
            ("document/Core.cpp", '#include "app/App.h"\n', "document/Core.cpp:1: app/App.h (document is below app)"),
            ("mainwnd/Frame.cpp", '#include "app/App.h"\n', "mainwnd/Frame.cpp:1: app/App.h (mainwnd is below app)"),
            ("controls/Bar.cpp", '#include "mainwnd/Frame.h"\n',
             "controls/Bar.cpp:1: mainwnd/Frame.h (controls is below mainwnd)"),
            ("exchange/Export.cpp", '#include "controls/Bar.h"\n',
             "exchange/Export.cpp:1: controls/Bar.h (exchange is below controls)"),
            ("model/Item.cpp", '#include "tests/common/TestUtil.h"\n',
             "model/Item.cpp:1: tests/common/TestUtil.h (test code)"),
            ("document/Core.cpp", "#include <wx/frame.h>\n",
             "document/Core.cpp:1: wx/frame.h (not a headless wx header)"),
            ("base/Settings.cpp", "#include <wx/aui/framemanager.h>\n",
             "base/Settings.cpp:1: wx/aui/framemanager.h (not a headless wx header)"),
            ("imaging/Picture.cpp", "#include <wx/bitmap.h>\n",
             "imaging/Picture.cpp:1: wx/bitmap.h (not a headless wx header)"),
            # Drawing and bitmap headers no list of window headers named.
            ("model/Chart.cpp", "#include <wx/dcsvg.h>\n", "model/Chart.cpp:1: wx/dcsvg.h (not a headless wx header)"),
            ("model/Item.cpp", "#include <wx/bmpbndl.h>\n", "model/Item.cpp:1: wx/bmpbndl.h (not a headless wx header)"),
            ("imaging/Picture.cpp", "#include <wx/rawbmp.h>\n",
             "imaging/Picture.cpp:1: wx/rawbmp.h (not a headless wx header)"),
            # A path climbing out of the folder would pass every layer rule unseen.
            ("model/Item.cpp", '#include "../kinds/Coin.h"\n', "model/Item.cpp:1: ../kinds/Coin.h (written with ../)"),
            ("mainwnd/Frame.cpp", '#include "document/../document/Menu.h"\n',
             "mainwnd/Frame.cpp:1: document/../document/Menu.h (written with ../)"),
            ("kinds/Coin.cpp", "#include <wx/image.h>\n", "kinds/Coin.cpp:1: wx/image.h (image header outside imaging)"),
            # The window system below wx, reached without it.
            ("document/Core.cpp", "#include <gtk/gtk.h>\n", "document/Core.cpp:1: gtk/gtk.h (a window-system header)"),
            ("document/Core.cpp", "#include <X11/Xlib.h>\n", "document/Core.cpp:1: X11/Xlib.h (a window-system header)"),
            ("base/Screen.cpp", "#include <gdk/gdkx.h>\n", "base/Screen.cpp:1: gdk/gdkx.h (a window-system header)"),
            ("imaging/Picture.cpp", "#  include <wayland-client.h>\n",
             "imaging/Picture.cpp:1: wayland-client.h (a window-system header)"),
            ("exchange/Export.cpp", "#include <xcb/xcb.h>\n", "exchange/Export.cpp:1: xcb/xcb.h (a window-system header)"),
            ("model/Item.h", '#include "gtk/gtk.h"\n', "model/Item.h:1: gtk/gtk.h (a window-system header)"),
        ]
        for name, text, line in cases:
            with self.subTest(name=name, text=text):
                self.assertEqual(run({name: text}), (1, [line]))

    def test_includes_without_a_loop_pass(self):
        files = {
            # A .cpp with its own .h is one file, and a chain that never comes back is no loop.
            "model/Item.h": '#include "model/Date.h"\n',
            "model/Item.cpp": '#include "model/Item.h"\n#include "model/List.h"\n',
            "model/List.h": '#include "model/Date.h"\n',
            "model/Date.cpp": '#include "model/Date.h"\n#include "base/Text.h"\n',
            # The same stems in another folder are other files.
            "kinds/Date.h": '#include "model/Item.h"\n',
        }
        self.assertEqual(run(files), (0, []))

    def test_planted_include_loops_fail_with_the_loop_printed(self):
        cases = [
            ("two headers", {"model/Item.h": '#include "model/List.h"\n', "model/List.h": '#include "model/Item.h"\n'},
             "model/Item.h:1: model/List.h (include loop: Item -> List -> Item)"),
            ("a .cpp closes it", {
                "mainwnd/Frame.cpp": '#include "mainwnd/Frame.h"\n#include "mainwnd/View.h"\n',
                "mainwnd/Frame.h": "",
                "mainwnd/View.h": '#include "mainwnd/Pane.h"\n',
                "mainwnd/Pane.cpp": '#include "mainwnd/Frame.h"\n'},
             "mainwnd/Frame.cpp:2: mainwnd/View.h (include loop: Frame -> View -> Pane -> Frame)"),
            ("written without folder", {"document/Core.h": '#include "Menu.h"\n',
                                        "document/Menu.cpp": '#include "document/Core.h"\n'},
             "document/Core.h:1: Menu.h (include loop: Core -> Menu -> Core)"),
        ]
        for name, files, line in cases:
            with self.subTest(name):
                self.assertEqual(run(files), (1, [line]))

    def test_allowed_include_opens_a_loop_and_a_stale_one_is_noted(self):
        files = {"model/Item.h": '#include "model/List.h"\n', "model/List.cpp": '#include "model/Item.h"\n'}
        self.assertEqual(run(files, "model/List.cpp model/Item.h\n"), (0, []))
        files["model/List.cpp"] = ""
        with tempfile.TemporaryDirectory() as root:
            for name, text in files.items():
                pathlib.Path(root, name).parent.mkdir(parents=True, exist_ok=True)
                pathlib.Path(root, name).write_text(text)
            pathlib.Path(root, "allow.txt").write_text("model/List.cpp model/Item.h\n")
            done = subprocess.run([sys.executable, str(SCRIPT), "--root", root, "--allow", str(pathlib.Path(root, "allow.txt"))],
                                  capture_output=True, text=True)
        self.assertEqual(done.returncode, 0)
        self.assertIn("allowed offence no longer found: model/List.cpp model/Item.h", done.stderr)

    def test_allow_list_lets_a_known_offence_pass_and_no_other(self):
        files = {"model/Item.cpp": '#include "kinds/Coin.h"\n#include "kinds/Book.h"\n'}
        allow = "# moving down\nmodel/Item.cpp kinds/Coin.h\n"
        self.assertEqual(run(files, allow), (1, ["model/Item.cpp:2: kinds/Book.h (model is below kinds)"]))


if __name__ == "__main__":
    unittest.main()
