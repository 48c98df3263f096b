"""Every file the program writes for a collection of each kind, compared byte for byte with the
files of tests/data/golden (see its README): the document as saved, every export of the saved
document, every export of the same collection straight from memory (and of the test kind's
awkward fixture), and the custom collection's structure file. A resave of each golden document gives its bytes again.

Two fields are masked on both sides before comparing, as they name the machine, not the output:
- the folder of the export in the "file://" links of the HTML export with pictures (it is the
  absolute path of the file exported to) becomes EXPORT_FOLDER;
- the program version of the SQL dump's first line ("# Vandrel 1.2.3") becomes VERSION.

Run as a program with --regenerate to rewrite the golden files with the current build; do that
only on a deliberate change of output.
"""
import os
import re
import shutil
import sys
import unittest

from tamtool_env import TEST_DATA, TempFolder, run_tamtool

GOLDEN = os.path.join(TEST_DATA, 'golden')
KINDS = ('coin', 'banknote', 'poster', 'stamp', 'book', 'disc', 'movie', 'medal')
# Export formats by ending; .rtf is not one (the item export refuses it, see RtfExportTest).
FORMATS = ('xml', 'xls', 'txt', 'csv', 'htm', 'html', 'sql')
# Saved documents: name -> savefixture arguments.
DOCUMENTS = dict([(k, (k,)) for k in KINDS] +
                 [('custom', ('custom',)), ('coin-second', ('coin', '--second')), ('empty', ('empty',))])
EXPORT_FOLDER = b'EXPORT_FOLDER'
VERSION_LINE = re.compile(rb'\A# Vandrel [^\r\n]*\r\n')


def commands(folder):
    """The tamtool commands that write the golden files into folder, in order."""
    doc, direct = os.path.join(folder, 'doc'), os.path.join(folder, 'direct')
    result = []
    for name, args in DOCUMENTS.items():
        tam = os.path.join(doc, name + '.tam')
        result.append(('savefixture', args[0], tam) + args[1:])
        result += [('export', tam, os.path.join(doc, name + '.' + e)) for e in FORMATS]
    for kind in KINDS:
        result += [('kinds-export', kind, os.path.join(direct, kind + '.' + e)) for e in FORMATS]
    result += [('custom-export', os.path.join(direct, 'custom.' + e)) for e in FORMATS]
    result.append(('custom-structure', os.path.join(direct, 'custom.tams')))
    # the test kind's fixture adds a status, web links and the collection's own field names
    result += [('export', '--fixture', 'awkward', os.path.join(direct, 'awkward.' + e)) for e in FORMATS]
    return result


def isolated_env(folder):
    """A settings home of its own, so settings other tests leave cannot change an export."""
    home = os.path.join(folder, 'home')
    return {'HOME': home, 'XDG_CONFIG_HOME': os.path.join(home, 'config'), 'TZ': 'UTC', 'LC_ALL': 'C.UTF-8',
            'LANG': 'C.UTF-8'}


def generate(folder):
    """Writes every golden file into folder/out with the current build; returns folder/out."""
    out = os.path.join(folder, 'out')
    os.makedirs(os.path.join(out, 'doc'))
    os.makedirs(os.path.join(out, 'direct'))
    env = isolated_env(folder)
    for args in commands(out):
        run_tamtool(*args, env=env)
    return out


def masked(path, data, root):
    """The bytes with the machine-dependent fields masked (see the module's text)."""
    if path.endswith('.html'):
        export_folder = os.path.dirname(os.path.abspath(os.path.join(root, path))).encode('utf-8')
        data = data.replace(b'file://' + export_folder + b'/', b'file://' + EXPORT_FOLDER + b'/')
    if path.endswith('.sql'):
        data = VERSION_LINE.sub(b'# Vandrel VERSION\r\n', data, count=1)
    return data


def tree(root):
    """Relative paths of the files under root, sorted; the README is not a golden file."""
    found = []
    for base, _, names in os.walk(root):
        for name in names:
            rel = os.path.relpath(os.path.join(base, name), root)
            if rel != 'README.md':
                found.append(rel)
    return sorted(found)


def read(root, rel):
    with open(os.path.join(root, rel), 'rb') as f:
        return masked(rel, f.read(), root)


def first_difference(a, b):
    """The offset of the first byte that differs (the shorter length when one is a prefix)."""
    for i, (x, y) in enumerate(zip(a, b)):
        if x != y:
            return i
    return min(len(a), len(b))


class GoldenFilesTest(unittest.TestCase):
    def assertSameTree(self, expected_root, actual_root):
        expected, actual = tree(expected_root), tree(actual_root)
        if actual != expected:
            self.fail('the files written are not the golden ones: missing %s, not golden %s'
                      % (sorted(set(expected) - set(actual)), sorted(set(actual) - set(expected))))
        differences = []
        for rel in expected:
            want, got = read(expected_root, rel), read(actual_root, rel)
            if want != got:
                at = first_difference(want, got)
                differences.append('%s differs at offset %d (golden %d bytes, written %d): golden %r, written %r'
                                   % (rel, at, len(want), len(got), want[at:at + 40], got[at:at + 40]))
        if differences:
            self.fail('%d files differ, the first: %s' % (len(differences), '\n'.join(differences)))

    def test_every_file_written_is_the_golden_one(self):
        with TempFolder() as folder:
            self.assertSameTree(GOLDEN, generate(folder))

    def test_resave_of_each_golden_document_gives_its_bytes(self):
        with TempFolder() as folder:
            env = isolated_env(folder)
            for name in DOCUMENTS:
                with self.subTest(document=name):
                    source = os.path.join(GOLDEN, 'doc', name + '.tam')
                    target = os.path.join(folder, name + '.tam')
                    run_tamtool('resave', source, target, env=env)
                    with open(source, 'rb') as f:
                        want = f.read()
                    with open(target, 'rb') as f:
                        got = f.read()
                    if want != got:
                        self.fail('%s.tam resaved differs at offset %d' % (name, first_difference(want, got)))

    def test_export_of_each_golden_document_is_the_golden_export(self):
        # the exports read the committed documents, so a change of the document writer alone
        # shows in the test above and not here
        with TempFolder() as folder:
            env = isolated_env(folder)
            out = os.path.join(folder, 'doc')
            os.makedirs(out)
            for name in DOCUMENTS:
                for ending in FORMATS:
                    run_tamtool('export', os.path.join(GOLDEN, 'doc', name + '.tam'),
                                os.path.join(out, name + '.' + ending), env=env)
            expected = os.path.join(folder, 'expected')
            shutil.copytree(os.path.join(GOLDEN, 'doc'), expected,
                            ignore=shutil.ignore_patterns('*.tam'))
            self.assertSameTree(expected, out)


class RtfExportTest(unittest.TestCase):
    def test_item_export_refuses_rtf_and_writes_nothing(self):
        with TempFolder() as folder:
            env = isolated_env(folder)
            for name in DOCUMENTS:
                with self.subTest(document=name):
                    target = os.path.join(folder, name + '.rtf')
                    proc = run_tamtool('export', os.path.join(GOLDEN, 'doc', name + '.tam'), target, env=env,
                                       check=False)
                    self.assertEqual(proc.returncode, 1)
                    self.assertIn('cannot export to', proc.stderr_text)
                    self.assertFalse(os.path.exists(target))
            target = os.path.join(folder, 'direct.rtf')
            self.assertEqual(run_tamtool('kinds-export', 'coin', target, env=env, check=False).returncode, 1)
            self.assertEqual(run_tamtool('custom-export', target, env=env, check=False).returncode, 1)
            self.assertFalse(os.path.exists(target))


def regenerate():
    """Rewrites the golden files (the README stays) with the machine-dependent fields masked."""
    with TempFolder() as folder:
        out = generate(folder)
        for sub in ('doc', 'direct'):
            shutil.rmtree(os.path.join(GOLDEN, sub), ignore_errors=True)
        for rel in tree(out):
            target = os.path.join(GOLDEN, rel)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            with open(target, 'wb') as f:
                f.write(read(out, rel))


if __name__ == '__main__':
    if sys.argv[1:] == ['--regenerate']:
        regenerate()
    else:
        unittest.main()
