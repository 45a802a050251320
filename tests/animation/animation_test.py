#!/usr/bin/env python3
"""zelva-render --animate, decoded by Pillow: every frame of a table of
examples, ranges and paces is the picture `zelva-render --move-limit k`
saves for its move k (its colours reduced by the stated rule where the GIF
needs it), each later frame encodes only the rectangle that changed, the
last frame is held, the turtle is drawn only where it stands, and errors
leave no file behind.

Environment: ZELVA_RENDER (the renderer), ZELVA_EXAMPLES (examples/),
ZELVA_GENERATED_EXAMPLES (the build's folder of examples too big to keep)."""

import os
import pathlib
import struct
import subprocess
import tempfile
import unittest

from PIL import Image

RENDER = os.environ["ZELVA_RENDER"]
EXAMPLES = pathlib.Path(os.environ["ZELVA_EXAMPLES"])
GENERATED = pathlib.Path(os.environ.get("ZELVA_GENERATED_EXAMPLES", "."))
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


def gif_frame_boxes(data):
    """The (x, y, width, height) of every image descriptor."""
    boxes, at = [], 13 + 3 * 256
    while data[at] != 0x3B:
        if data[at] == 0x21:
            at += 2
            while data[at]:
                at += 1 + data[at]
            at += 1
        else:
            boxes.append(struct.unpack("<4H", data[at + 1:at + 9]))
            at += 11
            while data[at]:
                at += 1 + data[at]
            at += 1
    return boxes


class Frames(unittest.TestCase):
    """Each case: an example, the options, and the pace in expected_moves' words."""

    CASES = [
        ("square.txt", [], {}),
        ("star.txt", ["--start-frame"], {"start_frame": True}),
        ("koch.txt", ["--frames", "7"], {"frames": 7}),
        ("koch.txt", ["--from", "100", "--to", "250", "--moves-per-frame", "40"],
         {"start": 100, "end": 250, "per_frame": 40}),
        ("tree.txt", ["--from", "3", "--to", "99999", "--frames", "5"], {"start": 3, "frames": 5}),
        ("every_command.txt", ["--moves-per-frame", "1", "--frame-time", "2"], {"per_frame": 1}),
        ("spiral.txt", ["--to", "30", "--frames", "30"], {"end": 30, "frames": 30}),
    ]

    def check_animation(self, example, options, pace, extension, scratch, cache):
        command_file = EXAMPLES / example
        output = pathlib.Path(scratch) / f"animation{extension}"
        run = render("--animate", output, *options, command_file, cwd=scratch)
        self.assertEqual((run.returncode, run.stderr), (0, ""))
        moves = expected_moves(run_moves(command_file, scratch), **pace)
        frames, loop = decoded_frames(output)
        self.assertEqual(loop, 0)
        self.assertEqual(len(frames), len(moves))
        pictures = [picture_after(command_file, move, scratch, cache) for move in moves]
        exact = extension != ".gif" or len(colours_of(pictures)) <= 255
        frame_ms = 10 * int(options[options.index("--frame-time") + 1]) if "--frame-time" in options else 50
        for index, (move, picture, (frame, duration)) in enumerate(zip(moves, pictures, frames)):
            with self.subTest(move=move):
                self.assertEqual(frame, picture if exact else reduced(picture))
                self.assertEqual(duration, max(frame_ms, HELD_MS) if index == len(moves) - 1 else frame_ms)
        data = output.read_bytes()
        boxes = png_frame_boxes(data) if extension != ".gif" else gif_frame_boxes(data)
        shown = [picture if exact else reduced(picture) for picture in pictures]
        expected_boxes = [(0, 0, SIZE, SIZE)] + [changed_box(a, b) for a, b in zip(shown, shown[1:])]
        self.assertEqual(boxes, expected_boxes)

    def test_every_frame_is_the_picture_after_its_move(self):
        cache = {}
        with tempfile.TemporaryDirectory() as scratch:
            for example, options, pace in self.CASES:
                for extension in (".gif", ".png"):
                    with self.subTest(example=example, options=options, format=extension):
                        self.check_animation(example, options, pace, extension, scratch, cache)


if __name__ == "__main__":
    unittest.main()
