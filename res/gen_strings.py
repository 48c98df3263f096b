#!/usr/bin/env python3
"""Turns res/strings.txt (id TAB text, UTF-8) into the built-in string table.

Escapes in a text: \\n line feed, \\t tab, \\r carriage return, \\\\ backslash.
Lines that are empty or begin with '#' are skipped. An id may appear once.
"""
import sys


def unescape(text, where):
    out = []
    i = 0
    while i < len(text):
        c = text[i]
        if c == '\\' and i + 1 < len(text):
            n = text[i + 1]
            table = {'n': '\n', 't': '\t', 'r': '\r', '\\': '\\'}
            if n not in table:
                sys.exit(f"{where}: unknown escape \\{n}")
            out.append(table[n])
            i += 2
            continue
        out.append(c)
        i += 1
    return ''.join(out)


def c_literal(text):
    parts = []
    for b in text.encode('utf-8'):
        if 32 <= b < 127 and chr(b) not in '"\\?':
            parts.append(chr(b))
        else:
            parts.append('\\%03o' % b)
    return '"' + ''.join(parts) + '"'


def main():
    src, dst = sys.argv[1], sys.argv[2]
    entries = {}
    with open(src, encoding='utf-8') as f:
        for no, line in enumerate(f, 1):
            line = line.rstrip('\n').rstrip('\r')
            if not line or line.startswith('#'):
                continue
            if '\t' not in line:
                sys.exit(f"{src}:{no}: expected id TAB text")
            ident, text = line.split('\t', 1)
            ident = int(ident)
            if ident in entries:
                sys.exit(f"{src}:{no}: id {ident} given twice")
            entries[ident] = unescape(text, f"{src}:{no}")
    with open(dst, 'w', encoding='ascii') as out:
        out.write('// Generated from res/strings.txt; do not edit.\n')
        out.write('#include "res/StringTable.h"\n\n')
        out.write('namespace {\nconst VrStringTableEntry kEntries[] = {\n')
        for ident in sorted(entries):
            out.write(f'    {{{ident}u, {c_literal(entries[ident])}}},\n')
        out.write('};\n}\n\n')
        out.write('const VrStringTableEntry* VrStringTableBegin() { return kEntries; }\n')
        out.write('const VrStringTableEntry* VrStringTableEnd() '
                  '{ return kEntries + sizeof(kEntries) / sizeof(kEntries[0]); }\n')


if __name__ == '__main__':
    main()
