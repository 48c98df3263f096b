#!/usr/bin/env python3
"""Checks the include lines of the program's folders against their layers.

A folder may include its own headers and those of the folders below it, never those of a
folder above it nor test code. The headless folders (everything up to imaging) build without a
display: they include no window header of wx nor of the window system below it (GTK, GDK, X11,
Wayland), and only imaging includes wx's image headers.
Prints one line per offence (file:line: include) and exits with 1 when there is any.
"""
import argparse
import pathlib
import re
import sys

# Lowest first. res holds the string table every layer may read. imaging decodes the model's
# pictures and only the programs that draw or measure them link it: it sits above the rest of the
# headless code, so none of that includes it.
HEADLESS = ["res", "base", "model", "kinds", "listing", "exchange", "document", "imaging"]
WINDOWS = ["controls", "mainwnd", "editors", "app"]
LAYERS = HEADLESS + WINDOWS
# Never included by the program.
TEST_CODE = ["tests", "bench"]

# The wx headers headless code may include: base, strings, containers, files and streams of
# wx's base library. Anything else (windows, drawing, raw bitmaps) needs wx's core library.
HEADLESS_WX = set("""
    arrstr buffer chartype cmdline confbase config crt datetime defs dir dynarray dynlib
    encconv ffile file filefn fileconf filename filesys fontenc hash hashmap hashset intl list
    log longlong mstream regex sstream stdpaths strconv stream string tokenzr txtstrm
    utils vector wfstream wxcrt zipstrm zstream
""".split())
# wxImage and its kin: wx's core library without a display, for imaging alone.
IMAGE_HEADERS = {"colour", "gdicmn", "image", "palette", "quantize"} | {
    "imag" + f for f in ("bmp", "gif", "iff", "jpeg", "pcx", "png", "pnm", "tga", "tiff", "xpm")}

# The window system below wx: GTK and GDK, X11 and its protocol library, Wayland, and the
# OpenGL surfaces that come with them. Headless code reaches none of them, through wx or not.
WINDOW_SYSTEM_FOLDERS = ("gtk/", "gtk-3.0/", "gdk/", "gdkx.h", "X11/", "xcb/", "Xm/", "GL/", "EGL/",
                         "QtWidgets/", "QtGui/")
WINDOW_SYSTEM_HEADERS = re.compile(r"^(gtk|gdk|gdkx|wayland-[\w-]+|xcb|Xlib)\.h$")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCES = {".h", ".hpp", ".cpp", ".cc", ".inc"}


def folder_of(path):
    """The layer or test folder a project path lies in (the longest that matches), else None."""
    best = None
    for folder in LAYERS + TEST_CODE:
        if (path == folder or path.startswith(folder + "/")) and (best is None or len(folder) > len(best)):
            best = folder
    return best


def wx_offence(folder, header):
    """Why a headless folder may not include a wx header, or None."""
    name = header[len("wx/"):]
    stem = name[:-2] if name.endswith(".h") else name
    if stem in HEADLESS_WX:
        return None
    if stem in IMAGE_HEADERS:
        return None if folder == "imaging" else "image header outside imaging"
    return "not a headless wx header"


def is_window_system_header(header):
    """Whether the header belongs to a window system (GTK, X11, Wayland ...)."""
    return header.startswith(WINDOW_SYSTEM_FOLDERS) or WINDOW_SYSTEM_HEADERS.match(header) is not None


def includes(root):
    """Every include line of the layer folders: (file, line number, header, layer)."""
    for layer in LAYERS:
        base = root / layer
        if not base.is_dir():
            continue
        for file in sorted(base.rglob("*")):
            rel = file.relative_to(root).as_posix()
            if file.suffix not in SOURCES or folder_of(rel) != layer:
                continue
            for number, line in enumerate(file.read_text(errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                if match:
                    yield rel, number, match.group(2), layer


def offences(found):
    for rel, number, header, layer in found:
        target = folder_of(header) if "/" in header else None
        reason = None
        if "../" in header or header.startswith(".."):
            reason = "written with ../"
        elif target in TEST_CODE:
            reason = "test code"
        elif target and LAYERS.index(target) > LAYERS.index(layer):
            reason = f"{layer} is below {target}"
        elif header.startswith("wx/") and layer in HEADLESS:
            reason = wx_offence(layer, header)
        elif layer in HEADLESS and is_window_system_header(header):
            reason = "a window-system header"
        if reason:
            yield rel, number, header, reason


def unit_of(path):
    """A file's unit: its path without suffix, so a .cpp and its .h are one."""
    return path.rsplit(".", 1)[0]


def shortest_loop(graph, group, start):
    """The shortest cycle through start within group, as a list of units from start to start."""
    before = {start: None}
    queue = [start]
    while queue:
        node = queue.pop(0)
        for target in sorted(graph[node]):
            if target == start:
                loop = [start]
                while node != start:
                    loop.append(node)
                    node = before[node]
                return [start] + loop[::-1]
            if target in group and target not in before:
                before[target] = node
                queue.append(target)
    return [start]


def knots(found, allowed):
    """The include loops between units of one folder.

    Yields (members, loop, first include, allowed includes in the knot): members are the
    units of one strongly connected knot, loop the shortest cycle from its first unit. The
    allowed includes are left out of the graph, so allowing one include of a loop opens it.
    """
    edges = {}  # unit -> unit -> [(file, line, header)]
    for rel, number, header, layer in found:
        path = header if "/" in header else rel.rsplit("/", 1)[0] + "/" + header
        if folder_of(path) != layer or unit_of(path) == unit_of(rel):
            continue
        edges.setdefault(unit_of(rel), {}).setdefault(unit_of(path), []).append((rel, number, header))

    def components(graph):
        # Tarjan's algorithm, iterative so a deep chain of headers cannot overflow the stack.
        index, low, on_stack, stack, result = {}, {}, set(), [], []
        for start in sorted(graph):
            if start in index:
                continue
            work = [(start, iter(sorted(graph.get(start, ()))))]
            index[start] = low[start] = len(index)
            stack.append(start)
            on_stack.add(start)
            while work:
                node, children = work[-1]
                child = next(children, None)
                if child is None:
                    work.pop()
                    if work:
                        low[work[-1][0]] = min(low[work[-1][0]], low[node])
                    if low[node] == index[node]:
                        group = set()
                        while True:
                            member = stack.pop()
                            on_stack.discard(member)
                            group.add(member)
                            if member == node:
                                break
                        if len(group) > 1:
                            result.append(group)
                elif child not in index:
                    index[child] = low[child] = len(index)
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(graph.get(child, ())))))
                elif child in on_stack:
                    low[node] = min(low[node], index[child])
        return result

    # Allowed includes that still close a loop count as seen, so the allow list shrinks.
    still_knotted = set()
    for group in components({u: set(v) for u, v in edges.items()}):
        for unit in group:
            for target, lines in edges.get(unit, {}).items():
                if target in group:
                    still_knotted.update((rel, header) for rel, _, header in lines)
    graph = {}
    for unit, targets in edges.items():
        for target, lines in targets.items():
            kept = [line for line in lines if (line[0], line[2]) not in allowed]
            if kept:
                graph.setdefault(unit, {})[target] = kept
    for group in sorted(components(graph), key=min):
        loop = shortest_loop(graph, group, min(group))
        yield sorted(group), loop, graph[loop[0]][loop[1]][0]
    yield None, None, still_knotted


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=pathlib.Path(__file__).resolve().parent.parent, type=pathlib.Path)
    parser.add_argument("--allow", type=pathlib.Path,
                        help="offences to let pass, one 'file include' a line (default: "
                             "scripts/include-check-allow.txt under the root)")
    args = parser.parse_args()
    allow_file = args.allow or args.root / "scripts" / "include-check-allow.txt"
    allowed = set()
    if allow_file.is_file():
        for line in allow_file.read_text().splitlines():
            if line.strip() and not line.lstrip().startswith("#"):
                allowed.add(tuple(line.split()[:2]))
    found = 0
    seen = set()
    lines = list(includes(args.root))
    for rel, number, header, reason in offences(lines):
        seen.add((rel, header))
        if (rel, header) in allowed:
            continue
        print(f"{rel}:{number}: {header} ({reason})")
        found += 1
    for members, loop, first in knots(lines, allowed):
        if members is None:
            seen |= first
            continue
        rel, number, header = first
        names = [unit.rsplit("/", 1)[-1] for unit in loop]
        print(f"{rel}:{number}: {header} (include loop: {' -> '.join(names)})")
        if len(members) > len(loop) - 1:
            print(f"note: one knot of {len(members)} files: "
                  + ", ".join(unit.rsplit("/", 1)[-1] for unit in members), file=sys.stderr)
        found += 1
    for rel, header in sorted(allowed - seen):
        print(f"note: allowed offence no longer found: {rel} {header}", file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
