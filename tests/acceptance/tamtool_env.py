"""Shared helpers of the acceptance tests: where tamtool is and how to run it."""
import os
import shutil
import subprocess
import tempfile

BIN = os.environ.get('VR_BIN_DIR', os.path.join(os.path.dirname(__file__), '..', '..', 'build', 'bin'))
TAMTOOL = os.path.join(BIN, 'tamtool')
TEST_DATA = os.environ.get('VR_TEST_DATA', os.path.join(os.path.dirname(__file__), '..', 'data'))


def run_tamtool(*args, env=None, check=True):
    """Runs tamtool and returns the completed process (text in UTF-8)."""
    full_env = dict(os.environ)
    if env:
        full_env.update(env)
    proc = subprocess.run([TAMTOOL, *args], capture_output=True, env=full_env)
    proc.stdout_text = proc.stdout.decode('utf-8')
    proc.stderr_text = proc.stderr.decode('utf-8', 'replace')
    if check and proc.returncode != 0:
        raise AssertionError(f"tamtool {' '.join(args)} failed ({proc.returncode}): {proc.stderr_text}")
    return proc


class TempFolder:
    def __enter__(self):
        self.path = tempfile.mkdtemp(prefix='vracc.')
        return self.path

    def __exit__(self, *exc):
        shutil.rmtree(self.path, ignore_errors=True)


def libreoffice_csv_rows(test, soffice, profile, path, folder, separator=59):
    """Opens the CSV at path (fields separated by the character of that code, ";" unless told) in
    LibreOffice and returns the rows it saves as comma CSV."""
    import csv
    out = os.path.join(folder, "out")
    done = subprocess.run([soffice, f"-env:UserInstallation=file://{profile}", "--headless",
                           f"--infilter=CSV:{separator},34,76", "--convert-to",
                           "csv:Text - txt - csv (StarCalc):44,34,76", "--outdir", out, path],
                          capture_output=True, timeout=240)
    test.assertEqual(done.returncode, 0, done.stderr)
    with open(os.path.join(out, os.path.basename(path)), encoding="utf-8", newline="") as f:
        return list(csv.reader(f))
