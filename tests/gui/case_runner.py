#!/usr/bin/env python3
"""Runs one case of a window test program for ctest: through a copy of the program that stays up
between cases (a start-up, with GTK and the sanitizers, costs more than most cases take), or on
an Xvfb of its own when there is no display.

    case_runner.py [--timeout=SECONDS] PROGRAM [gtest arguments]

A listing (--gtest_list_tests) runs the program itself: it needs no display. The copy that
serves the cases is the same program, built at the same time, started on the same display in
the same folder with the same environment; it ends after a while without a case, and when a case
crashes or outlasts its time, so the next case starts a fresh one."""
import hashlib
import os
import socket
import subprocess
import sys
import time

# Written by the serving program after a case's output: the case's exit code follows.
RESULT_MARK = b'\n\x00vr-case-result '
XVFB = ['xvfb-run', '-a', '-s', '-screen 0 1280x1024x24']
START_SECONDS = 120


def server_name(program):
    """The serving copy's socket name: one per build of the program, display, folder and
    environment."""
    info = os.stat(program)
    key = [os.path.realpath(program), str(info.st_mtime_ns), str(info.st_ino), os.getcwd()]
    key += sorted(f'{k}={v}' for k, v in os.environ.items())
    digest = hashlib.sha1('\n'.join(key).encode('utf-8', 'surrogateescape')).hexdigest()[:20]
    return f'vr-window-cases-{os.getuid()}-{digest}'


def connect(name):
    sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        sock.connect('\0' + name)
        return sock
    except OSError:
        sock.close()
        return None


def start_server(program, name, log_path):
    """Starts the serving copy and waits until it takes cases; None when it did not come up."""
    with open(log_path, 'ab') as log:
        server = subprocess.Popen([program, '--vr-serve=' + name], stdin=subprocess.DEVNULL, stdout=log,
                                  stderr=subprocess.STDOUT, close_fds=True, start_new_session=True)
    end = time.monotonic() + START_SECONDS
    while time.monotonic() < end:
        sock = connect(name)
        if sock:
            return sock
        if server.poll() is not None:
            # another runner's copy may have taken the name first
            return connect(name)
        time.sleep(0.02)
    return None


def log_tail(path, lines=40):
    try:
        with open(path, 'rb') as f:
            return b''.join(f.readlines()[-lines:]).decode('utf-8', 'replace')
    except OSError:
        return ''


def run_case(program, args, timeout):
    name = server_name(program)
    log_path = os.path.join(os.getcwd(), os.path.basename(program) + '.cases.log')
    sock = connect(name) or start_server(program, name, log_path)
    if not sock:
        print(f'case_runner: {program} did not come up to run cases\n{log_tail(log_path)}', flush=True)
        return 1
    with sock:
        sock.sendall((f'{timeout}\n' + ''.join(a + '\n' for a in args) + '\n').encode('utf-8', 'surrogateescape'))
        out = sys.stdout.buffer
        held = b''
        while True:
            data = sock.recv(65536)
            if not data:
                break
            held += data
            # keep back what could be the start of the mark
            cut = held.find(RESULT_MARK)
            if cut < 0:
                keep = len(held) - len(RESULT_MARK)
                if keep > 0:
                    out.write(held[:keep])
                    out.flush()
                    held = held[keep:]
        cut = held.find(RESULT_MARK)
        if cut < 0:
            out.write(held)
            out.flush()
            print('\ncase_runner: the program ended during the case (crashed, or outlasted its '
                  f'{timeout} s)\n{log_tail(log_path)}', flush=True)
            return 1
        out.write(held[:cut])
        out.flush()
        try:
            return int(held[cut + len(RESULT_MARK):].split()[0])
        except (IndexError, ValueError):
            return 1


def main(argv):
    timeout = 300
    while argv and argv[0].startswith('--timeout='):
        timeout = int(argv.pop(0).split('=', 1)[1])
    if not argv:
        print(__doc__, file=sys.stderr)
        return 2
    program, args = argv[0], argv[1:]
    if any(a.startswith('--gtest_list_tests') for a in args):
        os.execv(program, [program] + args)
    if not os.environ.get('DISPLAY'):
        os.execvp(XVFB[0], XVFB + [program] + args)
    return run_case(program, args, timeout)


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
