"""cmake --install puts the desktop entry, the ".tam" file type and the icon where desktops look,
in forms that the desktop's own readers accept."""
import configparser
import os
import shutil
import subprocess
import unittest
import xml.etree.ElementTree as ET

from tamtool_env import BIN, TempFolder

BUILD = os.path.dirname(os.path.abspath(BIN))
MIME_NS = '{http://www.freedesktop.org/standards/shared-mime-info}'
MIME_TYPE = 'application/x-vandrel-collection'


class DesktopIntegration(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = TempFolder()
        cls.prefix = cls.tmp.__enter__()
        subprocess.run(['cmake', '--install', BUILD, '--prefix', cls.prefix], check=True,
                       capture_output=True)
        cls.share = os.path.join(cls.prefix, 'share')

    @classmethod
    def tearDownClass(cls):
        cls.tmp.__exit__(None, None, None)

    def test_desktop_entry_starts_the_program_with_a_file(self):
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        with open(os.path.join(self.share, 'applications', 'vandrel.desktop'), encoding='utf-8') as f:
            entry.read_file(f)
        section = entry['Desktop Entry']
        self.assertEqual(section['Type'], 'Application')
        self.assertEqual(section['Exec'].split(), ['vandrel', '%f'])
        self.assertIn(MIME_TYPE, section['MimeType'].split(';'))
        self.assertTrue(os.path.isfile(os.path.join(self.prefix, 'bin', 'vandrel')))
        icon = os.path.join(self.share, 'icons', 'hicolor', 'scalable', 'apps', section['Icon'] + '.svg')
        self.assertEqual(ET.parse(icon).getroot().tag, '{http://www.w3.org/2000/svg}svg')

    def test_file_type_claims_tam_files(self):
        root = ET.parse(os.path.join(self.share, 'mime', 'packages', 'vandrel.xml')).getroot()
        self.assertEqual(root.tag, MIME_NS + 'mime-info')
        types = root.findall(MIME_NS + 'mime-type')
        self.assertEqual([t.get('type') for t in types], [MIME_TYPE])
        self.assertEqual([g.get('pattern') for g in types[0].findall(MIME_NS + 'glob')], ['*.tam'])
        self.assertEqual(types[0].find(MIME_NS + 'comment').text, 'Vandrel Document')
        icon_name = types[0].find(MIME_NS + 'icon').get('name')
        self.assertTrue(os.path.isfile(
            os.path.join(self.share, 'icons', 'hicolor', 'scalable', 'mimetypes', icon_name + '.svg')))

    @unittest.skipUnless(shutil.which('update-mime-database'), 'shared-mime-info is not installed')
    def test_the_mime_database_compiles_it(self):
        mime = os.path.join(self.share, 'mime')
        subprocess.run(['update-mime-database', mime], check=True, capture_output=True)
        with open(os.path.join(mime, 'globs2'), encoding='utf-8') as f:
            globs = [line.strip().split(':')[1:] for line in f if not line.startswith('#')]
        self.assertIn([MIME_TYPE, '*.tam'], globs)


if __name__ == '__main__':
    unittest.main()
