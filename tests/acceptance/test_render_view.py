"""A catalogue object's HTML page, read back with Python's html.parser: values the user typed
come through as text, never as markup, and the program's own links and line breaks stay markup."""
import os
import unittest
from html.parser import HTMLParser

from tamtool_env import TEST_DATA, run_tamtool

TEMPLATE = os.path.join(TEST_DATA, 'views', 'fields.html')


class Page(HTMLParser):
    """Tables as rows of cells; each cell keeps its text and the tags inside it."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.tables = {}
        self.table = None
        self.cell = None
        self.title = ''
        self.in_title = False
        self.tags = []

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        self.tags.append((tag, attrs))
        if tag == 'table':
            self.table = self.tables.setdefault(attrs.get('id'), [])
        elif tag == 'tr' and self.table is not None:
            self.table.append([])
        elif tag == 'td' and self.table is not None:
            self.cell = {'text': '', 'tags': []}
            self.table[-1].append(self.cell)
        elif self.cell is not None:
            self.cell['tags'].append((tag, attrs))
        if tag == 'title':
            self.in_title = True

    def handle_endtag(self, tag):
        if tag == 'td':
            self.cell = None
        elif tag == 'table':
            self.table = None
        elif tag == 'title':
            self.in_title = False

    def handle_data(self, data):
        if self.cell is not None:
            self.cell['text'] += data
        if self.in_title:
            self.title += data


def render(**values):
    args = ['render-view', TEMPLATE] + [f'{k}={v}' for k, v in values.items()]
    page = Page()
    page.feed(run_tamtool(*args).stdout_text)
    page.close()
    return page


class RenderView(unittest.TestCase):
    def test_typed_values_stay_text(self):
        page = render(title='A <b>bold</b> & "q"', field1='<script>alert(1)</script>',
                      barcode='12 < 13', comment='one\ntwo <i>', country='Costa Rica & <x>')
        self.assertEqual(page.title, '#1 A <b>bold</b> & "q"')
        self.assertNotIn('script', [t for t, _ in page.tags])
        self.assertNotIn('b', [t for t, _ in page.tags])
        self.assertNotIn('x', [t for t, _ in page.tags])

        rows = {r[0]['text']: r[1] for r in page.tables['filled']}
        self.assertEqual(rows['Field 1']['text'], '<script>alert(1)</script>')
        self.assertEqual(rows['Barcode']['text'], '12 < 13')
        # the comment's line break is the program's markup
        self.assertEqual(rows['Comments']['text'], 'onetwo <i>')
        self.assertEqual([t for t, _ in rows['Comments']['tags']], ['br'])
        # the country links to the browser bar's action with the value as its target
        country = rows['Country']
        self.assertEqual(country['text'], 'Costa Rica & <x>')
        self.assertEqual(country['tags'], [('a', {'href': 'vr:open_country:Costa%20Rica%20&%20<x>'})])

    def test_all_fields_and_only_filled_ones(self):
        page = render(title='T', field2='two', url='http://example.org/?a=1&b=2')
        names_all = [r[0]['text'] for r in page.tables['all']]
        # sorted by name; the empty ones are there too
        self.assertEqual(names_all, sorted(names_all))
        for name in ('Field 1', 'Field 2', 'Field 5', 'Comments', 'Barcode', 'URL', 'Country'):
            self.assertIn(name, names_all)
        filled = {r[0]['text']: r[1] for r in page.tables['filled']}
        self.assertEqual(sorted(filled), ['Field 2', 'URL'])
        link = [a for t, a in filled['URL']['tags'] if t == 'a']
        self.assertEqual(link[0]['href'], 'http://example.org/?a=1&b=2')
        # no pictures: the picture block is gone
        self.assertNotIn('images', [a.get('id') for _, a in page.tags])


if __name__ == '__main__':
    unittest.main()
