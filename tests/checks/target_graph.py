#!/usr/bin/env python3
"""Checks over the target graph that CMake writes at configure time (target-graph.txt).

  target_graph.py cycles GRAPH
      fails when the project's targets link each other in a cycle; CMake accepts such a cycle
      between static libraries and simply repeats them on the link line.
  target_graph.py no-gtk GRAPH BINDIR LIBRARY PROGRAM...
      fails when one of the named programs (the headless test programs) links LIBRARY, the
      picture library, directly or through others; then runs ldd on them and on every other
      test program (a program under tests/) that does not link LIBRARY, and fails when one of
      them loads GTK. The programs that link LIBRARY are left out: its own test program, tamtool
      and the picture fuzz targets need wx's image classes, which live in wx's core library, and
      that library loads GTK.
"""
import re
import subprocess
import sys
from pathlib import Path

LINK_ONLY = re.compile(r"^\$<LINK_ONLY:(.*)>$")


def read_graph(path):
    """name -> (type, [linked names]) for the project's own targets."""
    graph = {}
    for line in Path(path).read_text().splitlines():
        if not line.strip():
            continue
        name, kind, libs = (line.split("\t") + [""])[:3]
        deps = []
        for item in libs.split(";"):
            m = LINK_ONLY.match(item)
            item = m.group(1) if m else item
            # directory markers of target_link_libraries called from another folder
            if item and not item.startswith("::@"):
                deps.append(item)
        graph[name] = (kind, deps)
    return graph


def find_cycle(graph):
    """One cycle as a list of names, or None."""
    state = {}  # 1 on the current path, 2 done
    path = []

    def visit(node):
        state[node] = 1
        path.append(node)
        for dep in graph[node][1]:
            if dep not in graph:
                continue
            if state.get(dep) == 1:
                return path[path.index(dep):] + [dep]
            if dep not in state:
                found = visit(dep)
                if found:
                    return found
        path.pop()
        state[node] = 2
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def path_to(graph, start, target):
    """The shortest chain of links from start to target as a list of names, or None."""
    before = {start: None}
    todo = [start]
    while todo:
        node = todo.pop(0)
        if node == target:
            chain = []
            while node is not None:
                chain.append(node)
                node = before[node]
            return chain[::-1]
        for dep in graph.get(node, (None, []))[1]:
            if dep not in before:
                before[dep] = node
                todo.append(dep)
    return None


def reaches(graph, start, target):
    return path_to(graph, start, target) is not None


def check_cycles(graph_file):
    graph = read_graph(graph_file)
    if not graph:
        print(f"no targets in {graph_file}")
        return 1
    cycle = find_cycle(graph)
    if cycle:
        print("targets link in a cycle: " + " -> ".join(cycle))
        return 1
    print(f"{len(graph)} targets, no cycle")
    return 0


def loads_gtk(exe):
    """The lines of ldd's answer that name GTK's libraries."""
    out = subprocess.run(["ldd", str(exe)], capture_output=True, text=True, check=True).stdout
    return [line.strip() for line in out.splitlines() if "libgtk" in line or "libgdk-" in line]


def check_no_gtk(graph_file, bin_dir, library, headless):
    graph = read_graph(graph_file)
    failed = False
    for name in headless:
        if graph.get(name, ("",))[0] != "EXECUTABLE":
            print(f"{name}: not a program of {graph_file}")
            failed = True
            continue
        chain = path_to(graph, name, library)
        if chain:
            print(f"{name} links {library}: " + " -> ".join(chain))
            failed = True
    others = {name for name, (kind, _) in graph.items()
              if kind == "EXECUTABLE" and (name.startswith(("test_", "fuzz_")) or name == "tamtool")
              and not reaches(graph, name, library)}
    programs = sorted((set(headless) & set(graph)) | others)
    if not programs:
        print(f"no test program without {library}: nothing checked")
        return 1
    for name in programs:
        exe = Path(bin_dir) / name
        if not exe.is_file():
            print(f"{name}: {exe} is not built")
            failed = True
            continue
        gtk = loads_gtk(exe)
        if gtk:
            print(f"{name} loads GTK:\n  " + "\n  ".join(gtk))
            failed = True
        else:
            print(f"{name}: no GTK")
    return 1 if failed else 0


def main(argv):
    if len(argv) == 3 and argv[1] == "cycles":
        return check_cycles(argv[2])
    if len(argv) >= 6 and argv[1] == "no-gtk":
        return check_no_gtk(argv[2], argv[3], argv[4], argv[5:])
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
