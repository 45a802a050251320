#!/usr/bin/env python3
"""make_random_files.py COUNT FOLDER -- writes COUNT command files of random
commands, right and wrong, for drawing with two builds and comparing the
results byte for byte (tests/cross/compare_renders.sh with
ZELVA_COMPARE_RANDOM).

Beside well-formed commands in decimal, hexadecimal and octal, the files
hold the slips learners make and the bytes the text rules single out: a
missing "(" or ")", blanks for commas, upper-case letters, words that are no
command, numbers glued to letters, numbers past 64 bits, empty and extra
arguments, stray ")", CR, Ctrl-Z, NUL, a byte-order mark, words longer than
255 bytes and bytes from 0x80 up. Deterministic: file N has seed N.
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


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: make_random_files.py COUNT FOLDER")
    count = int(sys.argv[1])
    folder = pathlib.Path(sys.argv[2])
    folder.mkdir(parents=True, exist_ok=True)
    for index in range(count):
        (folder / ("random-%04d.txt" % index)).write_bytes(command_file(random.Random(index)))


if __name__ == "__main__":
    main()
