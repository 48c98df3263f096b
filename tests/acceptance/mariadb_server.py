"""A MariaDB server of the test's own (its own data folder and socket, no network), for the tests
that load the program's SQL dumps into a real server."""
import os
import shutil
import subprocess
import tempfile
import time
import unittest


def find_mariadb():
    tools = {}
    for name in ("mariadbd", "mariadb-install-db", "mariadb"):
        found = shutil.which(name) or shutil.which(name, path="/usr/sbin:/usr/bin")
        if not found:
            return None
        tools[name] = found
    return tools


@unittest.skipUnless(find_mariadb(), "no MariaDB server installed")
class MariaDbTestCase(unittest.TestCase):
    """Starts a server before each test and removes it after. `sql_mode` set replaces the server's
    default (strict) mode; `client_charset` set names the client's character set."""

    sql_mode = None
    client_charset = None

    def setUp(self):
        self.tools = find_mariadb()
        self.dir = tempfile.mkdtemp(prefix="vrsql.")
        self.socket = os.path.join(self.dir, "sock")
        data = os.path.join(self.dir, "data")
        # a temporary folder of its own: servers bootstrapping side by side in one /tmp trip over
        # each other's temporary tables
        scratch = os.path.join(self.dir, "tmp")
        os.mkdir(scratch)
        user = ["--user=root"] if os.geteuid() == 0 else []
        subprocess.run([self.tools["mariadb-install-db"], "--no-defaults", "--datadir=" + data,
                        "--tmpdir=" + scratch, "--auth-root-authentication-method=normal", "--skip-test-db",
                        *user],
                       check=True, capture_output=True, timeout=120)
        mode = ["--sql-mode=" + self.sql_mode] if self.sql_mode else []
        self.server = subprocess.Popen(
            [self.tools["mariadbd"], "--no-defaults", "--datadir=" + data, "--tmpdir=" + scratch,
             "--socket=" + self.socket, "--skip-networking", "--pid-file=" + os.path.join(self.dir, "pid"), *mode, *user],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 90
        while time.monotonic() < deadline:
            if os.path.exists(self.socket) and self.sql("SELECT 1", check=False).returncode == 0:
                return
            if self.server.poll() is not None:
                break
            time.sleep(0.2)
        self.tearDown()
        self.fail("the MariaDB server did not start")

    def tearDown(self):
        if self.server.poll() is None:
            self.server.terminate()
            try:
                self.server.wait(timeout=30)
            except subprocess.TimeoutExpired:
                self.server.kill()
                self.server.wait()
        shutil.rmtree(self.dir, ignore_errors=True)

    def sql(self, statement=None, script=None, check=True):
        # unless set, the client's own character set is left as it is: the dump says which one it uses
        args = [self.tools["mariadb"], "--no-defaults", "-S", self.socket, "-u", "root"]
        if self.client_charset:
            args.append("--default-character-set=" + self.client_charset)
        args += ["-N", "-B"]
        if statement:
            args += ["-e", statement]
        return subprocess.run(args + (["vr"] if script else []), input=script, capture_output=True,
                              check=check, timeout=60)

    def rows(self, query):
        out = self.sql(query).stdout.decode("utf-8")
        return [line.split("\t") for line in out.splitlines()]
