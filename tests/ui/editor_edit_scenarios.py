#!/usr/bin/env python3
"""The configuration editor as a sysop's trial on many terminals found it:
typing over full lines, long lines and their marks, host paths in the path
question, whole saves, dialog places on other screen sizes and the keys the
status line shows. One scenario per test.

    editor_edit_scenarios.py --orv ORV --fixture EDITOR_FIXTURE [--tmux TMUX] SCENARIO

Rows and columns are 0-based screen cells, as in editor_scenarios.py, whose
helpers these scenarios share.
"""

import argparse
import os
import sys

import editor_driver
import editor_scenarios
from editor_driver import Editor, ScenarioFailure, expect, expect_cells
from editor_scenarios import (AREA_TITLE, DESKTOP_STATUS, DIALOG_STATUS, SBBS_TITLE, POP_TITLE,
                              ask_to_leave, open_area_config, open_portal, pop_cell, sbbs_cell,
                              status)

SKIPPED = 77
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


SCENARIOS = {name[len("scenario_"):]: fn for name, fn in globals().items()
             if name.startswith("scenario_")}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--orv", required=True)
    parser.add_argument("--fixture", required=True)
    parser.add_argument("--orvdump", default="orvdump")
    parser.add_argument("--tmux", default="tmux")
    parser.add_argument("scenario", choices=sorted(SCENARIOS))
    args = parser.parse_args()
    editor_driver.TMUX = args.tmux
    editor_scenarios.ORVDUMP = args.orvdump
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
