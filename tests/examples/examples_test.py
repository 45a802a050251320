#!/usr/bin/env python3
"""The examples stay what the README promises: each draws without a single
--check warning or error (every_command.txt with a note on each of its
octal numbers, written so on purpose), each generated one is what its generator prints,
the million-move one really runs to the default move limit, and the
README's zelva-render command runs as written.

Environment: ZELVA_RENDER (the renderer), ZELVA_EXAMPLES (examples/),
ZELVA_GENERATED_EXAMPLES (the build's folder of examples too big to keep),
ZELVA_GALLERY (doc/gallery/), ZELVA_README."""

import os
import pathlib
import re
import subprocess
import sys
import tempfile
import unittest

RENDER = os.environ["ZELVA_RENDER"]
EXAMPLES = pathlib.Path(os.environ["ZELVA_EXAMPLES"])
GENERATED = pathlib.Path(os.environ["ZELVA_GENERATED_EXAMPLES"])
GALLERY = pathlib.Path(os.environ["ZELVA_GALLERY"])
README = pathlib.Path(os.environ["ZELVA_README"])

MILLION_MOVES = GENERATED / "million_moves.txt"


def every_example():
    return sorted(EXAMPLES.glob("*.txt")) + sorted(GENERATED.glob("*.txt"))


def render(command_file, *options):
    """Runs the renderer in a scratch folder; returns its exit code and stderr."""
    with tempfile.TemporaryDirectory() as scratch:
        run = subprocess.run([RENDER, *options, "--output", "picture.bmp", str(command_file)],
                             cwd=scratch, capture_output=True, text=True)
        return run.returncode, run.stderr


class EveryExample(unittest.TestCase):
    def test_the_generated_example_is_there(self):
        self.assertTrue(MILLION_MOVES.is_file(), MILLION_MOVES)

    def test_draws_without_a_warning(self):
        for example in every_example():
            with self.subTest(example.name):
                code, diagnostics = render(example, "--check")
                self.assertEqual(code, 0)
                if example.name != "every_command.txt":
                    self.assertEqual(diagnostics, "")
                    continue
                lines = diagnostics.splitlines()
                octal_numbers = re.findall(r"\(-?0[0-7]", example.read_text())
                self.assertEqual(len(lines), len(octal_numbers), diagnostics)
                for line in lines:
                    self.assertIn(": note: a leading 0 makes a number octal: ", line)

    def test_has_a_thumbnail_in_the_readme(self):
        readme = README.read_text()
        for example in every_example():
            with self.subTest(example.name):
                thumbnail = f"doc/gallery/{example.stem}.png"
                self.assertTrue((GALLERY / f"{example.stem}.png").is_file(), thumbnail)
                self.assertIn(thumbnail, readme)


class ReadmeCommand(unittest.TestCase):
    def test_runs_as_written_and_leaves_only_its_picture(self):
        # The README's command line, from the top of the repository; here the
        # program and the examples' folder stand where this build has them.
        program = "build/tools/zelva-render/zelva-render"
        lines = [line for line in README.read_text().splitlines() if line.startswith(program + " ")]
        self.assertEqual(len(lines), 1, f"the README shows {program} once")
        words = lines[0].split()[1:]
        words = [str(EXAMPLES / word.removeprefix("examples/")) if word.startswith("examples/") else word
                 for word in words]
        with tempfile.TemporaryDirectory() as scratch:
            run = subprocess.run([RENDER, *words], cwd=scratch, capture_output=True, text=True)
            self.assertEqual((run.returncode, run.stderr), (0, ""))
            outputs = [word for word, option in zip(words[1:], words) if option == "--output"]
            self.assertEqual(sorted(os.listdir(scratch)), sorted(outputs))


class Generators(unittest.TestCase):
    def test_kept_examples_are_what_their_generators_print(self):
        generators = sorted(EXAMPLES.glob("make_*.py"))
        self.assertTrue(generators)
        for generator in generators:
            kept = EXAMPLES / (generator.stem.removeprefix("make_") + ".txt")
            if not kept.exists():
                continue  # made by the build from the generator itself
            with self.subTest(generator.name):
                printed = subprocess.run([sys.executable, "-B", str(generator)], capture_output=True, check=True)
                self.assertTrue(printed.stdout == kept.read_bytes(),
                                f"{kept.name} differs from what {generator.name} prints: run it again")


class MillionMoves(unittest.TestCase):
    def test_one_move_less_of_a_limit_cuts_it_off(self):
        # Clean at the default limit of 1,000,000 (above), cut at 999,999:
        # its moves end exactly at the limit, with no command after them.
        code, warnings = render(MILLION_MOVES, "--check", "--move-limit", "999999")
        self.assertEqual(code, 0)
        self.assertIn("warning: not run: the move limit (999999) ends the run before this command", warnings)


if __name__ == "__main__":
    unittest.main()
