#!/usr/bin/env python3
"""python3 bench/one_turn_changed.py IN OUT: IN with its first turn after the
middle byte turned one degree more, so that a grader's departure lies half
way and every line after it differs."""
import re
import sys

text = open(sys.argv[1]).read()
turn = re.compile(r"r\((-?\d+)\)").search(text, len(text) // 2)
open(sys.argv[2], "w").write(text[:turn.start()] + f"r({int(turn.group(1)) + 1})" + text[turn.end():])
