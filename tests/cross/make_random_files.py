#!/usr/bin/env python3
"""make_random_files.py [--right] COUNT FOLDER -- writes COUNT command files
of random commands, right and wrong, for drawing with two builds and
comparing the results byte for byte (tests/cross/compare_renders.sh with
ZELVA_COMPARE_RANDOM).

Beside well-formed commands in decimal, hexadecimal and octal, the files
hold the slips learners make and the bytes the text rules single out: a
missing "(" or ")", blanks for commas, upper-case letters, words that are no
command, numbers glued to letters, numbers past 64 bits, empty and extra
arguments, stray ")", CR, Ctrl-Z, NUL, a byte-order mark, words longer than
255 bytes and bytes from 0x80 up. Deterministic: file N has seed N.

With --right, every file is right, as a learner who makes no slip writes
one: well-formed commands with the numbers they take, in decimal and
hexadecimal within 32 bits, colour parts within 0 to 255, the pen visible
at the first forward move, and any layout between and inside commands
(blanks, tabs, line ends of any kind, long command names); zelva-render
--check finds nothing in them. File N has seed N there too.
"""
import pathlib
import random
import sys

LETTERS = b"lrpfc"


def number(rng):
    kind = rng.random()
    if kind < 0.5:
        value = rng.randrange(-400, 401)
    elif kind < 0.7:
        value = rng.randrange(-(1 << 31), 1 << 31)
    elif kind < 0.8:
        value = rng.choice((0, 90, 180, 270, 360, 450, -90, -180, -270, -360))
    elif kind < 0.9:
        return (rng.choice(("0x", "0X")) + "%x" % rng.randrange(0, 1 << 32)).encode()
    else:
        return b"0" + ("%o" % rng.randrange(0, 1 << 12)).encode()
    return str(value).encode()


def command(rng):
    letter = bytes([rng.choice(LETTERS)])
    if letter == b"c":
        args = [number(rng) for _ in range(3)]
    else:
        args = [number(rng)]
    if letter == b"f" and rng.random() < 0.7:
        args = [str(rng.randrange(-150, 151)).encode()]
    if letter == b"p" and rng.random() < 0.8:
        args = [str(rng.randrange(-2, 12)).encode()]
    word = letter
    if rng.random() < 0.05:
        word += rng.choice((b"orward", b"ight", b"eft", b"en", b"olour"))
    return word + b"(" + b",".join(args) + b")"


def slip(rng, text):
    kind = rng.randrange(16)
    if kind == 0:
        return text.replace(b"(", b" ", 1)
    if kind == 1:
        return text.replace(b")", b"", 1)
    if kind == 2:
        return text.replace(b",", b" ")
    if kind == 3:
        return text.upper()
    if kind == 4:
        return rng.choice((b"x(1)", b"forward", b"hello(2)", b"\xc5\xbe(10)", b"+(5)"))
    if kind == 5:
        return text.replace(b")", b"abc)", 1)
    if kind == 6:
        return text.replace(b")", b"99999999999999999999999)", 1)
    if kind == 7:
        return text.replace(b")", b",,)", 1)
    if kind == 8:
        return text + b")" * rng.randrange(1, 4)
    if kind == 9:
        return text.replace(b"(", b"(\r", 1)
    if kind == 10:
        return text + b"\x00" + bytes([rng.choice(LETTERS)])
    if kind == 11:
        return bytes([rng.choice(LETTERS)]) + b"w" * rng.randrange(250, 300) + b"(10)"
    if kind == 12:
        return bytes(rng.randrange(128, 256) for _ in range(rng.randrange(1, 6)))
    if kind == 13:
        return text.replace(b"(", b"()", 1)
    if kind == 14:
        return text + b"\t\x0b\x0c"
    return text.replace(b"(", b"(-", 1)


def command_file(rng):
    out = bytearray()
    if rng.random() < 0.05:
        out += b"\xef\xbb\xbf"
    if rng.random() < 0.7:
        out += b"p(%d)" % rng.randrange(1, 6)
    for _ in range(rng.randrange(0, 200)):
        text = command(rng)
        if rng.random() < 0.15:
            text = slip(rng, text)
        out += text
        out += rng.choice((b"", b" ", b"\n", b"\r\n", b"\r", b"  "))
    if rng.random() < 0.05:
        at = rng.randrange(0, len(out) + 1)
        out[at:at] = b"\x1a"
    return bytes(out)


def right_number(rng, low, high):
    value = rng.randrange(low, high + 1)
    kind = rng.random()
    if kind < 0.2 and value >= 0:
        digits = rng.choice(("%x", "%X")) % value
        return (rng.choice(("0x", "0X")) + "0" * rng.randrange(0, 2) + digits).encode()
    if kind < 0.25 and value > 0:
        return b"+%d" % value
    return str(value).encode()


def right_command(rng, letter, pen_low=-2):
    if letter == b"c":
        args = [right_number(rng, 0, 255) for _ in range(3)]
    elif letter == b"p":
        args = [right_number(rng, pen_low, 12)]
    elif rng.random() < 0.8:
        args = [right_number(rng, -400, 400)]
    else:
        args = [right_number(rng, -(1 << 31), (1 << 31) - 1)]
    word = letter
    if rng.random() < 0.05:
        word += {b"l": b"eft", b"r": b"ight", b"p": b"en", b"f": b"orward", b"c": b"olour"}[letter]
    blank = lambda: rng.choice((b"", b"", b" ", b"\t", b"\n", b"\r\n"))
    inside = [blank() + arg + blank() for arg in args]
    return word + blank() + b"(" + b",".join(inside) + b")"


def right_command_file(rng):
    out = bytearray()
    layout = (b"", b" ", b"\n", b"\r\n", b"\r", b"\t", b"  ")
    # Turns and colours may come before the pen.
    for _ in range(rng.randrange(0, 3)):
        out += right_command(rng, rng.choice((b"l", b"r", b"c"))) + rng.choice(layout)
    out += b"p(%d)" % rng.randrange(1, 10) + rng.choice(layout)
    moved = False
    for _ in range(rng.randrange(0, 200)):
        letter = bytes([rng.choice(LETTERS)])
        # The pen stays visible up to the first move, which so draws.
        out += right_command(rng, letter, -2 if moved else 1) + rng.choice(layout)
        moved |= letter == b"f"
    return bytes(out)


def main():
    arguments = sys.argv[1:]
    right = arguments[:1] == ["--right"]
    if right:
        arguments = arguments[1:]
    if len(arguments) != 2:
        sys.exit("usage: make_random_files.py [--right] COUNT FOLDER")
    count = int(arguments[0])
    folder = pathlib.Path(arguments[1])
    folder.mkdir(parents=True, exist_ok=True)
    make = right_command_file if right else command_file
    for index in range(count):
        (folder / ("random-%04d.txt" % index)).write_bytes(make(random.Random(index)))


if __name__ == "__main__":
    main()
