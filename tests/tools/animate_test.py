#!/usr/bin/env python3
"""zelva-render --animate, decoded by Pillow: every frame of a table of
examples, ranges and paces is the picture `zelva-render --move-limit k`
saves for its move k (its colours reduced by the stated rule where the GIF
needs it), each later frame encodes only the rectangle that changed, the
last frame is held, the turtle is drawn only where it stands, and errors
leave no file behind.

Environment: ZELVA_RENDER (the renderer), ZELVA_EXAMPLES (examples/),
ZELVA_GENERATED_EXAMPLES (the build's folder of examples too big to keep).
Needs Pillow (Debian's python3-pil)."""

import os
import pathlib
import pty
import struct
import subprocess
import tempfile
import unittest

from PIL import Image

RENDER = os.environ["ZELVA_RENDER"]
EXAMPLES = pathlib.Path(os.environ["ZELVA_EXAMPLES"])
MILLION_MOVES = pathlib.Path(os.environ["ZELVA_GENERATED_EXAMPLES"]) / "million_moves.txt"
SIZE = 700
HELD_MS = 2000


def render(*arguments, cwd):
    return subprocess.run([RENDER, *map(str, arguments)], cwd=cwd, capture_output=True, text=True)


def run_moves(command_file, scratch):
    """The run's forward moves, from the trace's end line."""
    run = render("--trace", command_file, cwd=scratch)
    return int(run.stdout.splitlines()[-1].split()[6])


def expected_moves(run_moves, start=0, end=None, per_frame=None, frames=None, start_frame=False):
    """The moves the frames come after, worked out from the stated rules."""
    end = run_moves if end is None or end > run_moves else end
    span = end - start
    moves = [0] if start_frame else []
    if per_frame:
        moves += list(range(start + per_frame, end, per_frame)) + [end]
    else:
        count = frames or min(100, span)
        # round(i * span / count), halves up
        moves += [start + (2 * i * span + count) // (2 * count) for i in range(1, count + 1)]
    return moves


def picture_after(command_file, move, scratch, cache):
    """The RGB bytes of `zelva-render --move-limit move`'s picture."""
    key = (command_file, move)
    if key not in cache:
        render("--move-limit", move, "--output", "k.bmp", command_file, cwd=scratch).check_returncode()
        with Image.open(pathlib.Path(scratch) / "k.bmp") as picture:
            cache[key] = picture.convert("RGB").tobytes()
    return cache[key]


def decoded_frames(path):
    """Every frame as RGB bytes, with its time in milliseconds."""
    frames = []
    with Image.open(path) as animation:
        for index in range(animation.n_frames):
            animation.seek(index)
            frame = animation.convert("RGBA")
            alpha = frame.getchannel("A").tobytes()
            assert alpha == b"\xff" * len(alpha), f"frame {index} is not opaque"
            frames.append((frame.convert("RGB").tobytes(), animation.info["duration"]))
        loop = animation.info.get("loop")
    return frames, loop


def reduced(rgb):
    """Each channel to the nearest of 0, 51, ..., 255."""
    return bytes(51 * ((value + 25) // 51) for value in rgb)


def colours_of(pictures):
    return {picture[i:i + 3] for picture in pictures for i in range(0, len(picture), 3)}


def changed_box(before, after):
    """The bounding box (x, y, width, height) of the pixels that differ."""
    rows = [y for y in range(SIZE) if before[3 * SIZE * y:3 * SIZE * (y + 1)] != after[3 * SIZE * y:3 * SIZE * (y + 1)]]
    if not rows:
        return (0, 0, 1, 1)
    columns = [x for y in range(rows[0], rows[-1] + 1) for x in range(SIZE)
               if before[3 * (SIZE * y + x):3 * (SIZE * y + x + 1)] != after[3 * (SIZE * y + x):3 * (SIZE * y + x + 1)]]
    return (min(columns), rows[0], max(columns) - min(columns) + 1, rows[-1] - rows[0] + 1)


def png_frame_boxes(data):
    """The (x, y, width, height) of every fcTL chunk."""
    boxes, at = [], 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        if kind == b"fcTL":
            _, width, height, x, y = struct.unpack(">5I", data[at + 8:at + 28])
            boxes.append((x, y, width, height))
        at += 12 + length
    return boxes


def gif_frames(data):
    """The (x, y, width, height) of every image descriptor, with its LZW
    minimum code size and its sub-blocks joined."""
    frames, at = [], 13 + 3 * 256
    while data[at] != 0x3B:
        introducer = data[at]
        box = struct.unpack("<4H", data[at + 1:at + 9]) if introducer == 0x2C else None
        at += 10 if box else 2
        code_size = data[at] if box else None
        at += 1 if box else 0
        blocks = b""
        while data[at]:
            blocks += data[at + 1:at + 1 + data[at]]
            at += 1 + data[at]
        at += 1
        if box:
            frames.append((box, code_size, blocks))
    return frames


def strict_lzw_length(code_size, blocks):
    """The number of indices the LZW data holds, read strictly: it must end
    with the end code, read at the width the table has grown to, in its
    last byte (Pillow stops at the picture's last pixel, whatever follows)."""
    clear, end = 1 << code_size, (1 << code_size) + 1
    bit, width, lengths, previous, count = 0, code_size + 1, [], None, 0
    while True:
        code = int.from_bytes(blocks[bit // 8:bit // 8 + 3].ljust(3, b"\0"), "little") >> bit % 8 & (1 << width) - 1
        bit += width
        if code == clear:
            lengths, width, previous = [1] * clear + [0, 0], code_size + 1, None
            continue
        if code == end:
            break
        length = lengths[code] if code < len(lengths) else lengths[previous] + 1
        if previous is not None and len(lengths) < 4096:
            lengths.append(lengths[previous] + 1)
            if len(lengths) == 1 << width and width < 12:
                width += 1
        count, previous = count + length, code
    assert (bit + 7) // 8 == len(blocks), "bytes after the end code"
    return count


class Frames(unittest.TestCase):
    """Each case: an example, the options, the pace in expected_moves'
    words, and whether its frames hold more than 255 colours."""

    CASES = [
        ("square.txt", [], {}, False),
        ("colour_wheel.txt", ["--frames", "12"], {"frames": 12}, True),
        ("spiral.txt", ["--moves-per-frame", "50", "--frame-time", "300"], {"per_frame": 50}, True),
        ("star.txt", ["--start-frame"], {"start_frame": True}, False),
        ("koch.txt", ["--frames", "7"], {"frames": 7}, False),
        ("koch.txt", ["--from", "100", "--to", "250", "--moves-per-frame", "40"],
         {"start": 100, "end": 250, "per_frame": 40}, False),
        ("tree.txt", ["--from", "3", "--to", "99999", "--frames", "5"], {"start": 3, "frames": 5}, False),
        ("every_command.txt", ["--moves-per-frame", "1", "--frame-time", "2"], {"per_frame": 1}, False),
        ("spiral.txt", ["--to", "30", "--frames", "30"], {"end": 30, "frames": 30}, False),
    ]

    def check_animation(self, example, options, pace, many_colours, extension, scratch, cache):
        command_file = EXAMPLES / example
        output = pathlib.Path(scratch) / f"animation{extension}"
        run = render("--animate", output, *options, command_file, cwd=scratch)
        self.assertEqual((run.returncode, run.stderr), (0, ""))
        moves = expected_moves(run_moves(command_file, scratch), **pace)
        frames, loop = decoded_frames(output)
        self.assertEqual(loop, 0)
        self.assertEqual(len(frames), len(moves))
        pictures = [picture_after(command_file, move, scratch, cache) for move in moves]
        self.assertEqual(len(colours_of(pictures)) > 255, many_colours)
        exact = extension != ".gif" or not many_colours
        frame_ms = 10 * int(options[options.index("--frame-time") + 1]) if "--frame-time" in options else 50
        for index, (move, picture, (frame, duration)) in enumerate(zip(moves, pictures, frames)):
            with self.subTest(move=move):
                self.assertEqual(frame, picture if exact else reduced(picture))
                self.assertEqual(duration, max(frame_ms, HELD_MS) if index == len(moves) - 1 else frame_ms)
        data = output.read_bytes()
        if extension == ".gif":
            boxes = [box for box, _, _ in gif_frames(data)]
            for (_, _, width, height), code_size, blocks in gif_frames(data):
                self.assertEqual(strict_lzw_length(code_size, blocks), width * height)
        else:
            boxes = png_frame_boxes(data)
        shown = [picture if exact else reduced(picture) for picture in pictures]
        expected_boxes = [(0, 0, SIZE, SIZE)] + [changed_box(a, b) for a, b in zip(shown, shown[1:])]
        self.assertEqual(boxes, expected_boxes)

    def test_every_frame_is_the_picture_after_its_move(self):
        cache = {}
        with tempfile.TemporaryDirectory() as scratch:
            for example, options, pace, many_colours in self.CASES:
                for extension in (".gif", ".png"):
                    with self.subTest(example=example, options=options, format=extension):
                        self.check_animation(example, options, pace, many_colours, extension, scratch, cache)


def trace_end(command_file, move, scratch):
    """The turtle's picture point after `move`, and the pen's colour then
    as red, green, blue (None for a clear pen), from the trace."""
    lines = render("--trace", "--move-limit", move, command_file, cwd=scratch).stdout.splitlines()
    end = lines[-1].split()
    solid, colour = False, (0, 0, 0)
    for line in lines[:-1]:
        if line.startswith("style"):
            solid = line == "style solid"
        elif line.startswith("color"):
            value = int(line.split()[1], 16)
            colour = (value & 0xFF, value >> 8 & 0xFF, value >> 16 & 0xFF)
    return (int(end[10]) + 350, int(end[12]) + 350), colour if solid else None


class Turtle(unittest.TestCase):
    def test_is_drawn_where_it_stands_and_nowhere_else(self):
        command_file = EXAMPLES / "tree.txt"
        cache = {}
        with tempfile.TemporaryDirectory() as scratch:
            moves = expected_moves(run_moves(command_file, scratch), frames=6, start_frame=True)
            for extension in (".gif", ".png"):
                output = pathlib.Path(scratch) / f"turtle{extension}"
                run = render("--animate", output, "--frames", 6, "--turtle", "--start-frame", command_file,
                             cwd=scratch)
                self.assertEqual(run.returncode, 0, run.stderr)
                frames, _ = decoded_frames(output)
                self.assertEqual(len(frames), len(moves))
                for move, (frame, _) in zip(moves, frames):
                    with self.subTest(format=extension, move=move):
                        picture = picture_after(command_file, move, scratch, cache)
                        (x, y), pen = trace_end(command_file, move, scratch)
                        changed = {(i // 3 % SIZE, i // 3 // SIZE) for i in range(len(frame)) if frame[i] != picture[i]}
                        self.assertTrue(changed)
                        self.assertLessEqual(max(max(abs(px - x), abs(py - y)) for px, py in changed), 18)
                        middle = 3 * (SIZE * y + x)
                        self.assertEqual(tuple(frame[middle:middle + 3]), pen or (255, 255, 255))
                        # Its outline is dark grey.
                        self.assertIn(b"\x1d\x1d\x1d", frame)


class Failures(unittest.TestCase):
    """A range or pace the run cannot give, or a file that cannot be
    written: exit status 1, the reason, and no file left behind; an old
    file of that name is as it was."""

    CASES = [
        (["--from", "4"], "square.txt", "--from 4: the run ends at move 4"),
        (["--frames", "5"], "square.txt", "--frames 5: moves 0 to 4 give at most 4 frames"),
        (["--from", "1", "--moves-per-frame", "1"], "long.txt",
         "--moves-per-frame 1: moves 1 to 10002 would make 10001 frames, more than 10000"),
    ]

    def test_leave_no_file(self):
        with tempfile.TemporaryDirectory() as scratch, tempfile.TemporaryDirectory() as files:
            (pathlib.Path(files) / "long.txt").write_text("p(1)" + "f(1)r(1)" * 10002)
            for options, example, reason in self.CASES:
                command_file = EXAMPLES / example if example != "long.txt" else pathlib.Path(files) / example
                for name in ("new.gif", "old.png"):
                    with self.subTest(options=options, name=name):
                        old = pathlib.Path(scratch) / "old.png"
                        old.write_bytes(b"kept")
                        run = render("--animate", name, *options, command_file, cwd=scratch)
                        self.assertEqual((run.returncode, run.stderr), (1, f"zelva-render: {reason}\n"))
                        self.assertEqual(sorted(p.name for p in pathlib.Path(scratch).iterdir()), ["old.png"])
                        self.assertEqual(old.read_bytes(), b"kept")

    def test_unwritable_file_fails_before_the_run(self):
        with tempfile.TemporaryDirectory() as scratch:
            run = render("--animate", "none/a.gif", EXAMPLES / "square.txt", cwd=scratch)
            self.assertEqual((run.returncode, run.stderr),
                             (1, "zelva-render: Cannot create file none/a.gif: No such file or directory\n"))
            self.assertEqual(list(pathlib.Path(scratch).iterdir()), [])


class Progress(unittest.TestCase):
    def test_counts_the_frames_on_a_terminal_once_the_work_is_long(self):
        # A thousand frames of the million moves take seconds; standard
        # error is a terminal, standard output not.
        controller, terminal = pty.openpty()
        with tempfile.TemporaryDirectory() as scratch:
            run = subprocess.Popen([RENDER, "--animate", "a.png", "--frames", "1000", MILLION_MOVES], cwd=scratch,
                                   stdout=subprocess.DEVNULL, stderr=terminal)
            os.close(terminal)
            shown = b""
            while True:
                try:
                    piece = os.read(controller, 4096)
                except OSError:  # the terminal's other end closed
                    break
                if not piece:
                    break
                shown += piece
            self.assertEqual(run.wait(), 0)
        os.close(controller)
        self.assertIn(b"\rzelva-render: frame 1000 of 1000\x1b[K", shown)
        self.assertTrue(shown.endswith(b"\r\x1b[K"), shown[-40:])


if __name__ == "__main__":
    unittest.main()
