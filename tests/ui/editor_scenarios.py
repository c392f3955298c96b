#!/usr/bin/env python3
"""The configuration editor as a sysop uses it, one scenario per test.

    editor_scenarios.py --orv ORV --fixture EDITOR_FIXTURE [--data-dir DIR] [--tmux TMUX]
                        SCENARIO

Rows and columns below are 0-based cells of the 80 by 25 screen: the menu
bar is row 0, the desktop rows 1 to 23, the status line row 24. A dialog's
rectangle (ax,ay)-(bx,by) on the desktop thus starts on screen row ay + 1.
"""

import argparse
import collections
import json
import os
import re
import subprocess
import sys
import tempfile
import time

import editor_driver
from editor_driver import (Editor, ScenarioFailure, colours_used, expect, expect_cells,
                           main_settings)

SKIPPED = 77

DESKTOP_STATUS = " Alt-X Exit \u2502 ORV 0.24 "
# A box and the help window offer Alt-X as the desktop does, and it works there.
BOX_STATUS = DESKTOP_STATUS
DIALOG_STATUS = " F10 Ok  F1 Help \u2502 ORV 0.24 "

ABOUT_TITLE = "\u2550 About \u2550"
AREA_TITLE = " Area Configuration "
UPDATE_ITEMS = [
    "Update ZEP-Config      (Version 1.52)",
    "Update Proboard-Config (Version 2.x)",
    "Update SuperBBS-Config (Version 1.17)",
    "Update ZEPEARCH.CTL",
    "Update Portal-OK-File  (Version 0.6x)",
]


def status(rows):
    return rows[24].rstrip()


def box(mark):
    return "[%s]" % ("X" if mark else " ")


def radio(mark):
    return "(%s)" % ("\u2022" if mark else " ")


def button_cells(rect, title):
    """Where a button's title and shadow stand: the rectangle holds its face
    and, in its last column and row, its shadow; the title is centred on the
    face's middle row."""
    ax, ay, bx, by = rect
    s = bx - ax - 1
    left = max((s - len(title) - 1) // 2, 1)
    top = ay + 1  # the desktop starts on screen row 1
    height = by - ay
    cells = [
        (top + height // 2 - 1, ax + 1 + left, title),
        (top, ax + s, "\u2584"),
        (top + height - 1, ax + 2, "\u2580" * (s - 1)),
    ]
    cells += [(top + y, ax + s, "\u2588") for y in range(1, height - 1)]
    return cells


def area_config_cells(delete=True, targets=1, mode=0, directory=""):
    """Every control of the Area Configuration dialog on its cells, the
    dialog filling the desktop (rows 1 to 23)."""
    cells = [
        (1, 0, "\u2554"), (1, 79, "\u2557"), (23, 0, "\u255a"), (23, 79, "\u255d"),
        (1, 30, AREA_TITLE),
        # 1: the framed box around controls 2 to 8, drawn around (3,2)-(46,15)
        (2, 2, "\u250c" + "\u2500" * 43 + "\u2510"),
        (16, 2, "\u2514" + "\u2500" * 43 + "\u2518"),
        (10, 2, "\u2502"), (10, 46, "\u2502"),
        # 2: (3,2)-(46,3)
        (3, 3, " %s Delete NE_AUTO.IFE" % box(delete)),
        # 4: the label (3,4)-(11,5), its text one cell in
        (5, 4, "Update:"),
        # 6: (3,11)-(24,12)
        (12, 4, "FILES.BBS Parameter:"),
        # 5: (3,12)-(46,14)
        (13, 3, " %s Same Directory (FILES.BBS):" % radio(mode == 0)),
        (14, 3, " %s Alternative Directory (FILESXXX.BBS):" % radio(mode == 1)),
        # 8: (7,14)-(12,15); 7: (12,14)-(46,15), the text one cell in
        (15, 8, "Dir:"),
        (15, 13, directory.ljust(33)),
    ]
    # 3: (3,5)-(46,10)
    for i, item in enumerate(UPDATE_ITEMS):
        cells.append((6 + i, 3, " %s %s" % (box(targets >> i & 1), item)))
    # 9 to 13
    cells += button_cells((56, 2, 78, 6), "ZEP Parameter")
    cells += button_cells((56, 7, 78, 11), "Proboard Parameter")
    cells += button_cells((56, 12, 78, 16), "SuperBBS Parameter")
    cells += button_cells((56, 17, 78, 21), "Portal Parameter")
    cells += button_cells((3, 17, 25, 21), "OK")
    return cells


def about_cells():
    # 15 columns by 12 rows, centred: columns 32 to 46, screen rows 6 to 17.
    return [
        (6, 32, "\u2554\u2550\u2550" + ABOUT_TITLE + "\u2550\u2550\u2557"),
        (8, 32, "\u2551  ORV 0.24   \u2551"),
        (17, 32, "\u255a" + "\u2550" * 13 + "\u255d"),
    ] + button_cells((34, 14, 44, 16), "OK")


def desktop_cells():
    return [(row, 0, "\u2591" * 80) for row in range(1, 24)] + [(0, 1, "Main")]


def open_area_config(editor, **shown):
    rows = editor.wait_text(ABOUT_TITLE)
    expect_cells(rows, about_cells(), editor)
    # The status line follows the box at the next pass of the event loop.
    editor.wait_for(lambda r: status(r) == BOX_STATUS.rstrip(), "About box status line")
    editor.keys("Enter")
    rows = editor.wait_text(AREA_TITLE, row=1, col=30)
    rows = editor.wait_for(lambda r: status(r) == DIALOG_STATUS.rstrip(), "the dialog's status")
    expect_cells(rows, area_config_cells(**shown), editor)
    return rows


def to_desktop(editor):
    editor.keys("Escape")
    rows = editor.wait_gone(AREA_TITLE)
    rows = editor.wait_for(lambda r: status(r) == DESKTOP_STATUS.rstrip(), "the desktop's status")
    expect_cells(rows, desktop_cells(), editor)
    return rows


def confirm_box_cells():
    # 40 by 9, centred: columns 20 to 59, screen rows 8 to 16.
    return [
        (8, 20, "\u2554" + "\u2550" * 14 + " Confirm " + "\u2550" * 15 + "\u2557"),
        (10, 34, "Save Changes?"),  # centred in the text's (3,2)-(38,6)
    ] + button_cells((29, 13, 39, 15), "Yes") + button_cells((41, 13, 51, 15), "No")


def ask_to_leave(editor):
    editor.keys("M-x")
    rows = editor.wait_text("Save Changes?")
    expect_cells(rows, confirm_box_cells(), editor)
    return rows


# -- the parameter dialogs --------------------------------------------------

# The saved files are read through orvdump --json, which knows their
# layouts; the scenarios keep no offsets of their own.
ORVDUMP = "orvdump"


def dumped(files, name):
    """The records of one saved file as orvdump reads them: a list of dicts,
    and MainSettings of ORV.CFF as its head."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, name)
        with open(path, "wb") as f:
            f.write(files.get(name, b""))
        result = subprocess.run([ORVDUMP, "--json", "--show-secrets", path],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=False)
    if result.returncode not in (0, 1):
        raise ScenarioFailure("orvdump %s: %s" % (name, result.stderr.decode("utf-8", "replace")))
    return json.loads(result.stdout.decode("utf-8"))


def plain(record):
    """A dumped record with its bit sets and choices as their numbers, and a
    list of entries (zepSlist) as the bytes that hold it."""
    fields = {}
    for key, value in record.items():
        if key in ("record", "offset"):
            continue
        if isinstance(value, dict) and "value" in value:
            value = value["value"]
        elif isinstance(value, dict) and "set" in value:
            held = bytearray(9)
            for entry in value["set"]:
                held[(entry - 1) // 8] |= 1 << ((entry - 1) % 8)
            value = bytes(held)
        fields[key] = value
    return fields


def saved_groups(files):
    """ORV.CFF's group records by group name."""
    records = [plain(r) for r in dumped(files, "ORV.CFF")["records"]]
    return {r["groupName"]: r for r in records}


def saved_magics(files):
    """ORVMG.CFF's magic records."""
    magics = []
    for r in (plain(r) for r in dumped(files, "ORVMG.CFF")["records"]):
        r["name"], r["path"] = r.pop("magicName"), r.pop("magicPath")
        magics.append(r)
    return magics


def saved_echoes(files):
    """ORVEC.CFF's echo records by tag, each with its four override flags."""
    echoes = {}
    for record in (plain(r) for r in dumped(files, "ORVEC.CFF")["records"]):
        record["override"] = {"sbbs": record["overrideSbbs"], "pb": record["overridePb"],
                              "pop": record["overridePop"], "zep": record["overrideZep"]}
        echoes[record["echoTag"]] = record
    return echoes


def saved_sizes(files, name):
    """The head and record sizes and the record count of a saved file."""
    facts = dumped(files, name)
    return facts["headSize"], facts["recordSize"], facts["recordCount"]


def retype(editor, text, row, col, width, old_length):
    """Clears the focused input line (its text at row, col) and types `text`,
    once the focus has reached the line (the cursor behind its text)."""
    editor.wait_cursor(row, col + old_length)
    editor.keys(*(["BSpace"] * old_length))
    editor.wait_text(" " * width, row=row, col=col)
    editor.type_at(text, row, col, width)


def hot_key(editor, key, cursor):
    """A hot key, then the wait until the focus has come (the cursor at
    `cursor`), so that the next keys reach the control focused."""
    editor.keys(key)
    editor.wait_cursor(*cursor)


def save_and_leave(editor, dialog_title):
    """Closes the parameter dialog with F10, the Area Configuration dialog
    with OK, and leaves saving."""
    editor.keys("F10")
    editor.wait_gone(dialog_title)
    editor.keys("F10")
    editor.wait_gone(AREA_TITLE)
    ask_to_leave(editor)
    editor.keys("M-y")
    expect(editor.wait_exit() == 0, "exit status")
    return editor.nemt_files()


# -- the scenarios ---------------------------------------------------------


def scenario_start(args):
    """About box first, then the Area Configuration dialog at once, with the
    defaults when there is no ORV.CFF."""
    with Editor(args.orv, args.fixture) as editor:
        open_area_config(editor)
        to_desktop(editor)
        editor.keys("M-x")
        expect(editor.wait_exit() == 0, "exit status")


def scenario_start_with_settings(args):
    """The dialog shows MainSettings as ORV.CFF holds them."""
    with Editor(args.orv, args.fixture, with_settings=True) as editor:
        open_area_config(editor, delete=False, targets=1 | 4, mode=1, directory="C:\\FILES")


def scenario_exit_without_changes(args):
    """About and Area Configuration closed with Esc: Alt-X ends the editor
    without asking and writes nothing. Esc also throws away what was changed
    in the dialog."""
    with Editor(args.orv, args.fixture) as editor:
        before = editor.nemt_files()
        rows = editor.wait_text(ABOUT_TITLE)
        editor.keys("Escape")
        editor.wait_text(AREA_TITLE)
        editor.keys("M-d")
        editor.wait_text("[ ] Delete NE_AUTO.IFE")
        to_desktop(editor)
        editor.keys("M-x")
        expect(editor.wait_exit() == 0, "exit status")
        expect("Save Changes?" not in "\n".join(editor.screen()), "no question", editor)
        expect(editor.nemt_files() == before, "no file written")


def scenario_ok_then_no(args):
    """OK without any change still marks the configuration: Alt-X asks. Esc
    in the question keeps the editor open; No leaves without writing."""
    with Editor(args.orv, args.fixture) as editor:
        before = editor.nemt_files()
        open_area_config(editor)
        editor.keys("F10")
        editor.wait_gone(AREA_TITLE)
        editor.wait_for(lambda r: status(r) == DESKTOP_STATUS.rstrip(), "the desktop")
        ask_to_leave(editor)
        editor.keys("Escape")
        rows = editor.wait_gone("Save Changes?")
        expect_cells(editor.settle(), desktop_cells(), editor)
        ask_to_leave(editor)
        editor.keys("M-n")
        expect(editor.wait_exit() == 0, "exit status")
        expect(editor.nemt_files() == before, "No writes nothing")


def scenario_edit_and_save(args):
    """The main settings edited in the dialog reach ORV.CFF after Yes."""
    with Editor(args.orv, args.fixture, with_settings=True) as editor:
        open_area_config(editor, delete=False, targets=1 | 4, mode=1, directory="C:\\FILES")
        editor.keys("M-d")  # Delete NE_AUTO.IFE on
        editor.wait_text("[X] Delete NE_AUTO.IFE", row=3, col=4)
        editor.keys("M-u")  # the label focuses the check boxes: the cursor on the first mark
        editor.wait_cursor(6, 5)
        editor.keys("Down")
        editor.wait_cursor(7, 5)
        editor.keys("Space")  # Update Proboard-Config on
        editor.wait_text("[X] Update Proboard-Config", row=7, col=4)
        editor.keys("M-r")  # Same Directory
        editor.wait_text(radio(True) + " Same Directory", row=13, col=4)
        editor.keys("Tab")  # into the Dir line, the cursor at its end
        editor.wait_cursor(15, 13 + len("C:\\FILES"))
        editor.type_at("\\NEW", 15, 13, 33)
        editor.wait_text("C:\\FILES\\NEW ", row=15, col=13)
        editor.keys("Enter")  # the line leaves Enter to the dialog: OK
        editor.wait_gone(AREA_TITLE)
        ask_to_leave(editor)
        editor.keys("Enter")  # Yes has the focus
        expect(editor.wait_exit() == 0, "exit status")
        files = editor.nemt_files()
        head, size, count = saved_sizes(files, "ORV.CFF")
        expect(count == 2 and len(files["ORV.CFF"]) == head + 2 * size,
               "ORV.CFF holds MainSettings and two groups")
        settings = main_settings(files["ORV.CFF"])
        expect(settings == {"deleteAutoFile": 1, "updateTargets": 1 | 2 | 4, "filesBbsMode": 0,
                            "altDirectory": "C:\\FILES\\NEW", "portalPath": "C:\\POP"},
               "saved MainSettings: %r" % settings)
        expect(saved_sizes(files, "ORVEC.CFF")[2] == 3, "ORVEC.CFF holds the three echoes")


def scenario_save_error_stays_open(args):
    """A file that cannot be written is reported and the editor stays open;
    once the cause is mended, leaving saves and ends it."""
    with Editor(args.orv, args.fixture) as editor:
        open_area_config(editor)
        # Made once the editor has read its files: nothing can replace a
        # directory with a file.
        blocker = os.path.join(editor.nemt, "ORV.CFF")
        os.mkdir(blocker)
        editor.keys("F10")
        editor.wait_gone(AREA_TITLE)
        ask_to_leave(editor)
        editor.keys("M-y")
        rows = editor.wait_text("Error writing ORV.CFF!")
        # The message, and below it the host file with the system's reason;
        # the box is as wide as the longer row and centred on the desktop.
        reason = blocker + ": Is a directory"
        width = len(reason) + 6
        left = (80 - width) // 2
        expect_cells(rows, [
            (8, left, "\u2554"),
            (10, left, "\u2551  Error writing ORV.CFF!" + " " * (len(reason) - 22) + "  \u2551"),
            (11, left, "\u2551  " + reason + "  \u2551"),
            (15, left, "\u255a" + "\u2550" * (width - 2) + "\u255d"),
        ], editor)
        expect(" OK " in rows[13], "the OK button", editor)
        editor.wait_for(lambda r: status(r) == BOX_STATUS.rstrip(), "error box status line")
        editor.keys("Enter")
        editor.wait_gone("Error writing")
        rows = editor.settle()
        expect_cells(rows, desktop_cells(), editor)
        expect(not EXIT_seen(rows), "the editor stays open", editor)
        os.rmdir(blocker)
        ask_to_leave(editor)
        editor.keys("M-y")
        expect(editor.wait_exit() == 0, "exit status")
        saved = editor.nemt_files()
        expect("ORV.CFF" in saved and saved_sizes(saved, "ORV.CFF")[2] == 2, "ORV.CFF saved")


def EXIT_seen(rows):
    return any("[orv exit" in r for r in rows)


def scenario_help(args):
    """F1 in a dialog opens help at its topic; it scrolls, a second F1 is
    ignored, Esc closes it. F1 on the desktop does nothing."""
    with Editor(args.orv, args.fixture) as editor:
        open_area_config(editor)
        editor.keys("F1")
        rows = editor.wait_text("\u2550 Help \u2550")
        # 50 by 18, centred: columns 15 to 64, screen rows 3 to 20; the text
        # view's text from the window's third row.
        expect_cells(rows, [
            (3, 15, "\u2554" + "\u2550" * 21 + " Help " + "\u2550" * 21 + "\u2557"),
            (5, 16, " Area Configuration"),
            (20, 15, "\u255a" + "\u2550" * 48 + "\u255d"),
            (5, 64, "\u25b2"), (19, 64, "\u25bc"),  # the scroll bar on the frame
        ], editor)
        # The status line is drawn after the window: wait for it.
        editor.wait_for(lambda r: status(r) == BOX_STATUS.rstrip(), "help window status line")
        rows = editor.settle()
        first = rows[5]
        editor.keys("F1")
        expect(editor.settle() == rows, "a second F1 changes nothing", editor)
        editor.keys("PgDn")
        rows = editor.wait_for(lambda r: r[5] != first, "the text to scroll")
        editor.keys("Escape")
        editor.wait_gone("\u2550 Help \u2550")
        rows = editor.wait_for(lambda r: status(r) == DIALOG_STATUS.rstrip(), "the dialog again")
        expect_cells(rows, area_config_cells(), editor)
        to_desktop(editor)
        editor.keys("F1")
        expect_cells(editor.settle(), desktop_cells(), editor)


def scenario_help_missing(args):
    """Without ORV.HLP anywhere the locator looks, F1 says so and the editor
    goes on."""
    if args.data_dir and os.path.exists(os.path.join(args.data_dir, "ORV.HLP")):
        print("ORV.HLP is installed in %s; skipping" % args.data_dir)
        return SKIPPED
    with Editor(args.orv, args.fixture, orv_copy=True) as editor:
        open_area_config(editor)
        editor.keys("F1")
        rows = editor.wait_text("Could not open help file.")
        expect_cells(rows, [
            (8, 20, "\u2554" + "\u2550" * 15 + " Error " + "\u2550" * 16 + "\u2557"),
            (10, 23, "Could not open help file."),
        ] + button_cells((35, 13, 45, 15), "OK"), editor)
        editor.keys("Enter")
        editor.wait_gone("Could not open help file.")
        rows = editor.wait_for(lambda r: status(r) == DIALOG_STATUS.rstrip(), "the dialog again")
        expect_cells(rows, area_config_cells(), editor)


def scenario_status_line(args):
    """The status line follows the help context: Alt-X on the desktop, F10
    and F1 in the configuration dialog, no key in the About box. A key the
    line does not offer does nothing, but F10 on the desktop opens the
    menu."""
    with Editor(args.orv, args.fixture) as editor:
        rows = editor.wait_text(ABOUT_TITLE)
        editor.wait_for(lambda r: status(r) == BOX_STATUS.rstrip(), "About box status")
        editor.keys("F10")  # the About box's line has no F10
        expect_cells(editor.settle(), about_cells(), editor)
        editor.keys("Enter")
        editor.wait_text(AREA_TITLE)
        rows = editor.wait_for(lambda r: status(r) == DIALOG_STATUS.rstrip(), "dialog status")
        editor.keys("M-x")  # no Alt-X in the dialog's line, and no hot key X
        expect_cells(editor.settle(), area_config_cells(), editor)
        # A click on the line's "F10 Ok" closes the dialog as F10 does.
        editor.click(24, 3)
        editor.wait_gone(AREA_TITLE)
        rows = editor.wait_for(lambda r: status(r) == DESKTOP_STATUS.rstrip(), "desktop status")
        editor.keys("F10")  # the menu, though the desktop's line has no F10
        editor.wait_text("Config  Alt-C")
        editor.keys("Escape")
        editor.wait_gone("Config  Alt-C")
        expect_cells(editor.settle(), desktop_cells(), editor)
        ask_to_leave(editor)  # the dialog was closed with OK
        editor.keys("M-n")
        expect(editor.wait_exit() == 0, "exit status")


def scenario_menu(args):
    """The Main menu with Config (Alt-C) and Exit (Alt-X): its items, its
    shortcuts from the desktop and from the open menu."""
    with Editor(args.orv, args.fixture) as editor:
        open_area_config(editor)
        to_desktop(editor)
        editor.keys("M-m")
        rows = editor.wait_text("Config  Alt-C")
        expect_cells(rows, [(2, 2, "Config  Alt-C"), (3, 2, "Exit    Alt-X")], editor)
        expect(status(rows) == DESKTOP_STATUS.rstrip(), "the menu's status line", editor)
        editor.keys("Enter")  # Config
        rows = editor.wait_text(AREA_TITLE)
        rows = editor.wait_for(lambda r: status(r) == DIALOG_STATUS.rstrip(), "dialog status")
        expect_cells(rows, area_config_cells(), editor)
        to_desktop(editor)
        editor.keys("M-c")
        editor.wait_text(AREA_TITLE)
        to_desktop(editor)
        editor.keys("M-m")
        editor.wait_text("Config  Alt-C")
        editor.keys("M-c")  # the shortcut works in the open menu, which closes
        editor.wait_text(AREA_TITLE)
        editor.wait_gone("Config  Alt-C")
        to_desktop(editor)
        editor.keys("M-m")
        editor.wait_text("Exit    Alt-X")
        editor.keys("Down", "Enter")  # Exit: nothing changed, so no question
        expect(editor.wait_exit() == 0, "exit status")


def scenario_mouse(args):
    """The left button presses and checks; any other button is ignored."""
    with Editor(args.orv, args.fixture) as editor:
        editor.wait_text(ABOUT_TITLE)
        editor.click(15, 38, "right")  # on the About box's OK
        expect_cells(editor.settle(), about_cells(), editor)
        editor.click(15, 38)
        editor.wait_text(AREA_TITLE)
        editor.wait_for(lambda r: status(r) == DIALOG_STATUS.rstrip(), "dialog status")
        editor.click(3, 10, "right")  # on "Delete NE_AUTO.IFE"
        editor.click(7, 10, "middle")  # on "Update Proboard-Config"
        expect_cells(editor.settle(), area_config_cells(), editor)
        editor.click(3, 10)
        editor.click(7, 10)
        editor.wait_text("[X] Update Proboard-Config", row=7, col=4)
        editor.wait_text("[ ] Delete NE_AUTO.IFE", row=3, col=4)
        to_desktop(editor)  # Esc: the changes are gone
        editor.click(0, 2, "right")  # on the menu bar's "Main"
        expect_cells(editor.settle(), desktop_cells(), editor)
        editor.click(0, 2)
        editor.wait_text("Config  Alt-C")
        editor.click(2, 4)
        rows = editor.wait_text(AREA_TITLE)
        editor.wait_for(lambda r: status(r) == DIALOG_STATUS.rstrip(), "dialog status")
        expect_cells(editor.screen(), area_config_cells(), editor)


def scenario_monochrome(args):
    """On a vt100 (no colours) the editor draws the same cells and works
    with the keys such a terminal sends."""
    with Editor(args.orv, args.fixture, term="vt100") as editor:
        open_area_config(editor)
        colours = colours_used(editor.screen(escapes=True))
        expect(not colours, "no colours on a monochrome screen: %r" % sorted(colours), editor)
        editor.keys("M-d")
        editor.wait_text("[ ] Delete NE_AUTO.IFE", row=3, col=4)
        editor.keys("F10")
        editor.wait_gone(AREA_TITLE)
        rows = editor.wait_for(lambda r: status(r) == DESKTOP_STATUS.rstrip(), "desktop status")
        expect_cells(rows, desktop_cells(), editor)
        ask_to_leave(editor)
        editor.keys("M-n")
        expect(editor.wait_exit() == 0, "exit status")


def scenario_colour(args):
    """On a colour terminal the screen carries colours."""
    with Editor(args.orv, args.fixture, term="xterm-256color") as editor:
        open_area_config(editor)
        colours = colours_used(editor.screen(escapes=True))
        expect(len(colours) >= 4, "colours on a colour screen: %r" % sorted(colours), editor)


SBBS_TITLE = "\u2550 SuperBBS Parameter \u2550"
# The SuperBBS dialog's cells: the dialog (1,1)-(52,22) stands at screen
# column 1, row 2; lists and input lines show their text one cell in.
SBBS_X, SBBS_Y = 1, 2


def sbbs_cell(x, y):
    return SBBS_Y + y, SBBS_X + x + 1


def scenario_sbbs_params(args):
    """The SuperBBS values of a group and an echo: the flag filter, the √ of
    an echo edited and left, gone when edited back; what is saved."""
    with Editor(args.orv, args.fixture) as editor:
        open_area_config(editor)
        editor.keys("M-s")
        editor.wait_text(SBBS_TITLE)
        rows = editor.settle()
        expect_cells(rows, [
            (sbbs_cell(3, 2)[0], sbbs_cell(3, 2)[1], "\u25a0 PCFILES"),
            (sbbs_cell(3, 3)[0], sbbs_cell(3, 3)[1], "  AMIGA"),
            (sbbs_cell(3, 11)[0], sbbs_cell(3, 11)[1], "\u25a0 GLOBAL"),
            (sbbs_cell(3, 12)[0], sbbs_cell(3, 12)[1], "  ( ) PC_UTIL"),
            (sbbs_cell(3, 13)[0], sbbs_cell(3, 13)[1], "  ( ) PC_GAMES"),
            (sbbs_cell(29, 2)[0], sbbs_cell(29, 2)[1], "Security: 0     "),
            (sbbs_cell(29, 3)[0], sbbs_cell(29, 3)[1], "Min. Age: 0  "),
            (sbbs_cell(29, 4)[0], sbbs_cell(29, 4)[1], "Min. BPS: 300   "),
            (sbbs_cell(29, 6)[0], sbbs_cell(29, 6)[1], "Flags A: --------"),
            (sbbs_cell(29, 9)[0], sbbs_cell(29, 9)[1], "Flags D: --------"),
            (sbbs_cell(29, 11)[0], sbbs_cell(29, 11)[1] - 1, " [X] Template"),
            (sbbs_cell(29, 16)[0], sbbs_cell(29, 16)[1] - 1, " [X] New Scan"),
        ], editor)
        security = sbbs_cell(39, 2)
        flags_a = sbbs_cell(38, 6)
        min_age = sbbs_cell(39, 3)
        # The group's security and flags; only '-', 'X' and 'x' go in.
        editor.keys("M-s")
        retype(editor, "10", security[0], security[1], 5, 1)
        editor.keys("M-a")
        editor.wait_cursor(flags_a[0], flags_a[1] + 8)
        editor.keys(*(["BSpace"] * 8))
        editor.wait_text(" " * 8, row=flags_a[0], col=flags_a[1])
        editor.type("x1a-X")
        editor.wait_text("x-X     ", row=flags_a[0], col=flags_a[1])
        # PC_UTIL follows its group and shows its values; edited and left it
        # gets its √.
        hot_key(editor, "M-x", sbbs_cell(3, 11))
        editor.keys("Down")
        editor.wait_text("\u25a0 ( ) PC_UTIL", row=sbbs_cell(3, 12)[0], col=sbbs_cell(3, 12)[1])
        editor.wait_text("10   ", row=security[0], col=security[1])
        editor.wait_text("X-X-----", row=flags_a[0], col=flags_a[1])  # stored normalised
        editor.keys("M-s")
        retype(editor, "20", security[0], security[1], 5, 2)
        hot_key(editor, "M-x", sbbs_cell(3, 12))
        editor.keys("Up")
        editor.wait_text("  (\u221a) PC_UTIL", row=sbbs_cell(3, 12)[0], col=sbbs_cell(3, 12)[1])
        editor.wait_text("10   ", row=security[0], col=security[1])
        # Edited back to its group's values, it loses the mark.
        editor.keys("Down")
        editor.wait_text("20   ", row=security[0], col=security[1])
        editor.keys("M-s")
        retype(editor, "10", security[0], security[1], 5, 2)
        hot_key(editor, "M-x", sbbs_cell(3, 12))
        editor.keys("Down")
        editor.wait_text("  ( ) PC_UTIL", row=sbbs_cell(3, 12)[0], col=sbbs_cell(3, 12)[1])
        editor.wait_text("\u25a0 ( ) PC_GAMES", row=sbbs_cell(3, 13)[0], col=sbbs_cell(3, 13)[1])
        # The other group, and back: its values and the edited ones again.
        hot_key(editor, "M-n", sbbs_cell(3, 2))
        editor.keys("Down")
        editor.wait_text("\u25a0 AMIGA", row=sbbs_cell(3, 3)[0], col=sbbs_cell(3, 3)[1])
        editor.wait_text("  ( ) AMI_GAMES", row=sbbs_cell(3, 12)[0], col=sbbs_cell(3, 12)[1])
        editor.wait_text("0    ", row=security[0], col=security[1])
        editor.keys("Up")
        editor.wait_text("10   ", row=security[0], col=security[1])
        # PC_UTIL overrides with its own age; the dialog ends on it.
        hot_key(editor, "M-x", sbbs_cell(3, 11))
        editor.keys("Down")
        editor.wait_text("\u25a0 ( ) PC_UTIL", row=sbbs_cell(3, 12)[0], col=sbbs_cell(3, 12)[1])
        editor.keys("M-m")
        retype(editor, "5", min_age[0], min_age[1], 2, 1)
        editor.type("55")  # two characters at most
        editor.wait_text("55", row=min_age[0], col=min_age[1])
        editor.keys("M-w")  # Download off
        editor.wait_text("[ ] Download", row=sbbs_cell(29, 12)[0])
        files = save_and_leave(editor, SBBS_TITLE)
        groups = saved_groups(files)
        echoes = saved_echoes(files)
        pc = groups["PCFILES"]
        expect((pc["sbbsSecurity"], pc["sbbsFlagsA"], pc["sbbsMinAge"], pc["sbbsOptions"]) ==
               ("10", "X-X-----", "0", 63), "PCFILES: %r" % pc)
        expect(groups["AMIGA"]["sbbsSecurity"] == "0", "AMIGA unchanged")
        util = echoes["PC_UTIL"]
        expect((util["sbbsSecurity"], util["sbbsMinAge"], util["sbbsFlagsA"], util["sbbsOptions"],
                util["override"]) == ("10", "55", "X-X-----", 63 & ~2,
                                      {"sbbs": 1, "pb": 0, "pop": 0, "zep": 0}),
               "PC_UTIL: %r" % util)
        expect(echoes["PC_GAMES"]["override"]["sbbs"] == 0, "PC_GAMES follows its group")


PB_TITLE = "\u2550 Proboard Parameter \u2550"
RANGE_MESSAGE = "Value not in the range 0 to 65535"


def pb_cell(x, y):
    # The dialog (1,1)-(53,22) stands at screen column 1, row 2.
    return 2 + y, 1 + x + 1


def scenario_pb_params(args):
    """The ProBoard values of a group and an echo: an access level of 70000
    refused when the line is left and on OK, but taken on Esc; the access
    flags normalised; what is saved."""
    with Editor(args.orv, args.fixture) as editor:
        open_area_config(editor)
        editor.keys("M-p")
        editor.wait_text(PB_TITLE)
        rows = editor.settle()
        level, flags, max_kb = pb_cell(17, 11), pb_cell(17, 12), pb_cell(42, 15)
        expect_cells(rows, [
            (pb_cell(3, 2)[0], pb_cell(3, 2)[1], "\u25a0 PCFILES"),
            (pb_cell(27, 2)[0], pb_cell(27, 2)[1], "\u25a0 GLOBAL"),
            (pb_cell(27, 3)[0], pb_cell(27, 3)[1], "  ( ) PC_UTIL"),
            (pb_cell(3, 11)[0], pb_cell(3, 11)[1], "Access Level: 0     "),
            (pb_cell(3, 12)[0], pb_cell(3, 12)[1], "Access Flags:" + " " * 20),
            (pb_cell(3, 14)[0], pb_cell(3, 14)[1] - 1, " [ ] CD-ROM Area"),
            (pb_cell(3, 15)[0], pb_cell(3, 15)[1] - 1, " [X] In TOPFILES"),
            (pb_cell(3, 16)[0], pb_cell(3, 16)[1] - 1, " [ ] Free Area"),
            (pb_cell(31, 14)[0], pb_cell(31, 14)[1], "Max Files: 0     "),
            (pb_cell(31, 15)[0], pb_cell(31, 15)[1], "Max KB:    0     "),
        ], editor)
        # 70000 is refused when the line is left: the focus stays.
        editor.keys("M-a")
        retype(editor, "70000", level[0], level[1], 5, 1)
        editor.keys("Tab")
        editor.wait_text(RANGE_MESSAGE)
        editor.keys("Enter")
        editor.wait_gone(RANGE_MESSAGE)
        editor.wait_cursor(level[0], level[1] + 5)
        retype(editor, "+100", level[0], level[1], 5, 5)
        editor.keys("Tab")
        editor.wait_cursor(flags[0], flags[1])
        editor.type("zb3-aB1")  # the dash cannot be typed
        editor.wait_text("zb3aB1 ", row=flags[0], col=flags[1])
        # PC_UTIL shows its group's values, the flags normalised.
        hot_key(editor, "M-x", pb_cell(27, 2))
        editor.keys("Down")
        editor.wait_text("ABZ13 ", row=flags[0], col=flags[1])
        editor.wait_text("+100 ", row=level[0], col=level[1])
        editor.keys("M-m")
        retype(editor, "512", max_kb[0], max_kb[1], 5, 1)
        # OK refuses 70000 too; Esc takes it as typed.
        editor.keys("M-a")
        retype(editor, "70000", level[0], level[1], 5, 4)
        editor.keys("F10")
        editor.wait_text(RANGE_MESSAGE)
        editor.keys("Enter")
        editor.wait_gone(RANGE_MESSAGE)
        editor.wait_text(PB_TITLE)
        editor.keys("Escape")
        editor.wait_gone(PB_TITLE)
        editor.keys("F10")
        editor.wait_gone(AREA_TITLE)
        ask_to_leave(editor)
        editor.keys("M-y")
        expect(editor.wait_exit() == 0, "exit status")
        files = editor.nemt_files()
        pc = saved_groups(files)["PCFILES"]
        expect((pc["pbAccessLevel"], pc["pbAccessFlags"], pc["pbMaxKb"]) == ("+100", "ABZ13", "0"),
               "PCFILES: %r" % pc)
        util = saved_echoes(files)["PC_UTIL"]
        expect((util["pbAccessLevel"], util["pbAccessFlags"], util["pbMaxKb"], util["override"])
               == ("70000", "ABZ13", "512", {"sbbs": 0, "pb": 1, "pop": 0, "zep": 0}),
               "PC_UTIL: %r" % util)


ZEP_TITLE = "\u2550 ZEP Parameter \u2550"


def zep_cell(x, y):
    # The dialog (0,0)-(80,23) fills the desktop: screen column 0, row 1.
    return 1 + y, x + 1


def scenario_zep_params(args):
    """The ZEP values of a group and an echo: switches, sort mode, an
    announce and a SLIST line toggled with Space; the echo shows its group's
    lines, and its own once changed; what is saved."""
    with Editor(args.orv, args.fixture) as editor:
        open_area_config(editor)
        editor.keys("M-z")
        editor.wait_text(ZEP_TITLE)
        rows = editor.settle()
        expect_cells(rows, [
            (zep_cell(2, 2)[0], zep_cell(2, 2)[1], "\u25a0 PCFILES"),
            (zep_cell(2, 10)[0], zep_cell(2, 10)[1], "\u25a0 GLOBAL"),
            (zep_cell(26, 3)[0], zep_cell(26, 3)[1] - 1, " [X] Process Area"),
            (zep_cell(26, 6)[0], zep_cell(26, 6)[1] - 1, " [ ] No Text-Deletion"),
            (zep_cell(26, 11)[0], zep_cell(26, 11)[1] - 1, " (\u2022) Sorting for Name"),
            (zep_cell(40, 17)[0], zep_cell(40, 17)[1] - 1, " (\u2022) Default"),
            (zep_cell(56, 3)[0], zep_cell(56, 3)[1], "   1  "),
            (zep_cell(56, 8)[0], zep_cell(56, 8)[1], "   6  "),
        ], editor)
        announce5 = zep_cell(56, 7)
        slist1 = zep_cell(56, 10)
        editor.keys("M-t")  # No Text-Deletion on
        editor.wait_text("[X] No Text-Deletion", row=zep_cell(26, 6)[0])
        editor.keys("M-g")
        editor.settle()
        editor.keys("Down")
        editor.wait_text("(\u2022) Sorting for Date (+)", row=zep_cell(26, 12)[0])
        hot_key(editor, "M-c", zep_cell(56, 3))
        editor.keys("Down", "Down", "Down", "Down")
        editor.wait_cursor(*announce5)
        editor.keys("Space")
        editor.wait_text("\u25a0  5  ", row=announce5[0], col=announce5[1])
        hot_key(editor, "M-s", slist1)
        editor.keys("Space")
        editor.wait_text("\u25a0 ", row=slist1[0], col=slist1[1])
        # PC_UTIL shows its group's lines; a line toggled there makes it an
        # override.
        hot_key(editor, "M-x", zep_cell(2, 10))
        editor.keys("Down")
        editor.wait_text("\u25a0 ( ) PC_UTIL", row=zep_cell(2, 11)[0], col=zep_cell(2, 11)[1])
        editor.keys("Up")
        editor.wait_text("\u25a0 GLOBAL", row=zep_cell(2, 10)[0], col=zep_cell(2, 10)[1])
        editor.keys("Down")
        editor.wait_text("\u25a0 ( ) PC_UTIL", row=zep_cell(2, 11)[0], col=zep_cell(2, 11)[1])
        editor.wait_text("\u25a0  5  ", row=announce5[0], col=announce5[1])
        hot_key(editor, "M-c", announce5)  # the announce list kept its line
        editor.keys("Enter")  # off, and on to line 6
        editor.wait_text("   5  ", row=announce5[0], col=announce5[1])
        editor.wait_cursor(announce5[0] + 1, announce5[1])
        hot_key(editor, "M-x", zep_cell(2, 11))
        editor.keys("Down")
        editor.wait_text("  (\u221a) PC_UTIL", row=zep_cell(2, 11)[0], col=zep_cell(2, 11)[1])
        # PC_GAMES follows the group: its lines are the group's again.
        editor.wait_text("\u25a0  5  ", row=announce5[0], col=announce5[1])
        files = save_and_leave(editor, ZEP_TITLE)
        groups = saved_groups(files)
        echoes = saved_echoes(files)
        pc = groups["PCFILES"]
        expect((pc["zepSwitches"], pc["zepSorting"], pc["zepHeader"], pc["zepAnnounce"],
                pc["zepSlist"]) == (1 | 2 | 4 | 8 | 16, 2, 10, 1 << 4, b"\x01" + b"\x00" * 8),
               "PCFILES: %r" % pc)
        util = echoes["PC_UTIL"]
        expect((util["zepSwitches"], util["zepAnnounce"], util["zepSlist"][0],
                util["override"]["zep"]) == (31, 0, 1, 1), "PC_UTIL: %r" % util)
        expect(echoes["PC_GAMES"]["override"]["zep"] == 0, "PC_GAMES follows its group")


POP_TITLE = "\u2550 Portal-OK-File Parameter \u2550"
MAGICS_TITLE = "\u2550 Portal-Magics \u2550"
INSERT_TITLE = "\u2550 Insert Magic \u2550"


POP_X, MAGICS_X = 1, 21


def pop_cell(x, y):
    # The dialog (1,1)-(59,21) stands at screen column 1, row 2.
    return 2 + y, POP_X + x + 1


def magic_cell(x, y):
    # The magics dialog (21,1)-(79,21) beside it, at screen column 21.
    return 2 + y, MAGICS_X + x + 1


def open_portal(editor):
    # "Po~r~tal Parameter" shares its hot key with "Same Di~r~ectory", which
    # comes first: a click opens it.
    editor.click(19, 60)
    editor.wait_text(POP_TITLE)
    return editor.settle()


def insert_magic(editor, name):
    editor.keys("M-i")
    editor.wait_text(INSERT_TITLE)
    editor.settle()
    editor.type(name)
    editor.wait_text(name)
    editor.keys("Enter")
    editor.wait_gone(INSERT_TITLE)


def scenario_pop_params(args):
    """The Portal values of a group and an echo, the POP path typed in lower
    case with a trailing backslash and its missing directory created after
    Yes; magics inserted, edited and deleted; what is saved."""
    with Editor(args.orv, args.fixture, drive_c=True) as editor:
        open_area_config(editor)
        rows = open_portal(editor)
        level, keys, path = pop_cell(40, 10), pop_cell(40, 12), pop_cell(33, 15)
        expect_cells(rows, [
            (pop_cell(2, 2)[0], pop_cell(2, 2)[1], "\u25a0 PCFILES"),
            (pop_cell(2, 11)[0], pop_cell(2, 11)[1], "\u25a0 GLOBAL"),
            (pop_cell(24, 6)[0], pop_cell(24, 6)[1] - 1, " (\u2022) All"),
            (pop_cell(40, 6)[0], pop_cell(40, 6)[1] - 1, " (\u2022) If access"),
            (level[0], level[1], "0   "),
            (keys[0], keys[1], "00000000 "),
            (pop_cell(22, 15)[0], pop_cell(22, 15)[1], "POP-Path:"),
        ], editor)
        # The group's keys: only '0' and '1' go in, padded when stored.
        editor.keys("M-e")
        editor.wait_cursor(keys[0], keys[1] + 8)
        editor.keys(*(["BSpace"] * 8))
        editor.wait_text(" " * 8, row=keys[0], col=keys[1])
        editor.type("1a1")
        editor.wait_text("11      ", row=keys[0], col=keys[1])
        # PC_UTIL: another Free Area, and its √ once left.
        hot_key(editor, "M-x", pop_cell(2, 11))
        editor.keys("Down")
        editor.wait_text("11000000", row=keys[0], col=keys[1])
        editor.keys("M-f")
        editor.settle()
        editor.keys("Down")
        editor.wait_text("(\u2022) Totally", row=pop_cell(40, 7)[0])
        hot_key(editor, "M-x", pop_cell(2, 12))
        editor.keys("Up")
        editor.wait_text("  (\u221a) PC_UTIL", row=pop_cell(2, 12)[0], col=pop_cell(2, 12)[1])
        # The POP path: missing, created after Yes, accepted the next time.
        hot_key(editor, "M-a", path)
        editor.type_at("c:\\pop\\", path[0], path[1], 22)
        editor.keys("Tab")
        # The question, centred and broken at blanks in its box.
        rows = editor.wait_text('Path "C:\\POP" not exist! Do you')
        editor.wait_text("want VUVUZUDA to create it?")
        editor.keys("M-y")
        editor.wait_gone("not exist!")
        editor.wait_cursor(path[0], path[1] + 7)
        expect(os.path.isdir(os.path.join(editor.drive_c, "POP")), "C:\\POP created", editor)
        editor.keys("Tab")  # accepted now: no question, and the Magics open at once
        rows = editor.settle()
        expect(not any("not exist!" in r for r in rows), "the path is accepted", editor)
        # The magics: none at first, and no value control takes the focus.
        editor.keys("M-m")
        editor.wait_text(MAGICS_TITLE)
        editor.settle()
        editor.keys("M-l")
        editor.keys("M-h")
        rows = editor.settle()
        row, col = editor.cursor()
        in_box = (magic_cell(0, 2)[0] <= row <= magic_cell(0, 14)[0] and
                  magic_cell(23, 0)[1] <= col < magic_cell(56, 0)[1])
        expect(not in_box, "the focus stays in the list", editor)
        insert_magic(editor, "abc")
        editor.wait_text("\u25a0 ABC", row=magic_cell(2, 2)[0], col=magic_cell(2, 2)[1])
        mlevel, mpath = magic_cell(40, 7), magic_cell(24, 13)
        hot_key(editor, "M-l", (mlevel[0], mlevel[1] + 1))
        retype(editor, "5", mlevel[0], mlevel[1], 3, 1)
        hot_key(editor, "M-h", mpath)
        editor.type_at("c:\\pop\\magic.txt", mpath[0], mpath[1], 30)
        insert_magic(editor, "def")
        editor.wait_text("\u25a0 DEF", row=magic_cell(2, 3)[0], col=magic_cell(2, 3)[1])
        editor.wait_text("  ABC", row=magic_cell(2, 2)[0], col=magic_cell(2, 2)[1])
        editor.wait_text("0  ", row=mlevel[0], col=mlevel[1])
        editor.wait_text(" " * 20, row=mpath[0], col=mpath[1])
        # Back to ABC: its edited values.
        hot_key(editor, "M-m", magic_cell(2, 3))
        editor.keys("Up")
        editor.wait_text("5  ", row=mlevel[0], col=mlevel[1])
        editor.wait_text("C:\\POP\\MAGIC.TXT ", row=mpath[0], col=mpath[1])
        editor.keys("Down")
        editor.wait_text("\u25a0 DEF", row=magic_cell(2, 3)[0], col=magic_cell(2, 3)[1])
        editor.keys("M-d")
        editor.wait_text('Delete Magic "DEF"?')
        editor.keys("M-y")
        editor.wait_gone('Delete Magic')
        editor.wait_gone("DEF")
        editor.wait_text("\u25a0 ABC", row=magic_cell(2, 2)[0], col=magic_cell(2, 2)[1])
        editor.wait_text("5  ", row=mlevel[0], col=mlevel[1])
        editor.keys("F10")
        editor.wait_gone(MAGICS_TITLE)
        files = save_and_leave(editor, POP_TITLE)
        expect(main_settings(files["ORV.CFF"])["portalPath"] == "C:\\POP", "the POP path")
        pc = saved_groups(files)["PCFILES"]
        expect((pc["popKeys"], pc["popFreeArea"]) == ("11000000", 0), "PCFILES: %r" % pc)
        util = saved_echoes(files)["PC_UTIL"]
        expect((util["popKeys"], util["popFreeArea"], util["override"]["pop"]) ==
               ("11000000", 1, 1), "PC_UTIL: %r" % util)
        magics = saved_magics(files)
        expect(magics == [{"name": "ABC", "path": "C:\\POP\\MAGIC.TXT", "nodeStatus": 0,
                           "freeArea": 0, "level": "5", "password": "", "keys": "00000000",
                           "taskNumber": "0"}], "magics: %r" % magics)


# -- focus, type-ahead, signals and the terminal -----------------------------

POP_LEVEL = pop_cell(40, 10)
MAGIC_LEVEL = magic_cell(40, 7)


def back_in_portal(editor, level):
    """The Portal-OK-File dialog is in front and takes the keys again: Alt-L
    reaches its Level line, the new level typed there is what F10 keeps,
    and the Area Configuration dialog comes back after it."""
    rows = editor.wait_gone(MAGICS_TITLE)
    expect(any(POP_TITLE in r for r in rows), "the Portal dialog in front", editor)
    hot_key(editor, "M-l", (POP_LEVEL[0], POP_LEVEL[1] + 1))
    retype(editor, level, POP_LEVEL[0], POP_LEVEL[1], 3, 1)
    editor.keys("F10")
    rows = editor.wait_gone(POP_TITLE)
    expect(any(AREA_TITLE in r for r in rows), "the Area Configuration dialog after it", editor)


def leave_saving(editor):
    editor.keys("F10")
    editor.wait_gone(AREA_TITLE)
    ask_to_leave(editor)
    editor.keys("M-y")
    expect(editor.wait_exit() == 0, "exit status")
    return editor.nemt_files()


def in_magics_insert_cancelled(editor):
    editor.keys("M-i")
    editor.wait_text(INSERT_TITLE)
    editor.settle()
    editor.keys("Escape")
    editor.wait_gone(INSERT_TITLE)


def in_magics_delete_refused(editor):
    editor.keys("M-d")
    editor.wait_text('Delete Magic "ABC"?')
    editor.keys("M-n")
    editor.wait_gone("Delete Magic")


def clear_path(editor, key, path, text):
    """Empties a path line again, so that OK later asks nothing."""
    hot_key(editor, key, (path[0], path[1] + len(text)))
    editor.keys(*(["BSpace"] * len(text)))
    editor.wait_text(" " * len(text), row=path[0], col=path[1])


def in_magics_path_question(editor):
    path = magic_cell(24, 13)
    hot_key(editor, "M-h", path)
    editor.type_at("c:\\new\\magic.txt", path[0], path[1], 30)
    editor.keys("Tab")
    editor.wait_text("not exist!")
    editor.keys("M-n")  # No: the path is kept as typed, nothing created
    editor.wait_gone("not exist!")
    clear_path(editor, "M-h", path, "c:\\new\\magic.txt")


def in_magics_error_box(editor):
    # A file stands where the directory would have to be made.
    with open(os.path.join(editor.drive_c, "BLOCK"), "w"):
        pass
    path = magic_cell(24, 13)
    hot_key(editor, "M-h", path)
    editor.type_at("c:\\block\\sub\\m.txt", path[0], path[1], 30)
    editor.keys("Tab")
    editor.wait_text("not exist!")
    editor.keys("M-y")
    editor.wait_text('Could not create path "C:\\BLOCK" !')
    editor.keys("Enter")
    editor.wait_gone("Could not create path")
    editor.wait_text(MAGICS_TITLE)
    # The refused line keeps the focus.
    editor.wait_cursor(path[0], path[1] + len("c:\\block\\sub\\m.txt"))
    clear_path(editor, "M-h", path, "c:\\block\\sub\\m.txt")


def in_magics_help(editor):
    editor.keys("F1")
    editor.wait_text("\u2550 Help \u2550")
    editor.settle()
    editor.keys("Escape")
    editor.wait_gone("\u2550 Help \u2550")


def before_magics_pop_path_question(editor):
    path = pop_cell(33, 15)
    hot_key(editor, "M-a", path)
    editor.type_at("c:\\nowhere", path[0], path[1], 22)
    editor.keys("Tab")
    editor.wait_text("not exist!")
    editor.keys("M-n")
    editor.wait_gone("not exist!")
    clear_path(editor, "M-a", path, "c:\\nowhere")


# Each case: what happens in the Portal dialog before Alt-M, and what in the
# Portal-Magics dialog before its focus moves once and Alt-K closes it.
HAND_BACK_CASES = {
    "insert_cancelled": (None, in_magics_insert_cancelled),
    "delete_refused": (None, in_magics_delete_refused),
    "magic_path_question": (None, in_magics_path_question),
    "error_box": (None, in_magics_error_box),
    "help": (None, in_magics_help),
    "pop_path_question": (before_magics_pop_path_question, in_magics_insert_cancelled),
}


def scenario_hand_back(args):
    """When a dialog ends, the one that ran it is active again with its
    control, whatever boxes opened and closed in between: after Insert
    Magic, the Delete Magic question, the path questions of both path lines,
    the error box and help, Alt-K in Portal-Magics hands the keys back to
    the Portal-OK-File dialog, whose F10 then ends it with its values."""
    for name, (before, inside) in HAND_BACK_CASES.items():
        if os.environ.get("ONLY") and name != os.environ["ONLY"]:
            continue
        print("case %s" % name)
        with Editor(args.orv, args.fixture, drive_c=True) as editor:
            open_area_config(editor)
            open_portal(editor)
            if before:
                before(editor)
            editor.keys("M-m")
            editor.wait_text(MAGICS_TITLE)
            editor.settle()
            insert_magic(editor, "abc")
            editor.wait_text("\u25a0 ABC", row=magic_cell(2, 2)[0], col=magic_cell(2, 2)[1])
            inside(editor)
            hot_key(editor, "M-l", (MAGIC_LEVEL[0], MAGIC_LEVEL[1] + 1))
            editor.keys("M-k")
            back_in_portal(editor, "4")
            files = leave_saving(editor)
            level = saved_groups(files)["PCFILES"]["popLevel"]
            expect(level == "4", "%s: PCFILES level %r" % (name, level))
            magics = saved_magics(files)
            expect([m["name"] for m in magics] == ["ABC"], "%s: magics %r" % (name, magics))


def scenario_type_ahead(args):
    """Keys typed 30 ms apart, or all at once, each reach the control
    focused when they are handled: "Alt-L End BSpace 7" edits the Level that Alt-L focused, not the
    group list; "Alt-M Down Alt-L BSpace 9 Alt-K" edits the second magic and
    comes back to the Portal dialog. Repeated, each round ends in the right
    dialog, and the values are saved."""
    with Editor(args.orv, args.fixture) as editor:
        open_area_config(editor)
        open_portal(editor)
        editor.keys("M-m")
        editor.wait_text(MAGICS_TITLE)
        editor.settle()
        insert_magic(editor, "abc")
        insert_magic(editor, "def")
        editor.wait_text("\u25a0 DEF", row=magic_cell(2, 3)[0], col=magic_cell(2, 3)[1])
        editor.keys("M-k")
        editor.wait_gone(MAGICS_TITLE)
        editor.settle()
        password = pop_cell(40, 11)
        # 30 ms apart, and in a burst as a loaded machine reads them.
        rounds = (("7", "9", "Down", 0.03), ("3", "8", "Up", 0.0), ("5", "6", "Down", 0.03))
        for level, magic_level, line, gap in rounds:
            editor.type_ahead("M-l", [editor_driver.XTERM_END], "BSpace", [level],
                              "M-p", [level * 2], gap=gap)
            editor.wait_text(level + "  ", row=POP_LEVEL[0], col=POP_LEVEL[1])
            editor.wait_text(level * 2 + " ", row=password[0], col=password[1])
            editor.type_ahead("M-m", line, "M-l", "BSpace", [magic_level], "M-k", gap=gap)
            rows = editor.wait_gone(MAGICS_TITLE)
            rows = editor.settle()
            expect(any(POP_TITLE in r for r in rows), "the Portal dialog in front", editor)
            # The Portal dialog takes the next keys: its password line.
            editor.type_ahead("M-p", "BSpace", "BSpace", gap=gap)
            editor.wait_text("   ", row=password[0], col=password[1])
        files = save_and_leave(editor, POP_TITLE)
        pc = saved_groups(files)["PCFILES"]
        expect((pc["popLevel"], pc["popPassword"]) == ("5", ""), "PCFILES: %r" % pc)
        magics = {m["name"]: m["level"] for m in saved_magics(files)}
        # Down to DEF: 9; Up to ABC: 8; Down to DEF again: 6.
        expect(magics == {"ABC": "8", "DEF": "6"}, "magics: %r" % magics)


def terminal_restored(editor):
    modes = editor.terminal_modes()
    expect("icanon" in modes and "echo" in modes, "the tty in its cooked mode: %r" % modes, editor)
    expect(editor.pane("#{alternate_on} #{cursor_flag} #{mouse_any_flag}") == "0 1 0",
           "the normal screen with a visible cursor and no mouse reports", editor)


def scenario_signals(args):
    """SIGTERM and SIGHUP end the editor, even with dialogs open inside each
    other: the terminal restored, status 128 plus the signal's number,
    nothing saved."""
    for number, name in ((15, "SIGTERM"), (1, "SIGHUP")):
        with Editor(args.orv, args.fixture, with_settings=True) as editor:
            before = editor.nemt_files()
            open_area_config(editor, delete=False, targets=1 | 4, mode=1, directory="C:\\FILES")
            editor.keys("M-d")
            editor.wait_text("[X] Delete NE_AUTO.IFE", row=3, col=4)
            open_portal(editor)
            editor.keys("M-m")
            editor.wait_text(MAGICS_TITLE)
            editor.settle()
            os.kill(editor.orv_pid(), number)
            status_seen = editor.wait_exit()
            expect(status_seen == 128 + number, "%s: exit status %d" % (name, status_seen), editor)
            rows = editor.screen()
            expect(not any("Program stopped" in r or "terminate" in r for r in rows),
                   "%s: no abort" % name, editor)
            terminal_restored(editor)
            expect(editor.nemt_files() == before, "%s: no file written" % name)


def scenario_small_terminal(args):
    """A terminal of 60 by 20: at start one line on standard error and
    status 1, the screen untouched; made smaller while the editor runs, a
    centred notice that takes the keys, and the dialog whole again once the
    terminal is back to 80 by 25."""
    with Editor(args.orv, args.fixture, columns=60, rows=20, stderr_file=True) as editor:
        expect(editor.wait_exit() == 1, "exit status")
        lines = editor.stderr_text().splitlines()
        expect(len(lines) == 1 and "80 by 25" in lines[0] and "60 by 20" in lines[0],
               "one line on standard error: %r" % lines)
        expect(not any("Area Configuration" in r for r in editor.screen()), "no dialog", editor)
        terminal_restored(editor)
    with Editor(args.orv, args.fixture) as editor:
        open_area_config(editor)
        editor.resize(60, 20)
        rows = editor.wait_text("This one has 60 by 20.")
        notice = [(r, row.strip()) for r, row in enumerate(rows) if row.strip()]
        expect(("The editor needs a screen of 80 by 25." in [t for _, t in notice]),
               "the notice", editor)
        expect(not any("Area Configuration" in r or "OK" in r or "Main" in r for r in rows),
               "no dialog and no menu bar", editor)
        for r, text in notice:
            if "by" in text:
                left = rows[r].index(text)
                expect(abs(left - (60 - len(text) - left)) <= 1, "centred: %r" % text, editor)
        editor.keys("M-d")  # dropped: nothing can be seen to change
        editor.settle()
        editor.resize(80, 25)
        editor.wait_gone("This one has")
        rows = editor.wait_text(AREA_TITLE, row=1, col=30)
        expect_cells(editor.settle(), area_config_cells(), editor)
        editor.keys("M-d")  # the dialog has the keys again
        editor.wait_text("[ ] Delete NE_AUTO.IFE", row=3, col=4)
        editor.resize(100, 30)  # larger: the dialog centred, no notice
        editor.wait_text(AREA_TITLE, row=3, col=40)
        expect(not any("This one has" in r for r in editor.screen()), "no notice", editor)


def scenario_no_terminal(args):
    """Standard input that is no terminal: one line on standard error,
    status 1, and nothing of the editor on standard output."""
    editor = Editor(args.orv, args.fixture)
    try:
        env = {"LC_ALL": "C.UTF-8", "TERM": "xterm-256color", "NEMT": editor.nemt,
               "ZEP": editor.zep, "HOME": editor.root, "PATH": "/usr/bin:/bin"}
        result = subprocess.run([editor.orv, "/C"], cwd=editor.cwd, env=env,
                                stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, timeout=editor_driver.TIMEOUT)
        lines = result.stderr.decode("utf-8", "replace").splitlines()
        expect(result.returncode == 1, "exit status %d" % result.returncode)
        expect(len(lines) == 1 and "standard input" in lines[0] and "terminal" in lines[0],
               "one line on standard error: %r" % lines)
        expect(b"\x1b" not in result.stdout, "no terminal codes: %r" % result.stdout)
    finally:
        editor.close()


HELP_TITLE = "\u2550 Help \u2550"


def help_shows(editor, title):
    """F1 opens help at the page titled `title`; Esc closes it again."""
    editor.keys("F1")
    editor.wait_text(HELP_TITLE)
    editor.wait_text(" " + title + " ", row=5, col=16)
    editor.keys("Escape")
    editor.wait_gone(HELP_TITLE)


def scenario_help_pages(args):
    """F1 in each dialog opens the help page of that dialog; the pages link
    to each other and to a first page, and the dialog is in front again
    after help closes."""
    with Editor(args.orv, args.fixture) as editor:
        open_area_config(editor)
        editor.keys("F1")
        editor.wait_text(" Area Configuration ", row=5, col=16)
        # Tab chooses the first link, Enter follows it, Backspace goes back.
        editor.keys("Tab")
        rows = editor.wait_text("\u25ba ZEP Parameter")
        editor.keys("Enter")
        editor.wait_text(" ZEP Parameter ", row=5, col=16)
        editor.keys("BSpace")
        editor.wait_text(" Area Configuration ", row=5, col=16)
        # Shift-Tab from the first link wraps to the last: the first page.
        editor.keys("BTab")
        editor.wait_text("\u25ba Contents")
        editor.keys("Enter")
        rows = editor.wait_text(" The configuration editor ", row=5, col=16)
        editor.keys("Escape")
        editor.wait_gone(HELP_TITLE)
        for key, title, dialog_title in (("M-z", "ZEP Parameter", ZEP_TITLE),
                                         ("M-s", "SuperBBS Parameter", SBBS_TITLE),
                                         ("M-p", "Proboard Parameter", PB_TITLE)):
            editor.keys(key)
            editor.wait_text(dialog_title)
            editor.settle()
            help_shows(editor, title)
            editor.keys("F10")  # the dialog has the keys again
            editor.wait_gone(dialog_title)
        open_portal(editor)
        help_shows(editor, "Portal-OK-File Parameter")
        editor.keys("M-m")
        editor.wait_text(MAGICS_TITLE)
        editor.settle()
        help_shows(editor, "Portal-Magics")
        editor.keys("M-i")
        editor.wait_text(INSERT_TITLE)
        editor.settle()
        help_shows(editor, "Insert Magic")
        editor.keys("Escape")
        editor.wait_gone(INSERT_TITLE)
        editor.keys("M-k")
        editor.wait_gone(MAGICS_TITLE)
        editor.keys("F10")
        editor.wait_gone(POP_TITLE)
        help_shows(editor, "Area Configuration")


HELP_SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "ui", "ORV.HLP")
# What the help window draws itself: its frame, its scroll bar, the mark of
# the chosen link.
HELP_WINDOW_CHARACTERS = set(" \u2554\u2557\u255a\u255d\u2550\u2551\u25b2\u25bc\u2592\u2588\u25ba")


def help_page_characters(editor):
    """Every character the help window shows of its page, from its first
    line to its last (scrolled with PgDn until the text stops moving)."""
    seen = set()
    last = None
    while True:
        rows = editor.settle(quiet=0.3)
        top = next(r for r, row in enumerate(rows) if HELP_TITLE in row)
        left = rows[top].index("\u2554")
        for row in rows[top + 1:top + 17]:
            seen.update(row[left + 1:left + 49])
        if rows == last:
            return seen
        last = rows
        editor.keys("PgDn")


def scenario_help_characters(args):
    """Help shows the characters ORV.HLP holds, the list marks \u25a0 and
    \u221a among them, and nothing else: no character converted twice."""
    with open(HELP_SOURCE, encoding="utf-8") as f:
        allowed = set(f.read()) | HELP_WINDOW_CHARACTERS
    with Editor(args.orv, args.fixture) as editor:
        open_area_config(editor)
        shown = set()
        editor.keys("F1")
        editor.wait_text(" Area Configuration ", row=5, col=16)
        shown |= help_page_characters(editor)
        editor.keys("Escape")
        editor.wait_gone(HELP_TITLE)
        for key, title in (("M-z", ZEP_TITLE), ("M-s", SBBS_TITLE)):
            editor.keys(key)
            editor.wait_text(title)
            editor.settle()
            editor.keys("F1")
            editor.wait_text(HELP_TITLE)
            shown |= help_page_characters(editor)
            if key == "M-z":
                # The page of the lists and their marks, its first link.
                editor.keys("Tab")
                editor.wait_text("\u25ba Groups, echoes")
                editor.keys("Enter")
                editor.wait_text(" Groups, echoes, GLOBAL and the marks ")
                shown |= help_page_characters(editor)
            editor.keys("Escape")
            editor.wait_gone(HELP_TITLE)
            editor.keys("F10")
            editor.wait_gone(title)
        expect("\u25a0" in shown and "\u221a" in shown, "the marks shown: %r" % sorted(shown))
        expect(shown <= allowed, "characters ORV.HLP does not hold: %r" % sorted(shown - allowed))


def scenario_hot_keys_visible(args):
    """The hot key of a button and of a check box or radio item stands out
    from the letters beside it on 8 and 256 colours, also on the focused
    button and the focused item."""
    for term in ("xterm", "xterm-256color"):
        with Editor(args.orv, args.fixture, term=term) as editor:
            editor.wait_text(ABOUT_TITLE)
            editor.settle()
            about = editor_driver.styled_screen(editor.screen(escapes=True))[15]
            editor.keys("Enter")
            editor.wait_text(AREA_TITLE, row=1, col=30)
            editor.settle()
            rows = editor_driver.styled_screen(editor.screen(escapes=True))
            zep, ok, delete, same = rows[4], rows[19], rows[3], rows[13]
            # (what, cells, column of the hot key, of a letter beside it)
            cases = [
                ("Z of ZEP Parameter", zep, 60, 61),
                ("K of OK", ok, 14, 13),
                ("K of the focused OK", about, 39, 38),
                ("D of the focused Delete NE_AUTO.IFE", delete, 8, 9),
                ("r of Same Directory", same, 15, 14),
            ]
            for what, cells, hot, beside in cases:
                expect(cells[hot][0].upper() == what[0].upper() and cells[hot][1] != cells[beside][1],
                       "%s on %s: %r, beside it %r" % (what, term, cells[hot], cells[beside]),
                       editor)


def scenario_dialog_places(args):
    """The parameter dialogs, Portal-Magics and Insert Magic stand where
    their layouts put them on the desktop, not centred: Portal-Magics at
    (21,1) beside the Portal dialog at (1,1), whose group list stays in
    view."""
    with Editor(args.orv, args.fixture) as editor:
        open_area_config(editor)
        # (hot key, title, the dialog's rectangle on the desktop)
        for key, title, (ax, ay, bx, by) in (("M-s", SBBS_TITLE, (1, 1, 52, 22)),
                                             ("M-p", PB_TITLE, (1, 1, 53, 22))):
            editor.keys(key)
            editor.wait_text(title)
            rows = editor.settle()
            expect_cells(rows, [(ay + 1, ax, "\u2554"), (ay + 1, bx - 1, "\u2557"),
                                (by, ax, "\u255a"), (by, bx - 1, "\u255d")], editor)
            editor.keys("F10")
            editor.wait_gone(title)
        rows = open_portal(editor)
        expect_cells(rows, [(2, 1, "\u2554"), (2, 58, "\u2557"), (21, 1, "\u255a")], editor)
        editor.keys("M-m")
        editor.wait_text(MAGICS_TITLE)
        rows = editor.settle()
        expect_cells(rows, [
            (2, 21, "\u2554"), (2, 78, "\u2557"), (21, 21, "\u255a"), (21, 78, "\u255d"),
            # the Portal dialog's lists, left of it
            pop_cell(1, 1) + ("NEMT Groups:",),
            pop_cell(2, 2) + ("\u25a0 PCFILES",),
            pop_cell(2, 11) + ("\u25a0 GLOBAL",),
        ], editor)
        editor.keys("M-i")
        editor.wait_text(INSERT_TITLE)
        rows = editor.settle()
        expect_cells(rows, [(4, 23, "\u2554"), (4, 58, "\u2557")], editor)


def scenario_list_colours(args):
    """Lists stand apart from their dialog, also where they are empty, and
    the focused list's bar looks otherwise than the current line of a list
    without the focus, on 8 and on 256 colours."""
    for term in ("xterm", "xterm-256color"):
        with Editor(args.orv, args.fixture, term=term) as editor:
            open_area_config(editor)
            editor.keys("M-z")
            editor.wait_text(ZEP_TITLE)
            editor.settle()
            rows = editor_driver.styled_screen(editor.screen(escapes=True))
            dialog = rows[zep_cell(1, 14)[0]][1][1]        # left of the echo list
            empty = rows[zep_cell(2, 14)[0]][6][1]         # a row of it without a line
            bar = rows[zep_cell(2, 2)[0]][zep_cell(2, 2)[1] + 3][1]       # PCFILES, focused
            current = rows[zep_cell(2, 10)[0]][zep_cell(2, 10)[1] + 3][1]  # GLOBAL
            expect(empty["bg"] != dialog["bg"],
                   "%s: an empty list row %r like the dialog %r" % (term, empty, dialog), editor)
            expect((bar["fg"], bar["bg"]) != (current["fg"], current["bg"]) and
                   bar["bg"] != current["bg"],
                   "%s: the focused bar %r, a current line without focus %r"
                   % (term, bar, current), editor)


def scenario_long_path_start(args):
    """A path longer than its input line shows its start, the drive, with
    the focus as without, and a mark in the end column beyond which it goes
    on; typed at its end it shows its end, marked at the start."""
    with Editor(args.orv, args.fixture, with_settings=True) as editor:
        open_area_config(editor, delete=False, targets=1 | 4, mode=1, directory="C:\\FILES")
        editor.keys("M-i")
        editor.settle()
        editor.keys("Tab")
        editor.wait_cursor(15, 13 + len("C:\\FILES"))
        editor.type("\\VERY\\LONG\\DIRECTORY\\NAME\\FOR\\FILES\\LISTS")
        editor.wait_text("\u25c4G\\DIRECTORY\\NAME\\FOR\\FILES\\LISTS", row=15, col=12)
        editor.keys("Tab")
        editor.wait_text(" C:\\FILES\\VERY\\LONG\\DIRECTORY\\NAM\u25ba", row=15, col=12)
        editor.keys("BTab")
        editor.wait_cursor(15, 13)
        editor.wait_text(" C:\\FILES\\VERY\\LONG\\DIRECTORY\\NAM\u25ba", row=15, col=12)
        editor.raw(editor_driver.XTERM_END)
        editor.wait_cursor(15, 45)
        editor.wait_text("\u25c4G\\DIRECTORY\\NAME\\FOR\\FILES\\LISTS", row=15, col=12)
        # In the middle: marks at both ends.
        editor.keys(*(["Left"] * 40))
        editor.wait_cursor(15, 13)
        editor.wait_text("\u25c4VERY\\LONG\\DIRECTORY\\NAME\\FOR\\FIL\u25ba", row=15, col=12)


# Bytes orv may send for one Tab or Down.
KEY_BYTES = 400


def scenario_bytes_per_key(args):
    """Tab and Down send only the cells they change, under 400 bytes in
    every dialog (they sent 2.5 to 3.7 KB a key), also in the two as wide as
    the screen, and so does the first key after a dialog, the help window or
    a box has closed (it sent the whole screen again)."""
    with Editor(args.orv, args.fixture, drive_c=True) as editor:
        editor.wait_text(ABOUT_TITLE)
        editor.settle()
        editor.count_output()
        editor.keys("Enter")
        editor.wait_text(AREA_TITLE, row=1, col=30)
        counts = []  # (dialog, key, bytes)

        def keys(dialog, sequence):
            for key in sequence:
                counts.append((dialog, key, editor.bytes_for(key)))

        keys("Area Configuration after About", ["Tab"] * 8 + ["Down"])
        # Closing the dialog uncovers the desktop: sent once (it went twice).
        closed = editor.bytes_for("Escape")
        editor.wait_gone(AREA_TITLE)
        desktop_once = 80 * 23 * len("\u2591".encode())
        expect(closed < desktop_once * 5 // 4,
               "Esc on Area Configuration sent %d bytes, the desktop is %d" % (closed, desktop_once),
               editor)
        editor.keys("M-c")
        editor.wait_text(AREA_TITLE, row=1, col=30)
        for opener, title in (("M-z", ZEP_TITLE), ("M-s", SBBS_TITLE), ("M-p", PB_TITLE)):
            editor.keys(opener)
            editor.wait_text(title)
            keys(title, ["Down", "Up"] + ["Tab"] * 6)
            editor.keys("F10")
            editor.wait_gone(title)
            keys("Area Configuration after " + title, ["Tab", "Tab"])
        editor.keys("F1")
        editor.wait_text(HELP_TITLE)
        editor.settle()
        editor.keys("Escape")
        editor.wait_gone(HELP_TITLE)
        keys("Area Configuration after help", ["Tab", "Tab"])
        open_portal(editor)
        keys(POP_TITLE, ["Down", "Up"] + ["Tab"] * 6)
        editor.keys("M-m")
        editor.wait_text(MAGICS_TITLE)
        insert_magic(editor, "abc")
        keys(MAGICS_TITLE + " after Insert Magic", ["Tab"])
        insert_magic(editor, "def")
        keys(MAGICS_TITLE, ["Up", "Down"] + ["Tab"] * 6)
        editor.keys("M-d")
        editor.wait_text("Delete Magic")
        editor.keys("M-n")
        editor.wait_gone("Delete Magic")
        keys(MAGICS_TITLE + " after the question", ["Tab", "Tab"])
        editor.keys("M-k")
        editor.wait_gone(MAGICS_TITLE)
        keys(POP_TITLE + " after Portal-Magics", ["Tab", "Tab"])
        too_many = [c for c in counts if c[2] >= KEY_BYTES]
        expect(not too_many, "keys that sent too much: %r" % too_many, editor)
    # A list of 200 magics, in each colour depth: the list's keys and the
    # moves through the controls beside it.
    for term in ("xterm", "xterm-256color", "linux"):
        with Editor(args.orv, args.fixture, drive_c=True, many_magics=True, term=term) as editor:
            editor.wait_text(ABOUT_TITLE)
            editor.settle()
            editor.count_output()
            editor.keys("Enter")
            editor.wait_text(AREA_TITLE, row=1, col=30)
            open_portal(editor)
            editor.keys("M-m")
            editor.wait_text(MAGICS_TITLE)
            editor.wait_text("MAGIC14")
            counts = [(term, key, editor.bytes_for(key))
                      for key in ["Down", "Down", "Up"] + ["Tab"] * 6 + ["BTab"] * 6]
            too_many = [c for c in counts if c[2] >= KEY_BYTES]
            expect(not too_many, "200 magics, keys that sent too much: %r" % too_many, editor)


def scenario_alt_x_in_boxes(args):
    """Alt-X, which the status line shows in the About box, the help window
    and a message box, asks to leave there as on the desktop (it did
    nothing). From the About box the editor ends at once, as nothing has
    changed. From the help window and the Delete Magic question the dialogs
    beneath end first, as Esc ends them (Area Configuration as OK, keeping
    what it shows), then the exit question comes: Yes saves what the
    dialogs showed, Esc stays on the desktop, No writes nothing."""
    for term in ("xterm", "xterm-256color", "linux"):
        with Editor(args.orv, args.fixture, term=term) as editor:
            editor.wait_text(ABOUT_TITLE)
            editor.wait_for(lambda r: status(r) == DESKTOP_STATUS.rstrip(), "Alt-X in the About box")
            editor.keys("M-x")
            expect(editor.wait_exit() == 0, "Alt-X in the About box ends the editor", editor)
        with Editor(args.orv, args.fixture, term=term) as editor:
            open_area_config(editor)
            editor.keys("M-d")  # Delete NE_AUTO.IFE off, shown only
            editor.wait_text("[ ] Delete NE_AUTO.IFE", row=3, col=4)
            editor.keys("F1")
            editor.wait_text("\u2550 Help \u2550")
            editor.wait_for(lambda r: status(r) == DESKTOP_STATUS.rstrip(), "Alt-X in help")
            editor.keys("M-x")
            rows = editor.wait_text("Save Changes?")
            expect(not any(AREA_TITLE in r for r in rows), "the dialog beneath has ended", editor)
            editor.keys("M-y")
            expect(editor.wait_exit() == 0, "Yes ends the editor", editor)
            saved = main_settings(editor.nemt_files()["ORV.CFF"])
            expect(saved["deleteAutoFile"] == 0, "what the dialog showed is saved: %r" % saved)
    with Editor(args.orv, args.fixture, drive_c=True) as editor:
        before = editor.nemt_files()
        open_area_config(editor)
        open_portal(editor)
        editor.keys("M-m")
        editor.wait_text(MAGICS_TITLE)
        insert_magic(editor, "abc")
        editor.keys("M-d")
        editor.wait_text("Delete Magic")
        editor.wait_for(lambda r: status(r) == DESKTOP_STATUS.rstrip(), "Alt-X in the question")
        editor.keys("M-x")
        rows = editor.wait_text("Save Changes?")
        expect(not any(t in r for r in rows for t in (MAGICS_TITLE, POP_TITLE, AREA_TITLE)),
               "every dialog has ended", editor)
        editor.keys("Escape")
        editor.wait_gone("Save Changes?")
        expect_cells(editor.settle(), desktop_cells(), editor)
        ask_to_leave(editor)
        editor.keys("M-n")
        expect(editor.wait_exit() == 0, "No ends the editor", editor)
        expect(editor.nemt_files() == before, "No wrote nothing", editor)


def scenario_box_button_focused(args):
    """The OK button of the About box and of an ERROR box has the focus: it
    is drawn as the focused button, Tab keeps it there and Space presses
    it."""
    with Editor(args.orv, args.fixture, drive_c=True, term="xterm") as editor:
        editor.wait_text(ABOUT_TITLE)
        rows = editor.settle()
        ok = editor_driver.styled_screen(editor.screen(escapes=True))[15]
        face = ok[35][1]
        editor.keys("Tab", "Space")
        rows = editor.wait_text(AREA_TITLE, row=1, col=30)
        # The Area Configuration dialog's OK, not focused, looks otherwise.
        unfocused = editor_driver.styled_screen(editor.screen(escapes=True))[19][5][1]
        expect(ok[38][0] == "O" and face != unfocused,
               "the About box's OK drawn focused: %r, unfocused %r" % (face, unfocused), editor)
        # A directory that cannot be made: the ERROR box.
        with open(os.path.join(editor.drive_c, "BLOCK"), "w"):
            pass
        open_portal(editor)
        path = pop_cell(33, 15)
        hot_key(editor, "M-a", path)
        editor.type_at("c:\\block\\sub", path[0], path[1], 22)
        editor.keys("Tab")
        editor.wait_text("not exist!")
        editor.keys("M-y")
        editor.wait_text('Could not create path "C:\\BLOCK" !')
        editor.settle()
        editor.keys("Tab", "Space")
        editor.wait_gone("Could not create path")
        editor.wait_text(POP_TITLE)
        editor.wait_cursor(path[0], path[1] + len("c:\\block\\sub"))


def bar_cells(editor, col, top, bottom, escapes=False):
    """The cells of a vertical scroll bar between its arrows (screen rows
    top to bottom, the arrows included), as text or as styled cells."""
    rows = editor.screen(escapes=escapes)
    if not escapes:
        expect(rows[top][col] == "\u25b2" and rows[bottom][col] == "\u25bc",
               "the bar's arrows at column %d" % col, editor)
        return "".join(rows[r][col] for r in range(top + 1, bottom))
    cells = editor_driver.styled_screen(rows)
    return [cells[r][col] for r in range(top + 1, bottom)]


def thumb_length(cells):
    """The thumb of a bar at its top: the cells styled as the first one."""
    n = 0
    while n < len(cells) and cells[n][1]["bg"] == cells[0][1]["bg"]:
        n += 1
    return n


def scenario_scroll_bars(args):
    """A list's thumb tells how much of it is hidden: twelve groups in the
    ZEP dialog's seven rows get a thumb of two of the bar's five cells, a
    list that fits a full one (on 8 colours the track is shaded, on 256 it
    has a colour of its own). A click on an arrow or the track scrolls the
    list and leaves the keys with it; Tab goes on from there."""
    for term in ("xterm", "xterm-256color"):
        with Editor(args.orv, args.fixture, term=term, many_groups=True) as editor:
            open_area_config(editor)
            editor.keys("M-z")
            editor.wait_text(ZEP_TITLE)
            editor.settle()
            # The group bar (23,2)-(24,9): screen rows 3 to 9, column 23;
            # the echo bar (23,10)-(24,19) beside eight lines in nine rows.
            if term == "xterm":
                expect(bar_cells(editor, 23, 3, 9) == "  \u2592\u2592\u2592",
                       "twelve groups in seven rows: %r" % bar_cells(editor, 23, 3, 9), editor)
                expect(bar_cells(editor, 23, 11, 19) == " " * 7,
                       "eight lines in nine rows: %r" % bar_cells(editor, 23, 11, 19), editor)
            else:
                groups = bar_cells(editor, 23, 3, 9, escapes=True)
                echoes = bar_cells(editor, 23, 11, 19, escapes=True)
                expect(thumb_length(groups) == 2 and thumb_length(echoes) == 7,
                       "thumbs of %d and %d cells" % (thumb_length(groups), thumb_length(echoes)),
                       editor)
            # The down arrow: one group on, the keys still with the list.
            editor.click(9, 23)
            editor.wait_text("\u25a0 AMIGA", row=zep_cell(2, 3)[0], col=zep_cell(2, 3)[1])
            editor.keys("Down")
            editor.wait_text("\u25a0 GROUP3", row=zep_cell(2, 4)[0], col=zep_cell(2, 4)[1])
            # The track below the thumb: a page on; then Tab to the echo list.
            editor.click(8, 23)
            editor.wait_text("\u25a0 GROUP10", row=zep_cell(2, 8)[0], col=zep_cell(2, 8)[1])
            editor.keys("Tab")
            editor.wait_cursor(*zep_cell(2, 10))
            editor.keys("F10")
            editor.wait_gone(ZEP_TITLE)
            # The Portal dialog's echo list: eight lines in five rows, the
            # last, PC_VIRUS, hidden until the list scrolls.
            open_portal(editor)
            col, top = POP_X + 20, pop_cell(0, 11)[0]
            if term == "xterm":
                expect(bar_cells(editor, col, top, top + 4) == " \u2592\u2592",
                       "eight lines in five rows: %r" % bar_cells(editor, col, top, top + 4),
                       editor)
            expect(not any("PC_VIRUS" in r for r in editor.screen()), "PC_VIRUS hidden", editor)
            for _ in range(7):
                editor.click(top + 4, col)
            editor.wait_text("\u25a0 ( ) PC_VIRUS", row=pop_cell(2, 15)[0], col=pop_cell(2, 15)[1])
            if term == "xterm":
                expect(bar_cells(editor, col, top, top + 4) == "\u2592\u2592 ",
                       "the thumb at the bottom: %r" % bar_cells(editor, col, top, top + 4),
                       editor)
            editor.keys("BTab")  # from the echo list back to the group list
            editor.wait_cursor(*pop_cell(2, 2))


def scenario_outside_text(args):
    """Group and echo names and paths read from the files hold escape
    sequences, BEL, BS, CR and DEL: the lists and input lines show their
    glyphs, and none of those bytes reaches the terminal, under a UTF-8
    locale and under C (where the frames' characters are not looked for)."""
    for locale in ("C.UTF-8", "C"):
        utf8 = locale == "C.UTF-8"

        def title(text):
            return text if utf8 else text.strip("\u2550 ")

        with Editor(args.orv, args.fixture, outside_text=True, locale=locale) as editor:
            editor.wait_text(title(ABOUT_TITLE))
            editor.settle()
            editor.count_output()
            editor.keys("Enter")
            editor.wait_text(AREA_TITLE, row=1, col=30)
            if utf8:
                editor.wait_text("C:\\A\u2190[5mB\u266a", row=15, col=13)
            editor.keys("M-z")
            editor.wait_text(title(ZEP_TITLE))
            editor.settle()
            editor.keys("M-x")
            editor.settle()
            editor.keys("Down")
            rows = editor.settle()
            if utf8:
                expect_cells(rows, [
                    (zep_cell(2, 2)[0], zep_cell(2, 2)[1] + 2, "G\u2190]0;PWNED\u2022X"),
                    (zep_cell(2, 11)[0], zep_cell(2, 11)[1], "\u25a0 ( ) E\u2190[2J\u25d8\u2302V"),
                ], editor)
            editor.keys("Escape")
            editor.wait_for(lambda r: "Exclude Echos" not in "".join(r), "the ZEP dialog closed")
            editor.click(19, 60)
            editor.wait_text(title(POP_TITLE))
            if utf8:
                editor.wait_text("C:\\P\u2190]0;T\u2190\\", row=pop_cell(33, 15)[0])
            editor.settle_output()
            with open(editor.output_path, "rb") as f:
                sent = f.read()
            # The toolkit sends BS and CR of its own: the texts' sequences are
            # looked for whole.
            for text in (b"\x07", b"\x7f", b"\x1b]", b"\x1b[5mB", b"\x1b[2J\x08", b"B\r"):
                expect(text not in sent, "%s: %r sent to the terminal" % (locale, text), editor)
            expect(b"PWNED" in sent, "%s: the group's name drawn" % locale, editor)


# -- one focused control ------------------------------------------------------

# Each dialog's controls by one hot key each (the first item's for a
# cluster; where two controls share a letter the first one's), in the
# order of the dialog; buttons are pressed by theirs and left out.
FOCUS_DIALOGS = [
    ("Area Configuration", None, ["M-d", "M-u", "M-r"]),
    ("ZEP", "M-z", ["M-n", "M-x", "M-a", "M-g", "M-f", "M-c", "M-s"]),
    ("SuperBBS", "M-s", ["M-n", "M-x", "M-s", "M-m", "M-p", "M-a", "M-b", "M-c", "M-d", "M-t"]),
    ("Proboard", "M-p", ["M-n", "M-x", "M-a", "M-f", "M-c", "M-m"]),
    ("Portal-OK-File", "portal", ["M-n", "M-x", "M-f", "M-l", "M-p", "M-e", "M-t", "M-a"]),
    ("Portal-Magics", "M-m", ["M-m", "M-n", "M-f", "M-l", "M-p", "M-e", "M-t", "M-h"]),
]


def every_pair(n):
    """A walk over 0..n-1 that steps from each to each other once: an
    Euler circuit of the complete directed graph."""
    if n < 2:
        return list(range(n))
    out = {i: [j for j in range(n) if j != i] for i in range(n)}
    stack, walk = [0], []
    while stack:
        v = stack[-1]
        if out[v]:
            stack.append(out[v].pop())
        else:
            walk.append(stack.pop())
    return walk[::-1]


def cell_styles(editor):
    return [[(c[1]["fg"], c[1]["bg"], c[1]["reverse"]) for c in row]
            for row in editor_driver.styled_screen(editor.screen(escapes=True))]


def focused_looking(styles, usual):
    """The controls that look focused: groups of touching cells whose
    background is not their usual one (a lit label changes only its
    letters' colour)."""
    cells = {(r, x) for r, row in enumerate(styles) for x, style in enumerate(row)
             if x < len(usual[r]) and style[1:] != usual[r][x][1:]}
    groups = []
    while cells:
        todo, group = [cells.pop()], []
        while todo:
            r, x = todo.pop()
            group.append((r, x))
            for dr in (-1, 0, 1):
                for dx in (-1, 0, 1):
                    if (r + dr, x + dx) in cells:
                        cells.remove((r + dr, x + dx))
                        todo.append((r + dr, x + dx))
        groups.append(min(group))
    return sorted(groups)


def key_and_settle(editor, send):
    """Sends a key (or does a click) and waits until orv's output rests."""
    before = editor.output_bytes()
    send()
    deadline = time.monotonic() + 1.0
    while editor.output_bytes() == before and time.monotonic() < deadline:
        time.sleep(0.01)
    editor.settle_output(quiet=0.12)


def check_one_focus(term, dialog):
    """Exactly one control of the dialog looks focused after each of its
    hot keys from each other control, a click on each, and Tab from each."""
    title, opener, keys = next(d for d in FOCUS_DIALOGS if d[0] == dialog)
    with Editor(args_global.orv, args_global.fixture, term=term) as editor:
        open_area_config(editor)
        if opener in ("portal", "M-m"):
            open_portal(editor)
        if opener not in (None, "portal"):
            editor.keys(opener)
            editor.wait_text(title)
            editor.settle()
        if title == "Portal-Magics":
            insert_magic(editor, "abc")
            editor.settle()
        editor.count_output()
        # The usual look of each cell: what it shows on most stops of a
        # round of Tab, which repaints right.
        rounds, first = [], cell_styles(editor)
        for _ in range(40):
            rounds.append(cell_styles(editor))
            key_and_settle(editor, lambda: editor.keys("Tab"))
            if cell_styles(editor) == first:
                break
        usual = [[collections.Counter(r[y][x] for r in rounds if x < len(r[y]))
                  .most_common(1)[0][0] for x in range(len(rounds[0][y]))]
                 for y in range(len(rounds[0]))]
        faults = []

        def check(what):
            shown = focused_looking(cell_styles(editor), usual)
            if len(shown) != 1:
                faults.append("%s: %d look focused at %r" % (what, len(shown), shown))

        places = {}
        walk = every_pair(len(keys))
        for a, b in zip(walk, walk[1:]):
            key_and_settle(editor, lambda: editor.keys(keys[b]))
            places[keys[b]] = editor.cursor()
            check("%s after %s" % (keys[b], keys[a]))
        # A click on each control, and Tab from each onto the next.
        for key in keys:
            row, col = places[key]
            key_and_settle(editor, lambda: editor.click(row, col))
            check("a click on %s's control" % key)
            key_and_settle(editor, lambda: editor.keys("Tab"))
            check("Tab after a click on %s's control" % key)
        expect(not faults, "%s on %s:\n%s" % (title, term, "\n".join(faults)), editor)


def one_focus_scenario(term, dialog):
    def scenario(args):
        check_one_focus(term, dialog)
    scenario.__doc__ = "One focused-looking control in %s on %s." % (dialog, term)
    return scenario


for _term, _name in (("xterm", "8"), ("xterm-256color", "256"), ("linux", "linux")):
    for _dialog in FOCUS_DIALOGS:
        _key = _dialog[0].split("-")[0].split()[0].lower() + ("_magics" if "Magics" in _dialog[0] else "")
        globals()["scenario_one_focus_%s_%s" % (_name, _key)] = one_focus_scenario(_term, _dialog[0])


def scenario_locales(args):
    """Outside a UTF-8 locale (none set, C, POSIX, a Latin-1 one) every cell
    the editor shows is ASCII: frames, shadows, the desktop, the marks and
    the scroll bars drawn with stand-ins, whole, not as stray bytes; on 8
    colours and on the Linux console too."""
    runs = [(locale, "xterm-256color") for locale in (None, "C", "POSIX", "de_DE.ISO-8859-1")]
    runs += [(None, "xterm"), (None, "linux")]
    for locale, term in runs:
        with Editor(args.orv, args.fixture, locale=locale, term=term) as editor:
            rows = editor.wait_text("+=== About ===+")
            editor.keys("Enter")
            rows = editor.wait_text(" Area Configuration ", row=1, col=30)
            rows = editor.settle()
            expect_cells(rows, [
                (1, 0, "+" + "=" * 29), (1, 79, "+"), (23, 0, "+" + "=" * 78 + "+"),
                (2, 0, "| +" + "-" * 43 + "+"),
                (13, 3, " (*) Same Directory"),
                (4, 77, ":"), (6, 58, "'" * 20),  # the ZEP button's shadow
                (24, 0, " F10 Ok  F1 Help | ORV 0.24"),
            ], editor)
            screens = [("Area Configuration", rows)]
            editor.keys("M-z")
            editor.wait_text("= ZEP Parameter =")
            screens.append(("ZEP Parameter", editor.settle()))
            editor.keys("F1")
            editor.wait_text("= Help =")
            screens.append(("help", editor.settle()))
            editor.keys("Escape")
            editor.wait_gone("= Help =")
            editor.keys("F10")
            editor.wait_gone("= ZEP Parameter =")
            editor.keys("Escape")
            screens.append(("the desktop", editor.wait_gone(" Area Configuration ")))
            for what, shown in screens:
                stray = sorted({c for row in shown for c in row if not " " <= c <= "~"})
                expect(not stray, "%r, %s: characters beyond ASCII %r" % (locale, what, stray),
                       editor)
            editor.keys("M-x")  # the ZEP dialog's F10 marked the configuration
            editor.wait_text("Save Changes?")
            editor.keys("M-n")
            expect(editor.wait_exit() == 0, "%r: exit status" % locale)


def scenario_disabled_look(args):
    """Portal-Magics without a magic: its value controls, which take no
    focus then, look disabled, otherwise than once a magic is there, on 8
    and 256 colours and on the Linux console."""
    level, node_status = magic_cell(40, 7), magic_cell(24, 3)
    for term in ("xterm", "xterm-256color", "linux"):
        with Editor(args.orv, args.fixture, term=term) as editor:
            open_area_config(editor)
            open_portal(editor)
            editor.keys("M-m")
            editor.wait_text(MAGICS_TITLE)
            editor.settle()

            def looks():
                rows = editor_driver.styled_screen(editor.screen(escapes=True))
                return [(rows[r][c][1]["fg"], rows[r][c][1]["bg"])
                        for r, c in (level, (node_status[0], node_status[1] + 3))]

            disabled = looks()
            insert_magic(editor, "abc")
            editor.settle()
            enabled = looks()
            expect(all(d != e for d, e in zip(disabled, enabled)),
                   "%s: the Level line and Node Status without a magic %r, with one %r"
                   % (term, disabled, enabled), editor)


# What orv must not send: it would change the palette (OSC 4, the Linux
# console's ESC ] P), reset it (OSC 104, ESC ] R), set or reset the cursor,
# mouse or highlight colours (OSC 10 to 19, 110 to 119), or set the Linux
# console's bell (ESC [ 10 ; and ESC [ 11 ;).
TERMINAL_CHANGES = re.compile(rb"\x1b\]4;|\x1b\]104|\x1b\]P|\x1b\]R|\x1b\]1[0-9];|\x1b\]11[0-9]"
                              rb"|\x1b\[1[01];\d*\]")
CURSOR_SHAPE = re.compile(rb"\x1b\[(\d*) q")


def scenario_terminal_left_as_found(args):
    """From start to exit orv changes no colour of the terminal and not the
    Linux console's bell, leaves the cursor in the terminal's default shape
    (CSI 0 SP q) and the keypad as it was."""
    for term in ("xterm", "xterm-256color", "screen", "linux"):
        with Editor(args.orv, args.fixture, term=term, count_from_start=True) as editor:
            keypad = "0 0"  # a new pane's, as orv finds it
            open_area_config(editor)
            to_desktop(editor)
            editor.keys("M-x")
            expect(editor.wait_exit() == 0, "%s: exit status" % term)
            sent = editor.output()
            changes = TERMINAL_CHANGES.findall(sent)
            expect(not changes, "%s: sent %r" % (term, changes), editor)
            shapes = CURSOR_SHAPE.findall(sent)
            expect(not shapes or shapes[-1] in (b"0", b""),
                   "%s: the cursor left in shape %r" % (term, shapes[-1:]), editor)
            expect(editor.pane("#{keypad_flag} #{keypad_cursor_flag}") == keypad,
                   "%s: the keypad as it was (%s)" % (term, keypad), editor)


# Home and End as terminals send them: (Home, End).
HOME_END_FORMS = [("\x1b[1~", "\x1b[4~"), ("\x1b[H", "\x1b[F"), ("\x1bOH", "\x1bOF"),
                  ("\x1b[7~", "\x1b[8~")]


def scenario_key_forms(args):
    """Home and End in each form terminals send (PuTTY's and tmux's ESC [ 1 ~
    and ESC [ 4 ~ among them) reach an input line, and ESC [ Z is Shift-Tab,
    whatever TERM says."""
    for term in ("xterm", "xterm-256color", "linux", "vt100", "screen"):
        with Editor(args.orv, args.fixture, term=term, with_settings=True) as editor:
            open_area_config(editor, delete=False, targets=1 | 4, mode=1, directory="C:\\FILES")
            editor.keys("M-i")
            editor.settle()
            radio_cursor = editor.cursor()
            editor.keys("Tab")
            editor.wait_cursor(15, 13 + len("C:\\FILES"))
            expected = "C:\\FILES"
            for i, (home, end) in enumerate(HOME_END_FORMS):
                editor.raw(home)
                editor.type(str(i))
                expected = str(i) + expected
                editor.wait_text(expected, row=15, col=13)
                editor.raw(end)
                editor.type(str(i))
                expected += str(i)
                editor.wait_text(expected + " ", row=15, col=13)
            editor.raw("\x1b[Z")
            editor.wait_cursor(*radio_cursor)


def scenario_split_keys(args):
    """A key whose sequence reaches orv in two parts, its Esc 30 ms before
    the rest (a slow line), is still that key, not Esc and two letters: Down
    in the update check boxes, then Space, OK and Yes save the change.
    ESCDELAY lengthens the wait: 150 ms with ESCDELAY=300. On a busy
    machine the rest may go out later than the wait allows, or a step be
    taken before the one ahead of it has shown; such a try is made again.
    An editor that splits the key fails every try."""
    for env, gap, wait in (({}, 0.03, 0.05), ({"ESCDELAY": "300"}, 0.15, 0.3)):
        tries = []
        for _ in range(SPLIT_KEY_TRIES):
            outcome = split_key_try(args, env, gap, wait)
            if outcome is None:
                break
            tries.append(outcome)
        else:
            raise ScenarioFailure("%r: no try passed: %s" % (env, "; ".join(tries)))


# How often a split key is sent again when a try did not pass.
SPLIT_KEY_TRIES = 5


def split_key_try(args, env, gap, wait):
    """One try of scenario_split_keys: None when it passed, else what went
    wrong."""
    editor = Editor(args.orv, args.fixture)
    run = None
    try:
        run = editor_driver.PtyRun(editor, extra_env=env)
        run.settle()  # the About box
        for step in ("\r", "\x1bu"):  # Area Configuration, the update check boxes
            run.write(step)
            run.settle()
        run.write("\x1b")
        sent = time.monotonic()
        time.sleep(gap)
        run.write("[B")
        took = time.monotonic() - sent
        # The editor's own wait counts from its read of the Esc, which
        # comes after the write: a rest sent within most of the wait is
        # within it.
        if took > wait * 0.8:
            return "the rest went out after %.0f ms" % (took * 1000)
        run.settle()
        for step in (" ", "\x1b[21~", "\x1bx"):  # Proboard on, F10, Alt-X
            run.write(step)
            run.settle()
        run.write("\x1by")
        if run.wait_exit() != 0:
            return "exit status %r" % run.status
        files = editor.nemt_files()
        if "ORV.CFF" not in files:
            return "the change was not saved"
        targets = main_settings(files["ORV.CFF"])["updateTargets"]
        if targets != 1 | 2:
            return "Down did not reach the check boxes: %d" % targets
        return None
    finally:
        if run:
            run.close()
        editor.close()


SCENARIOS = {name[len("scenario_"):]: fn for name, fn in globals().items()
             if name.startswith("scenario_")}


def main(scenarios=None):
    """Runs the scenario the command line names, of `scenarios` (these
    here, or another script's)."""
    scenarios = SCENARIOS if scenarios is None else scenarios
    parser = argparse.ArgumentParser()
    parser.add_argument("--orv", required=True)
    parser.add_argument("--fixture", required=True)
    parser.add_argument("--data-dir", default="")
    parser.add_argument("--tmux", default="tmux")
    parser.add_argument("--orvdump", default="orvdump")
    parser.add_argument("scenario", choices=sorted(scenarios))
    args = parser.parse_args()
    global args_global
    args_global = args
    editor_driver.TMUX = args.tmux
    global ORVDUMP
    ORVDUMP = args.orvdump
    try:
        result = scenarios[args.scenario](args)
    except ScenarioFailure as failure:
        print("FAILED: %s" % failure)
        return 1
    if result == SKIPPED:
        return SKIPPED
    print("passed: %s" % args.scenario)
    return 0


if __name__ == "__main__":
    sys.exit(main())
