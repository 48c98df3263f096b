"""The help book beside the program: the project, contents and index that wx's help viewer reads,
and the pages they name, checked with Python's own parsers."""
import configparser
import html.parser
import os
import unittest
import xml.etree.ElementTree as ET

from tamtool_env import BIN

BOOK = os.path.join(BIN, 'Help')
SOURCE_BOOK = os.path.join(os.path.dirname(__file__), '..', '..', 'data', 'files', 'Help')


def sitemap_entries(path):
    """(name, page) of every sitemap object of a contents or index file."""
    root = ET.parse(path).getroot()
    entries = []
    for obj in root.iter('object'):
        if obj.get('type') != 'text/sitemap':
            continue
        params = {p.get('name'): p.get('value') for p in obj.findall('param')}
        entries.append((params.get('Name'), params.get('Local')))
    return entries


class LinkCollector(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.links = []
        self.title = None
        self._in_title = False

    def handle_starttag(self, tag, attrs):
        if tag == 'a' and dict(attrs).get('href'):
            self.links.append(dict(attrs)['href'])
        self._in_title = tag == 'title'

    def handle_data(self, data):
        if self._in_title and data.strip():
            self.title = data.strip()

    def handle_endtag(self, tag):
        self._in_title = False


class HelpBookTest(unittest.TestCase):
    def setUp(self):
        project = configparser.ConfigParser(allow_no_value=True, delimiters=('=',))
        project.optionxform = str
        with open(os.path.join(BOOK, 'Vandrel.hhp'), encoding='ascii') as f:
            project.read_file(f)
        self.options = project['OPTIONS']
        self.files = list(project['FILES'].keys())

    def test_project_names_its_contents_index_and_start_page(self):
        for key, name in (('Contents file', 'Vandrel.hhc'), ('Index file', 'Vandrel.hhk'),
                          ('Default topic', 'Vandrel.htm')):
            self.assertEqual(self.options[key], name)
            self.assertTrue(os.path.isfile(os.path.join(BOOK, name)), name)
        self.assertEqual(self.options['Title'], 'Vandrel Help')

    def test_contents_and_index_are_well_formed_and_name_pages_of_the_book(self):
        contents = sitemap_entries(os.path.join(BOOK, 'Vandrel.hhc'))
        index = sitemap_entries(os.path.join(BOOK, 'Vandrel.hhk'))
        self.assertEqual(len(contents), len(self.files))
        self.assertGreater(len(index), len(contents))
        for name, page in contents + index:
            self.assertTrue(name, page)
            self.assertIn(page, self.files)
        # every page of the book is in the contents, once
        self.assertEqual(sorted(page for _, page in contents), sorted(self.files))
        # the index is sorted as a reader looks things up
        names = [name for name, _ in index]
        self.assertEqual(names, sorted(names, key=str.lower))

    def test_pages_parse_and_link_only_to_pages_of_the_book(self):
        for page in self.files:
            path = os.path.join(BOOK, page)
            with open(path, 'rb') as f:
                data = f.read()
            data.decode('ascii')  # the viewer needs no charset guess
            ET.fromstring(data)
            collector = LinkCollector()
            collector.feed(data.decode('ascii'))
            collector.close()
            self.assertTrue(collector.title, page)
            for link in collector.links:
                self.assertIn(link.split('#')[0], self.files, f'{page}: {link}')

    def test_build_tree_holds_the_book_of_the_sources(self):
        for name in os.listdir(SOURCE_BOOK):
            with open(os.path.join(SOURCE_BOOK, name), 'rb') as a, open(os.path.join(BOOK, name), 'rb') as b:
                self.assertEqual(a.read(), b.read(), name)


if __name__ == '__main__':
    unittest.main()
