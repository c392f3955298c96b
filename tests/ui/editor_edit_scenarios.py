#!/usr/bin/env python3
"""The configuration editor as a sysop's trial on many terminals found it:
typing over full lines, long lines and their marks, host paths in the path
question, whole saves, dialog places on other screen sizes and the keys the
status line shows. One scenario per test.

    editor_edit_scenarios.py --orv ORV --fixture EDITOR_FIXTURE [--tmux TMUX] SCENARIO

Rows and columns are 0-based screen cells, as in editor_scenarios.py, whose
helpers these scenarios share.
"""

import os
import sys

import editor_driver
import editor_scenarios
from editor_driver import Editor, expect, expect_cells
from editor_scenarios import (AREA_TITLE, BOX_STATUS, DESKTOP_STATUS, DIALOG_STATUS, SBBS_TITLE, POP_TITLE,
                              ask_to_leave, open_area_config, open_portal, pop_cell, sbbs_cell,
                              status)

# Home and End as an xterm sends them.
XTERM_HOME = "\x1b[H"
XTERM_END = "\x1b[F"
LEFT_MARK, RIGHT_MARK = "\u25c4", "\u25ba"


def scenario_type_over(args):
    """A full line (the SuperBBS flags, always 8 characters) takes a typed
    character in place of the one at the cursor, which moves on: in insert
    mode, and in overwrite mode after Insert. A line with room still takes
    characters in at the cursor in insert mode."""
    with Editor(args.orv, args.fixture) as editor:
        open_area_config(editor)
        editor.keys("M-s")
        editor.wait_text(SBBS_TITLE)
        editor.settle()
        flags = sbbs_cell(38, 6)
        editor.keys("M-a")
        editor.wait_cursor(flags[0], flags[1] + 8)
        editor.raw(XTERM_HOME)
        editor.wait_cursor(flags[0], flags[1])
        editor.type("X")
        editor.wait_text("X------- ", row=flags[0], col=flags[1])
        editor.wait_cursor(flags[0], flags[1] + 1)
        editor.type("x")
        editor.wait_text("Xx------ ", row=flags[0], col=flags[1])
        editor.wait_cursor(flags[0], flags[1] + 2)
        editor.keys("IC")  # Insert: overwrite mode
        editor.type("X")
        editor.wait_text("XxX----- ", row=flags[0], col=flags[1])
        editor.wait_cursor(flags[0], flags[1] + 3)
        # At the end of a full line nothing more goes in.
        editor.raw(XTERM_END)
        editor.wait_cursor(flags[0], flags[1] + 8)
        editor.type("X")
        expect(editor.settle()[flags[0]][flags[1]:flags[1] + 9] == "XxX----- ",
               "nothing typed beyond a full line", editor)
        # A line with room, in insert mode: the character goes in before
        # the one at the cursor.
        security = sbbs_cell(39, 2)
        editor.keys("M-s")
        editor.wait_cursor(security[0], security[1] + 1)
        editor.raw(XTERM_HOME)
        editor.wait_cursor(security[0], security[1])
        editor.type("5")
        editor.wait_text("50   ", row=security[0], col=security[1])
        editor.wait_cursor(security[0], security[1] + 1)


def scenario_host_pop_path(args):
    """A host path typed as the POP path is asked about as typed, created
    level by level after Yes, accepted at the next try and saved as typed,
    without its trailing slash; a magic's path, which Portal reads, stays a
    DOS name."""
    with Editor(args.orv, args.fixture) as editor:
        open_area_config(editor)
        open_portal(editor)
        path = pop_cell(33, 15)
        typed = editor.root + "/Pop/new/"
        editor.keys("M-a")
        editor.wait_cursor(*path)
        editor.type(typed)
        editor.wait_cursor(path[0], path[1] + 21)
        editor.keys("Tab")
        rows = editor.wait_text("not exist!")
        expect(any('"%s"' % typed[:-1] in r for r in rows), "the path as typed", editor)
        editor.keys("M-y")
        editor.wait_gone("not exist!")
        expect(os.path.isdir(typed), "%s created" % typed, editor)
        editor.keys("Tab")  # accepted now
        editor.settle()
        expect(not any("not exist!" in r for r in editor.screen()), "accepted", editor)
        files = editor_scenarios.save_and_leave(editor, POP_TITLE)
        saved = editor_driver.main_settings(files["ORV.CFF"])["portalPath"]
        expect(saved == typed[:-1], "saved as typed: %r" % saved)


def close_error(editor, text):
    """Waits for the error box with `text`, checks that the status line
    offers no key there, and closes it."""
    editor.wait_text(text)
    editor.wait_for(lambda r: status(r) == BOX_STATUS.rstrip(), "no key in the box's status line")
    editor.keys("Enter")
    editor.wait_gone(text)


def scenario_whole_save(args):
    """A save whose last file cannot be written leaves the other two as they
    were, says which file and why, and keeps the editor open; No at the
    next Alt-X then leaves every file as before the editor started."""
    with Editor(args.orv, args.fixture, with_settings=True) as editor:
        before = editor.nemt_files()
        open_area_config(editor, delete=False, targets=1 | 4, mode=1, directory="C:\\FILES")
        # Made once the editor has read its files.
        blocker = os.path.join(editor.nemt, "ORVMG.CFF")
        if os.path.exists(blocker):
            os.remove(blocker)
        os.mkdir(blocker)
        editor.keys("M-d")  # Delete NE_AUTO.IFE on: ORV.CFF would change
        editor.wait_text("[X] Delete NE_AUTO.IFE", row=3, col=4)
        editor.keys("F10")
        editor.wait_gone(AREA_TITLE)
        ask_to_leave(editor)
        editor.keys("M-y")
        rows = editor.wait_text("Error writing ORVMG.CFF!")
        expect(any(blocker + ": Is a directory" in r for r in rows), "the file and why", editor)
        close_error(editor, "Error writing ORVMG.CFF!")
        rows = editor.settle()
        expect(not editor_scenarios.EXIT_seen(rows), "the editor stays open", editor)
        after = editor.nemt_files()
        expect({k: v for k, v in after.items() if k != "ORVMG.CFF"} ==
               {k: v for k, v in before.items() if k != "ORVMG.CFF"},
               "ORV.CFF and ORVEC.CFF as before: %r" % sorted(after))
        ask_to_leave(editor)
        editor.keys("M-n")
        expect(editor.wait_exit() == 0, "exit status")
        os.rmdir(blocker)
        after = editor.nemt_files()
        before.pop("ORVMG.CFF", None)
        expect(after == before, "No leaves the files as before: %r" % sorted(after))


def scenario_read_only_nemt(args):
    """A NEMT directory the editor cannot write is said once at start; the
    save still tells each file it cannot write, and the editor stays open."""
    editor = Editor(args.orv, args.fixture, with_settings=True, as_nobody=True)
    os.chmod(editor.nemt, 0o555)
    with editor:
        before = editor.nemt_files()
        rows = editor.wait_text(editor_scenarios.ABOUT_TITLE)
        editor.keys("Enter")
        rows = editor.wait_text("Cannot write into the NEMT directory")
        expect(any(os.path.join(editor.nemt, "ORV.CFF") + ": Permission denied" in r
                   for r in rows), "the file and why", editor)
        close_error(editor, "Cannot write into the NEMT directory")
        editor.wait_text(AREA_TITLE, row=1, col=30)
        rows = editor.settle()
        expect(not any("Cannot write" in r for r in rows), "said once", editor)
        editor.keys("F10")
        editor.wait_gone(AREA_TITLE)
        ask_to_leave(editor)
        editor.keys("M-y")
        for name in ("ORV.CFF", "ORVEC.CFF", "ORVMG.CFF"):
            close_error(editor, "Error writing %s!" % name)
        rows = editor.wait_for(lambda r: status(r) == DESKTOP_STATUS.rstrip(), "the desktop")
        expect(not any("Error writing" in r or "Cannot write" in r
                       for r in editor.settle()), "no more boxes", editor)
        expect(not editor_scenarios.EXIT_seen(rows), "the editor stays open", editor)
        ask_to_leave(editor)
        editor.keys("M-n")
        expect(editor.wait_exit() == 0, "exit status")
        expect(editor.nemt_files() == before, "nothing written")


def scenario_dialog_places_resized(args):
    """On a screen of 100 by 40 the parameter dialogs stand where their
    layout puts them on the Area Configuration dialog, which is centred
    (10 columns and 7 rows in), not at the desktop's top-left; a resize
    moves them with it."""
    with Editor(args.orv, args.fixture, columns=100, rows=40) as editor:
        editor.wait_text(editor_scenarios.ABOUT_TITLE)
        editor.keys("Enter")
        editor.wait_text(AREA_TITLE, row=8, col=40)
        editor.settle()

        def sbbs_corners(dx, dy):
            # The dialog's rectangle (1,1)-(52,22) on the layout screen.
            return [(dy + 2, dx + 1, "\u2554"), (dy + 2, dx + 51, "\u2557"),
                    (dy + 22, dx + 1, "\u255a"), (dy + 22, dx + 51, "\u255d")]

        editor.keys("M-s")
        editor.wait_text(SBBS_TITLE)
        expect_cells(editor.settle(), sbbs_corners(10, 7), editor)
        editor.resize(80, 25)
        editor.wait_text(AREA_TITLE, row=1, col=30)
        editor.wait_for(lambda r: r[2][1] == "\u2554", "the dialog at the top-left")
        expect_cells(editor.settle(), sbbs_corners(0, 0), editor)
        editor.resize(100, 40)
        editor.wait_text(AREA_TITLE, row=8, col=40)
        editor.wait_for(lambda r: r[9][11] == "\u2554", "the dialog moved with it")
        expect_cells(editor.settle(), sbbs_corners(10, 7), editor)
        editor.keys("F10")
        editor.wait_gone(SBBS_TITLE)
        # Portal-Magics beside the Portal dialog, both moved.
        editor.click(8 + 19, 10 + 60)
        editor.wait_text(POP_TITLE)
        editor.settle()
        editor.keys("M-m")
        editor.wait_text(editor_scenarios.MAGICS_TITLE)
        expect_cells(editor.settle(), [(9, 11, "\u2554"), (9, 31, "\u2554"),
                                       (28, 31, "\u255a")], editor)


SCENARIOS = {name[len("scenario_"):]: fn for name, fn in globals().items()
             if name.startswith("scenario_")}


if __name__ == "__main__":
    sys.exit(editor_scenarios.main(SCENARIOS))
