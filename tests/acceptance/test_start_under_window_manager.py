"""The program starts under a window manager without a GTK warning: wx shows the main window
only once the manager has told the size of its frame, and GTK must have nothing to complain of
while it lays the window out."""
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


def window_is_viewable(env, title):
    tree = subprocess.run(['xwininfo', '-root', '-tree'], env=env, capture_output=True, text=True).stdout
    for line in tree.splitlines():
        if f'"{title}"' in line:
            m = re.search(r'(0x[0-9a-f]+)', line)
            info = subprocess.run(['xwininfo', '-id', m.group(1)], env=env, capture_output=True,
                                  text=True).stdout
            if 'IsViewable' in info:
                return True
    return False


def cpu_ticks(pid):
    """The processor time the process has used so far, in clock ticks; None once it has ended."""
    try:
        with open(f'/proc/{pid}/stat', encoding='ascii') as f:
            fields = f.read().rsplit(')', 1)[1].split()
    except OSError:
        return None
    return int(fields[11]) + int(fields[12])


def wait_until_idle(prog, quiet=0.3, limit=30):
    """Until the program has used no processor time for `quiet` seconds: what it was doing (the
    passes that show the bars once the window has its size) is done."""
    last, since, end = None, time.monotonic(), time.monotonic() + limit
    while time.monotonic() < end and prog.poll() is None:
        now = cpu_ticks(prog.pid)
        if now != last:
            last, since = now, time.monotonic()
        elif time.monotonic() - since >= quiet:
            return True
        time.sleep(0.05)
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
            shown = False
            for _ in range(600):
                if prog.poll() is not None:
                    break
                if window_is_viewable(env, title):
                    shown = True
                    break
                time.sleep(0.1)
            # the bars show in the first idle passes after the window has its size
            idle = shown and wait_until_idle(prog)
            test.assertTrue(shown, 'the main window never showed')
            test.assertTrue(idle, 'the program never came to rest')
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
