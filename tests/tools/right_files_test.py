#!/usr/bin/env python3
"""Right command files get no finding from zelva-render --check: 2,000 of
them, as a learner who makes no slip writes them
(tests/cross/make_random_files.py --right, seeds 0 to 1999).

Environment: ZELVA_RENDER (the renderer), ZELVA_MAKE_RANDOM_FILES (the
generator)."""

import concurrent.futures
import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

RENDER = os.environ["ZELVA_RENDER"]
MAKE_RANDOM_FILES = os.environ["ZELVA_MAKE_RANDOM_FILES"]
COUNT = 2000


def check(command_file):
    """The renderer's exit code and findings for one file, drawn in its folder."""
    run = subprocess.run([RENDER, "--check", "--threads", "1", command_file.name],
                         cwd=command_file.parent, capture_output=True, text=True)
    return command_file.name, run.returncode, run.stderr


class RightFiles(unittest.TestCase):
    def test_get_no_finding(self):
        with tempfile.TemporaryDirectory() as scratch:
            folder = pathlib.Path(scratch)
            subprocess.run([sys.executable, "-B", MAKE_RANDOM_FILES, "--right", str(COUNT), str(folder)],
                           check=True)
            files = sorted(folder.glob("*.txt"))
            self.assertEqual(len(files), COUNT)
            with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
                outcomes = list(pool.map(check, files))
        found = [f"{name}: exit {code}\n{findings}" for name, code, findings in outcomes if code or findings]
        self.assertEqual(found[:5], [], f"{len(found)} of {COUNT} right files got findings")


if __name__ == "__main__":
    unittest.main()
