#!/usr/bin/env python3
"""The configuration editor as a sysop uses it, one scenario per test.

    editor_scenarios.py --orv ORV --fixture EDITOR_FIXTURE [--data-dir DIR] [--tmux TMUX]
                        SCENARIO

Rows and columns below are 0-based cells of the 80 by 25 screen: the menu
bar is row 0, the desktop rows 1 to 23, the status line row 24. A dialog's
rectangle (ax,ay)-(bx,by) on the desktop thus starts on screen row ay + 1.
"""

import argparse
import os
import sys

import editor_driver
from editor_driver import (Editor, ScenarioFailure, colours_used, expect, expect_cells,
                           main_settings)

SKIPPED = 77

DESKTOP_STATUS = " Alt-X Exit \u2502 ORV 0.24 "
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
    expect(status(rows) == DESKTOP_STATUS.rstrip(), "About box status line", editor)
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
        expect(len(files["ORV.CFF"]) == 142 + 2 * 212, "ORV.CFF holds MainSettings and two groups")
        settings = main_settings(files["ORV.CFF"])
        expect(settings == {"deleteAutoFile": 1, "updateTargets": 1 | 2 | 4, "filesBbsMode": 0,
                            "altDirectory": "C:\\FILES\\NEW", "portalPath": "C:\\POP"},
               "saved MainSettings: %r" % settings)
        expect(len(files["ORVEC.CFF"]) == 3 * 216, "ORVEC.CFF holds the three echoes")


def scenario_save_error_stays_open(args):
    """A file that cannot be written is reported and the editor stays open;
    once the cause is mended, leaving saves and ends it."""
    with Editor(args.orv, args.fixture) as editor:
        blocker = os.path.join(editor.nemt, "ORV.CFF")
        os.mkdir(blocker)  # nothing can replace a directory with a file
        open_area_config(editor)
        editor.keys("F10")
        editor.wait_gone(AREA_TITLE)
        ask_to_leave(editor)
        editor.keys("M-y")
        rows = editor.wait_text("Error writing ORV.CFF!")
        # 22 characters: 28 columns by 7 rows, centred on the desktop.
        expect_cells(rows, [
            (9, 26, "\u2554" + "\u2550" * 9 + " ERROR " + "\u2550" * 10 + "\u2557"),
            (11, 26, "\u2551  Error writing ORV.CFF!  \u2551"),
            (15, 26, "\u255a" + "\u2550" * 26 + "\u255d"),
        ] + button_cells((35, 12, 45, 14), "OK"), editor)
        expect(status(rows) == DESKTOP_STATUS.rstrip(), "error box status line", editor)
        editor.keys("Enter")
        editor.wait_gone("Error writing")
        rows = editor.settle()
        expect_cells(rows, desktop_cells(), editor)
        expect(not EXIT_seen(rows), "the editor stays open", editor)
        os.rmdir(blocker)
        ask_to_leave(editor)
        editor.keys("M-y")
        expect(editor.wait_exit() == 0, "exit status")
        expect(len(editor.nemt_files().get("ORV.CFF", b"")) == 142 + 2 * 212, "ORV.CFF saved")


def EXIT_seen(rows):
    return any("[orv exit" in r for r in rows)


def scenario_help(args):
    """F1 in a dialog opens help at its topic; it scrolls, a second F1 is
    ignored, Esc closes it. F1 on the desktop does nothing."""
    with Editor(args.orv, args.fixture) as editor:
        open_area_config(editor)
        editor.keys("F1")
        rows = editor.wait_text("\u2550 Help \u2550")
        # 50 by 18, centred: columns 15 to 64, screen rows 3 to 20.
        expect_cells(rows, [
            (3, 15, "\u2554" + "\u2550" * 21 + " Help " + "\u2550" * 21 + "\u2557"),
            (4, 16, " Area Configuration"),
            (20, 15, "\u255a" + "\u2550" * 48 + "\u255d"),
            (4, 64, "\u25b2"), (19, 64, "\u25bc"),  # the scroll bar on the frame
        ], editor)
        expect(status(rows) == DESKTOP_STATUS.rstrip(), "help window status line", editor)
        first = rows[4]
        editor.keys("F1")
        expect(editor.settle() == rows, "a second F1 changes nothing", editor)
        editor.keys("PgDn")
        rows = editor.wait_for(lambda r: r[4] != first, "the text to scroll")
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
    """The status line follows the help context: Alt-X on the desktop and in
    the About box, F10 and F1 in the configuration dialog. A key the line
    does not offer does nothing."""
    with Editor(args.orv, args.fixture) as editor:
        rows = editor.wait_text(ABOUT_TITLE)
        expect(status(rows) == DESKTOP_STATUS.rstrip(), "About box status", editor)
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
        editor.keys("F10")  # the desktop's line has no F10: no menu opens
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


SCENARIOS = {name[len("scenario_"):]: fn for name, fn in globals().items()
             if name.startswith("scenario_")}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--orv", required=True)
    parser.add_argument("--fixture", required=True)
    parser.add_argument("--data-dir", default="")
    parser.add_argument("--tmux", default="tmux")
    parser.add_argument("scenario", choices=sorted(SCENARIOS))
    args = parser.parse_args()
    editor_driver.TMUX = args.tmux
    try:
        result = SCENARIOS[args.scenario](args)
    except ScenarioFailure as failure:
        print("FAILED: %s" % failure)
        return 1
    if result == SKIPPED:
        return SKIPPED
    print("passed: %s" % args.scenario)
    return 0


if __name__ == "__main__":
    sys.exit(main())
