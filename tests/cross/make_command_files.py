#!/usr/bin/env python3
"""make_command_files.py FOLDER -- writes command files full of the moves in
which two processors are most likely to draw differently, for drawing on both
and comparing the results byte for byte (tests/cross/compare_renders.sh).

Each file is one kind of trouble, in several files of the same kind, named
KIND-NN.txt:
  random-headings      any 32-bit heading, lengths from 1 to 2^31 - 1
  axis-multiples       multiples of 90 and of 360: the seven axis headings
                       and the many more that take the trigonometric move
                       (450, 810, -630, 360 * 5000000, ...)
  headings-near-ends   headings within a few thousand of -2^31, 2^31 - 1
                       and the multiples of 90 and 360 nearest to them
  coordinates-near-ends  the turtle driven to the ends of int32 and moved
                       across them
  steered              short moves at headings many turns from zero, steered
                       back towards the centre so that the picture shows them
  wide-pens            the same with pens from 2 to 2^31 - 1 pixels wide,
                       now and then a clear one
Long moves come straight back, so that their lines cross the picture, and a
turtle far off turns back towards the centre.
Numbers are written in decimal, hexadecimal and octal, some with a multiple
of 2^32 added, which the reading wraps away.

Deterministic: each file has a seed of its own, so a file that differs is
drawn again by writing the set again.
"""
import math
import pathlib
import random
import sys

INT32_MIN = -(1 << 31)
INT32_MAX = (1 << 31) - 1
LENGTHS = (1, 100, 1 << 20, INT32_MAX)
EXACT_STEPS = {0: (1, 0), 90: (0, 1), -270: (0, 1), 180: (-1, 0), -180: (-1, 0), 270: (0, -1), -90: (0, -1)}
FILES_OF_EACH_KIND = 10
COMMANDS_PER_FILE = 2500


def wrap32(value):
    """The signed 32-bit value with the low 32 bits of value."""
    return (value + (1 << 31)) % (1 << 32) - (1 << 31)


class CommandWriter:
    """Writes commands and follows the turtle roughly (in double precision,
    which is close enough for steering), its heading exactly."""

    def __init__(self, rng):
        self.rng = rng
        self.words = []
        self.heading = -90
        self.x = 0.0
        self.y = 0.0

    def number(self, value):
        """value as the reading takes it, in one of the forms it accepts."""
        form = self.rng.random()
        if form < 0.6:
            return str(value)
        if form < 0.8:
            return ("-" if value < 0 else "") + "0x%X" % abs(value)
        if form < 0.9:
            return ("-" if value < 0 else "") + "0%o" % abs(value)
        # Only the low 32 bits count.
        return str(value % (1 << 32) + self.rng.randrange(1, 1 << 20) * (1 << 32))

    def command(self, letter, *values):
        self.words.append("%s(%s)" % (letter, ",".join(self.number(value) for value in values)))

    def turn_to(self, heading):
        turn = wrap32(heading - self.heading)
        if self.rng.random() < 0.5:
            self.command("r", turn)
        else:
            self.command("l", wrap32(-turn))
        self.heading = wrap32(heading)

    def forward(self, length):
        self.command("f", length)
        step = EXACT_STEPS.get(self.heading)
        if step is not None:
            x, y = self.x + step[0] * length, self.y + step[1] * length
        else:
            angle = math.radians(self.heading % 360)
            x, y = self.x + math.cos(angle) * length, self.y + math.sin(angle) * length
        self.x, self.y = float(wrap32(int(x))), float(wrap32(int(y)))

    def pen(self, width):
        self.command("p", width)

    def colour(self):
        # Parts beyond 0..255 are clamped.
        self.command("c", *(self.rng.randrange(-40, 300) for _ in range(3)))

    def heading_towards_centre(self):
        """Whole degrees from the turtle towards the centre, within 40 of it."""
        return round(math.degrees(math.atan2(-self.y, -self.x))) + self.rng.randrange(-40, 41)

    def text(self):
        lines = (" ".join(self.words[i:i + 8]) for i in range(0, len(self.words), 8))
        return "\n".join(lines) + "\n"


def any_length(rng):
    pick = rng.random()
    if pick < 0.4:
        return rng.randrange(1, 1000)
    if pick < 0.6:
        return rng.choice(LENGTHS)
    if pick < 0.75:
        return -rng.choice(LENGTHS)
    return rng.randrange(INT32_MIN, INT32_MAX + 1)


def forward_near_centre(out, length):
    """A long move comes back the same way, so that its line crosses the
    picture."""
    out.forward(length)
    if abs(length) > 300:
        out.forward(wrap32(-length))


def turns(rng, unit):
    """A number of turns of unit degrees, mostly a few, else any that fits."""
    if rng.random() < 0.7:
        return rng.randrange(-40, 41)
    return rng.randrange(INT32_MIN // unit + 2, INT32_MAX // unit - 2)


def back_towards_centre(out, heading_unit):
    """From far off, a move towards the centre at a heading that is a
    multiple of heading_unit, many turns from zero."""
    rng = out.rng
    towards = heading_unit * round(out.heading_towards_centre() / heading_unit)
    out.turn_to(towards + 360 * turns(rng, 360))
    out.forward(rng.randrange(100, 300))


def random_headings(out):
    out.pen(1)
    rng = out.rng
    while len(out.words) < COMMANDS_PER_FILE:
        if max(abs(out.x), abs(out.y)) > 300:
            back_towards_centre(out, 1)
        out.turn_to(rng.randrange(INT32_MIN, INT32_MAX + 1))
        forward_near_centre(out, any_length(rng))


def axis_multiples(out):
    out.pen(1)
    rng = out.rng
    while len(out.words) < COMMANDS_PER_FILE:
        if max(abs(out.x), abs(out.y)) > 300:
            back_towards_centre(out, 90)
        unit = rng.choice((90, 360))
        out.turn_to(unit * turns(rng, unit))
        forward_near_centre(out, rng.choice(LENGTHS) if rng.random() < 0.3 else rng.randrange(-300, 301))


def headings_near_ends(out):
    out.pen(1)
    rng = out.rng
    largest_multiples = [INT32_MAX // unit * unit for unit in (90, 360)]
    anchors = [INT32_MIN, INT32_MAX] + largest_multiples + [-m for m in largest_multiples]
    while len(out.words) < COMMANDS_PER_FILE:
        if max(abs(out.x), abs(out.y)) > 300:
            back_towards_centre(out, 1)
        out.turn_to(wrap32(rng.choice(anchors) + rng.randrange(-3000, 3001)))
        forward_near_centre(out, any_length(rng))


def coordinates_near_ends(out):
    out.pen(1)
    rng = out.rng
    while len(out.words) < COMMANDS_PER_FILE:
        # An exact move to a few hundred pixels before an end of one axis...
        axis_heading = rng.choice((0, 90, 180, 270, -90, -180, -270))
        out.turn_to(axis_heading)
        dx, dy = EXACT_STEPS[axis_heading]
        along = out.x * dx + out.y * dy
        out.forward(wrap32(INT32_MAX - rng.randrange(0, 600) - int(along)))
        # ...then short moves every way, across that end and back.
        for _ in range(rng.randrange(20, 60)):
            out.turn_to(rng.randrange(INT32_MIN, INT32_MAX + 1))
            out.forward(rng.randrange(-400, 401))


def steered(out, pen_width=lambda rng: rng.choice((1, 1, 2, 3, 5))):
    """Short moves kept near the centre, every heading many turns from zero."""
    rng = out.rng
    out.pen(1)
    while len(out.words) < COMMANDS_PER_FILE:
        if rng.random() < 0.05:
            out.pen(pen_width(rng))
        if rng.random() < 0.03:
            out.colour()
        if max(abs(out.x), abs(out.y)) > 300:
            back_towards_centre(out, 1)
            continue
        out.turn_to(rng.randrange(0, 360) + 360 * turns(rng, 360))
        out.forward(rng.randrange(1, 120))


def wide_pen_width(rng):
    # Now and then a clear pen, or one wider than the picture.
    if rng.random() < 0.1:
        return rng.choice((0, -5, 701, 5000, 1 << 20, INT32_MAX))
    return rng.randrange(2, 41)


def wide_pens(out):
    steered(out, wide_pen_width)


KINDS = {
    "random-headings": random_headings,
    "axis-multiples": axis_multiples,
    "headings-near-ends": headings_near_ends,
    "coordinates-near-ends": coordinates_near_ends,
    "steered": steered,
    "wide-pens": wide_pens,
}


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_command_files.py FOLDER")
    folder = pathlib.Path(sys.argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    for kind_number, (kind, write) in enumerate(KINDS.items()):
        for index in range(FILES_OF_EACH_KIND):
            out = CommandWriter(random.Random(1000 * kind_number + index))
            write(out)
            (folder / ("%s-%02d.txt" % (kind, index))).write_text(out.text())


if __name__ == "__main__":
    main()
