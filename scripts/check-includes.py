#!/usr/bin/env python3
"""Checks the include lines of the program's folders against their layers.

A folder may include its own headers and those of the folders below it, never those of a
folder above it nor test code. The headless folders (everything up to doc) build without a
display: they include no window header of wx, and only imaging includes wx's image headers.
Prints one line per offence (file:line: include) and exits with 1 when there is any.
"""
import argparse
import pathlib
import re
import sys

# Lowest first. res holds the string table every layer may read.
HEADLESS = ["res", "base", "imaging", "model", "kinds", "exchange", "doc"]
WINDOWS = ["controls", "mainwnd", "editors", "app"]
LAYERS = HEADLESS + WINDOWS
# Never included by the program.
TEST_CODE = ["tests", "bench"]

# wx headers of windows, controls, dialogs and drawing (they need wx's core library and a
# display), by name under wx/ and by sub-folder.
WINDOW_HEADERS = set("""
    aboutdlg accel activityindicator animate app artprov bitmap bmpbuttn bmpcbox bookctrl brush
    button calctrl caret checkbox checklst choicdlg choice choicebk clipbrd clrpicker cmndata
    collpane colordlg combo combobox commandlinkbutton control cursor dataobj dataview datectrl
    dc dcbuffer dcclient dcgraph dcmemory dcprint dcscreen dialog dirctrl dirdlg display dnd
    docmdi docview editlbox fdrepdlg filedlg filepicker font fontdlg fontpicker frame gauge
    glcanvas graphics grid headerctrl help htmllbox hyperlink icon iconbndl imaglist infobar
    listbase listbook listbox listctrl mdi mediactrl menu menuitem minifram msgdlg notebook
    notifmsg numdlg odcombo overlay panel paper pen popupwin print printdlg prntbase progdlg
    propdlg radiobox radiobut rearrangectrl region renderer richtooltip sashwin scrolbar scrolwin
    settings sizer slider spinbutt spinctrl splash splitter srchctrl statbmp statbox statline
    stattext statusbr taskbar tbarbase textctrl textdlg textentry tglbtn timectrl tipwin toolbar
    toolbook tooltip toplevel treebook treectrl uiaction valgen validate valnum valtext vscroll
    window wizard wrapsizer
""".split())
WINDOW_FOLDERS = ["aui", "generic", "gtk", "html", "propgrid", "ribbon", "richtext", "stc", "webview", "xrc"]
# wxImage and its kin: wx's core library without a display, for imaging alone.
IMAGE_HEADERS = {"colour", "gdicmn", "image", "palette", "quantize"} | {
    "imag" + f for f in ("bmp", "gif", "iff", "jpeg", "pcx", "png", "pnm", "tga", "tiff", "xpm")}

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
    if "/" in stem:
        return "window header" if stem.split("/")[0] in WINDOW_FOLDERS else None
    if stem in WINDOW_HEADERS:
        return "window header"
    if stem in IMAGE_HEADERS and folder != "imaging":
        return "image header outside imaging"
    return None


def offences(root):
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
                if not match:
                    continue
                header = match.group(2)
                target = folder_of(header) if "/" in header else None
                reason = None
                if target in TEST_CODE:
                    reason = "test code"
                elif target and LAYERS.index(target) > LAYERS.index(layer):
                    reason = f"{layer} is below {target}"
                elif header.startswith("wx/") and layer in HEADLESS:
                    reason = wx_offence(layer, header)
                if reason:
                    yield rel, number, header, reason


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
    for rel, number, header, reason in offences(args.root):
        seen.add((rel, header))
        if (rel, header) in allowed:
            continue
        print(f"{rel}:{number}: {header} ({reason})")
        found += 1
    for rel, header in sorted(allowed - seen):
        print(f"note: allowed offence no longer found: {rel} {header}", file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
