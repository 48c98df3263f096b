"""The program starts under a window manager without a GTK warning: wx shows the main window
only once the manager has told the size of its frame, and GTK must have nothing to complain of
while it lays the window out."""
import ctypes
import ctypes.util
import os
import re
import shutil
import signal
import subprocess
import time
import unittest

from tamtool_env import BIN, TempFolder

VANDREL = os.path.join(BIN, 'vandrel')
GTK_COMPLAINT = re.compile(r'(Gtk|Gdk|GLib|GLib-GObject)-(CRITICAL|WARNING) \*\*')
PIXMAN_COMPLAINT = re.compile(r'\*\*\* BUG \*\*\*|pixman_region32_init_rect')
GOLDEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'data', 'golden', 'doc')


def start_display():
    """An Xvfb of our own (the screen where the fault was seen) with openbox on it."""
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(['Xvfb', '-displayfd', str(write_fd), '-screen', '0', '1600x1000x24',
                             '-nolisten', 'tcp'], pass_fds=(write_fd,),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    with os.fdopen(read_fd) as f:
        display = ':' + f.readline().strip()
    env = dict(os.environ, DISPLAY=display)
    wm = subprocess.Popen(['openbox'], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return xvfb, wm, env


def viewable_window(env, title):
    """The id of the program's window with that title (the client window, inside the manager's
    frame) once it is on the screen; None before."""
    tree = subprocess.run(['xwininfo', '-root', '-tree'], env=env, capture_output=True, text=True).stdout
    for line in tree.splitlines():
        if f'"{title}"' in line:
            window = re.search(r'(0x[0-9a-f]+)', line).group(1)
            if 'IsViewable' in window_info(env, window):
                return window
    return None


def window_info(env, window):
    return subprocess.run(['xwininfo', '-id', window], env=env, capture_output=True, text=True).stdout


def click(env, x, y):
    """A click of the left button at the point of the screen, as the user makes it (XTest)."""
    xlib = ctypes.CDLL(ctypes.util.find_library('X11'))
    xtest = ctypes.CDLL(ctypes.util.find_library('Xtst'))
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xtest.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
    xtest.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
    display = xlib.XOpenDisplay(env['DISPLAY'].encode())
    if not display:
        return
    xtest.XTestFakeMotionEvent(display, -1, x, y, 0)
    xtest.XTestFakeButtonEvent(display, 1, 1, 0)
    xtest.XTestFakeButtonEvent(display, 1, 0, 0)
    xlib.XSync(display, 0)
    xlib.XCloseDisplay(display)


def menu_shown_for(env, window):
    """Whether a menu of the window is on the screen (GTK's menus are windows of their own, right
    on the root window, that name the window they belong to)."""
    children = subprocess.run(['xwininfo', '-root', '-children'], env=env, capture_output=True, text=True).stdout
    for child in re.findall(r'^\s+(0x[0-9a-f]+)', children, re.MULTILINE):
        props = subprocess.run(['xprop', '-id', child, '_NET_WM_WINDOW_TYPE', 'WM_TRANSIENT_FOR'], env=env,
                               capture_output=True, text=True).stdout
        owner = re.search(r'WM_TRANSIENT_FOR\(WINDOW\): window id # (0x[0-9a-f]+)', props)
        if (re.search(r'_NET_WM_WINDOW_TYPE_\w*MENU', props) and owner and int(owner.group(1), 16) == int(window, 16)
                and 'IsViewable' in window_info(env, child)):
            return True
    return False


def wait_until_menu_bar_answers(env, prog, window, limit=120):
    """Clicks the first menu of the menu bar until its menu shows: GTK has then laid the window
    out with its bars (which show once the window has its size) and handled everything that came
    before the click. A click that comes too early lands on what lies there before the bars: the
    next one tries again, after the double-click time and longer each time, so a program slow to
    answer does not get a click that closes the menu it is opening."""
    end = time.monotonic() + limit
    next_click, pause = 0, 2
    while time.monotonic() < end and prog.poll() is None:
        if menu_shown_for(env, window):
            return True
        if time.monotonic() >= next_click:
            info = window_info(env, window)
            x = int(re.search(r'Absolute upper-left X:\s+(-?\d+)', info).group(1))
            y = int(re.search(r'Absolute upper-left Y:\s+(-?\d+)', info).group(1))
            click(env, x + 15, y + 10)
            next_click, pause = time.monotonic() + pause, min(2 * pause, 16)
        time.sleep(0.1)
    return False


def run_until_shown(test, home, env, args, title):
    """Starts the program, waits for its main window and until it has laid it out, ends it; its
    stderr."""
    env.update(HOME=home, NO_AT_BRIDGE='1', GDK_BACKEND='x11', ASAN_OPTIONS='detect_leaks=0')
    # Wait for openbox to own the screen, as a desktop's manager would.
    for _ in range(100):
        if '_NET_SUPPORTING_WM_CHECK' in subprocess.run(
                ['xprop', '-root'], env=env, capture_output=True, text=True).stdout:
            break
        time.sleep(0.1)
    log = os.path.join(home, 'stderr.txt')
    with open(log, 'wb') as err:
        prog = subprocess.Popen([VANDREL] + args, env=env, stdout=subprocess.DEVNULL, stderr=err)
        try:
            window = None
            for _ in range(600):
                if prog.poll() is not None:
                    break
                window = viewable_window(env, title)
                if window:
                    break
                time.sleep(0.1)
            laid_out = window is not None and wait_until_menu_bar_answers(env, prog, window)
            test.assertTrue(window, 'the main window never showed')
            test.assertTrue(laid_out, 'the menu bar never opened its first menu')
            test.assertIsNone(prog.poll(), 'the program ended by itself')
        finally:
            prog.send_signal(signal.SIGKILL)
            prog.wait()
    with open(log, encoding='utf-8', errors='replace') as f:
        return f.readlines()


@unittest.skipUnless(shutil.which('openbox') and shutil.which('Xvfb') and shutil.which('xwininfo'),
                     'needs Xvfb, openbox and xwininfo')
class StartUnderWindowManager(unittest.TestCase):
    def run_on_own_display(self, title, collection=None):
        """The program's stderr, started with a copy of the golden collection when one is named."""
        xvfb, wm, env = start_display()
        try:
            with TempFolder() as home:
                args = []
                if collection:
                    args.append(os.path.join(home, collection))
                    shutil.copy(os.path.join(GOLDEN, collection), args[0])
                return run_until_shown(self, home, env, args, title)
        finally:
            wm.kill()
            wm.wait()
            xvfb.kill()
            xvfb.wait()

    def test_start_without_a_file_prints_no_gtk_warning(self):
        lines = self.run_on_own_display('Untitled - Vandrel')
        self.assertEqual([line for line in lines if GTK_COMPLAINT.search(line)], [])
        # wx's image handlers are registered once; each second registration printed a line
        self.assertEqual([line for line in lines if 'image handler' in line], [])

    def test_start_with_a_collection_prints_no_gtk_or_pixman_complaint(self):
        # the progress bar of the load was laid over a status bar that had no size yet
        lines = self.run_on_own_display('coin.tam - Vandrel', 'coin.tam')
        self.assertEqual([line for line in lines if GTK_COMPLAINT.search(line) or PIXMAN_COMPLAINT.search(line)],
                         [])


if __name__ == '__main__':
    unittest.main()
