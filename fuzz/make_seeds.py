#!/usr/bin/env python3
"""Writes the seed corpora in fuzz/corpus/<target>/ from examples/*.txt and
the cases the unit tests hold as the interesting ones. Rerun after changing
it; the fuzzers only read these folders (new finds go to the build folder).
Regression inputs found by fuzzing are kept beside the seeds under names
starting with "regression-", which this script leaves alone."""

import pathlib
import struct

HERE = pathlib.Path(__file__).resolve().parent
# The examples small enough for a seed: libFuzzer makes no input longer than
# its longest seed, and long inputs make every execution slow.
MAX_EXAMPLE_SIZE = 16 * 1024
EXAMPLES = [path for path in sorted((HERE.parent / "examples").glob("*.txt"))
            if path.stat().st_size <= MAX_EXAMPLE_SIZE]

COMMAND_FILES = {
    "crlf-lines": b"f(10)\r\nl(90)\r\n",
    "blank-between": b"f(10) l(90)",
    "lone-cr": b"f(10)\rl(90)\r",
    "tab-and-blanks": b"\tc(255, 0, 128)",
    "cr-inside-number": b"f(1\r0)",
    "double-comma": b"c(255,,0)",
    "extra-closer": b"f(10))",
    "leading-closer": b")f(10)",
    "unclosed-last": b"f(10)\nl(90",
    "ctrl-z-ends": b"f(10)\x1al(90)",
    "ctrl-z-first": b"\x1af(10)",
    "byte-order-mark": b"\xef\xbb\xbff(1)",
    "nul-and-high-bytes": b"f(\x001)\x80\xff(\xc3\xa9)",
    "square": b"p(1)f(100)r(90)f(100)r(90)f(100)r(90)f(100)r(90)",
    "trig-headings": b"p(1)r(45)f(10)r(15)f(10)r(300)f(100)l(180)f(-50)",
    "limit-two": b"p(1)f(10)f(10)c(255,0,0)f(10)",
    "number-stops-word": b"p(1)f(100r(90)f(50)",
    "no-commands": b"F(100)r(90)f(10)",
    "long-word": b"p(1)forward(10)",
    "colours": b"p(1)c(10,20,30)c(255)f(1)c(300,-5,128)",
    "number-bases": b"p(1)f(0x10)f(010)f(08)r(90)f(5)",
    "missing-number": b"p(1)f(10)f()",
    "wrapping-number": b"p(1)f(4294967295)r(2147483647)f(18446744073709551616)",
    "wide-pen": b"p(2147483647)f(1)p(3)r(1)f(1000000)",
    "only-closers": b")))))",
}

NUMBER_TEXTS = [
    b"4294967296", b"4294967295", b"2147483648", b"-2147483649",
    b"18446744073709551615", b"18446744073709551616", b"-99999999999999999999",
    b"0x", b"-0x", b"0X1f", b"0xFFFFFFFFFFFFFFFFF", b"010", b"08", b"0777777777777777777777",
    b"+-5", b"-", b"+", b" \t\n\v\f\r12", b"\x0012", b"1z",
]

# Where reading ahead from a guessed start goes wrong or has to carry what
# came before: numbers read across a line end, failed reads at a chunk's
# start, long runs of blanks and line ends, words longer than a chunk.
READ_AHEAD_FILES = {
    "numbers-across-lines": b"p(1)f)10)r)45)f)20)l)(90)f(30)" * 8,
    "failed-turns": b"p(1)r(30)f(10)l()f(10)r()f(5)c(1,,3)f(7)" * 8,
    "blank-runs": b"p(1)f(10)" + b")" * 200 + b"r(45)" + b" " * 300 + b"f(10)",
    "long-words": b"p(1)" + b"forward" * 100 + b"(5)r(30)f(9)",
    "many-moves": b"p(1)" + b"".join(b"f(%d)r(%d)" % (i % 97, 91 + i % 89) for i in range(400)),
}

# Move limits other than the usual 1000000.
MOVE_LIMITS = {"limit-two": 2, "example-spiral": 50}


def write(target, name, data):
    folder = HERE / "corpus" / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)


def command_files():
    for path in EXAMPLES:
        yield "example-" + path.stem, path.read_bytes()
    yield from COMMAND_FILES.items()


def normalized(data):
    """The work file a command file gives, as the read target's text."""
    cut = data.split(b"\x1a")[0].replace(b"\r", b"")
    out = bytearray()
    for byte in cut:
        if byte in b" \t\n":
            continue
        out += {ord("("): b" ", ord(","): b" ", ord(")"): b"\r\n"}.get(byte, bytes([byte]))
    return bytes(out)


def read_input(text, plan=0b01010101, through_file=False, filler=b" ", offset=0):
    header = bytes([0x01 if through_file else 0x00, filler[0], offset, 0, plan])
    return header + text


class Provider:
    """Builds input for FuzzedDataProvider, which takes integers from the end
    of the data, most significant byte first, as many bytes as the range
    needs."""

    def __init__(self):
        self.tail = b""

    def integral(self, value, low, high, bits=32):
        span, offset, chunk = high - low, 0, b""
        value -= low
        while offset < bits and span >> offset > 0:
            chunk += bytes([(value >> offset) & 0xFF])
            offset += 8
        # Later integrals are taken before this one, so they go in front;
        # least significant byte first puts the most significant at the end.
        self.tail = chunk + self.tail
        return self

    def integral64(self, value, low, high):
        """As integral, for ranges of up to 64 bits."""
        return self.integral(value, low, high, bits=64)

    def data(self):
        return self.tail


def raster_input(picture, line, width, raw_coordinates=(False,) * 4, raw_width=False, grid=(700, 700)):
    flags = (1 if picture else 0) | (32 if raw_width else 0)
    for bit, raw in enumerate(raw_coordinates):
        flags |= (2 << bit) if raw else 0
    provider = Provider().integral(flags, 0, 255)
    if not picture:
        provider.integral(grid[0], 1, 48).integral(grid[1], 1, 48)
    extents = (grid[0], grid[1], grid[0], grid[1])
    for value, raw, extent in zip(line, raw_coordinates, extents):
        if raw:
            provider.integral(value, -2**31, 2**31 - 1)
        else:
            provider.integral(value, -4 * extent, 5 * extent)
    if raw_width:
        provider.integral(width, -2**31, 2**31 - 1)
    else:
        provider.integral(width, -2, 40)
    return provider.data()


SVG_PALETTE = (0x000000, 0x0000FF, 0x123456)


def svg_point(provider, point, extent):
    """Near the canvas, else as raw int32s; returns whether raw."""
    (width, height) = extent
    near = -width <= point[0] <= 2 * width and -height <= point[1] <= 2 * height
    if near:
        provider.integral(point[0], -width, 2 * width).integral(point[1], -height, 2 * height)
    else:
        provider.integral(point[0], -2**31, 2**31 - 1).integral(point[1], -2**31, 2**31 - 1)
    return not near


def svg_lines_input(lines, canvas=None, repeats=None):
    """Each line: (pen, start, end): pen (width, colour) or None to keep the
    last; start a point or None to go on from the last end; end a point or
    None for a line of length 0."""
    mode = (2 if canvas else 0) | (4 if repeats else 0)
    provider = Provider().integral(mode, 0, 255)
    extent = canvas or (700, 700)
    if canvas:
        provider.integral(canvas[0], 1, 64).integral(canvas[1], 1, 64)
    if repeats:
        provider.integral(repeats, 1, 1024)
    for pen, start, end in lines:
        # The op byte comes first but depends on what follows: build the
        # rest, then put the op in front of it.
        rest = Provider()
        op = 0
        if pen:
            op |= 1
            width, colour = pen
            if 0 <= width <= 12:
                rest.integral(width, 0, 12)
            else:
                op |= 2
                rest.integral(width, 0, 2**31 - 1)
            if colour in SVG_PALETTE:
                rest.integral(SVG_PALETTE.index(colour), 0, 2)
            else:
                op |= 4
                rest.integral(colour, 0, 0xFFFFFF)
        if start:
            op |= 8 | (16 if svg_point(rest, start, extent) else 0)
        if end:
            op |= 64 if svg_point(rest, end, extent) else 0
        else:
            op |= 32
        provider.integral(op, 0, 255)
        provider.tail = rest.tail + provider.tail
    return provider.data()


def svg_numbers_input(values):
    """Each value: ("bits", double), ("scaled", integer, power) for integer
    / 2^power, or ("thousandths", count, steps in the last place)."""
    provider = Provider().integral(1, 0, 255)
    for value in values:
        if value[0] == "bits":
            provider.integral(0, 0, 2)
            bits = struct.unpack("<Q", struct.pack("<d", value[1]))[0]
            provider.integral64(bits, 0, 2**64 - 1)
        elif value[0] == "scaled":
            provider.integral(1, 0, 2).integral64(value[1], -2**53 + 1, 2**53 - 1).integral(value[2], 0, 60)
        else:
            provider.integral(2, 0, 2).integral64(value[1], -2**40, 2**40).integral(value[2], -3, 3)
    return provider.data()


def svg_seeds():
    red, blue = 0x0000FF, 0xFF0000
    square = [((1, 0), (300, 300), (400, 300)), (None, None, (400, 400)), (None, None, (300, 400)),
              (None, None, (300, 300))]
    yield "thin-square", svg_lines_input(square)
    yield "pens-change-mid-path", svg_lines_input(
        [((1, 0), (10, 10), (100, 10)), ((3, red), None, (100, 100)), ((4, red), None, (10, 100)),
         ((0, 0x123456), None, (10, 10)), ((1, 0x123456), None, (50, 50))])
    yield "dots", svg_lines_input(
        [((6, blue), (100, 100), None), ((6, blue), (100, 100), None), ((5, blue), (200, 200), None),
         (None, None, (250, 200)), (None, None, None), ((1, 0), (5, 5), None), ((8, 0), (699, 699), None)])
    yield "clipped-out-and-back", svg_lines_input(
        [((1, 0), (350, 350), (1400, 350)), (None, None, (350, 351)), ((7, red), (-700, -700), (1400, 1400)),
         (None, None, (-700, 1400))])
    yield "far-points", svg_lines_input(
        [((1, 0), (-2**31, 5), (2**31 - 1, 694)), ((9, red), (2**31 - 1, -2**31), (-2**31, 2**31 - 1)),
         ((2**31 - 1, 0xABCDEF), (350, 350), (360, 360))])
    yield "corner-touch", svg_lines_input(
        [((1, 0), (-3, 1), (1, -3)), ((2, 0), (-4, 2), (2, -4)), ((1, 0), (705, 702), (702, 705))])
    # A closed path of three points repeated into polylines of more than
    # the most points, and a document longer than one piece of the sink.
    yield "long-polyline", svg_lines_input(
        [((3, red), (100, 100), (600, 120)), (None, None, (350, 650)), (None, None, (100, 100))], repeats=1024)
    yield "small-canvas", svg_lines_input(
        [((1, 0), (-5, -5), (20, 17)), ((2, red), None, (0, 17)), (None, None, None), ((3, 0), (8, 8), (8, -40))],
        canvas=(17, 23))
    yield "numbers", svg_numbers_input(
        [("bits", 0.0), ("bits", -0.0), ("bits", 0.0005), ("bits", -0.0004999), ("bits", 2.0**53 - 1),
         ("bits", 700.0625), ("scaled", 125, 11), ("scaled", -3, 4), ("scaled", 1, 60),
         ("thousandths", 1234567, 1), ("thousandths", -5, -1), ("thousandths", 0, 3)])


def animation_seeds():
    """The animation fuzz target's seeds: a mode byte (0 deflate, 1 LZW, 2
    Huffman lengths), then its data."""
    fibonacci = [1, 1]
    while len(fibonacci) < 24:
        fibonacci.append(fibonacci[-1] + fibonacci[-2])
    return {
        "deflate-example": b"\0" + (HERE.parent / "examples" / "koch.txt").read_bytes()[:4000],
        "deflate-run": b"\0" + b"\xff" * 3000 + bytes(range(256)) * 4,
        "lzw-ramp": b"\1" + bytes(range(256)) * 20,
        "lzw-long-run": b"\1" + b"\x07" * 6000,
        "huffman-deep": b"\2\0" + b"".join(struct.pack("<H", min(f, 65535)) for f in fibonacci),
        "huffman-flat": b"\2\x08" + struct.pack("<H", 5) * 286,
    }


def main():
    for name, data in command_files():
        write("normalize", name, data)
        write("read", name, read_input(normalized(data)))
    # The run, the check and the description take the same input: the move
    # limit, then the command file.
    for target in ("run", "check", "describe"):
        for name, data in command_files():
            write(target, name, struct.pack("<i", MOVE_LIMITS.get(name, 1000000)) + data)
        write(target, "square-limit-zero", struct.pack("<i", 0) + COMMAND_FILES["square"])
        write(target, "square-limit-negative", struct.pack("<i", -1) + COMMAND_FILES["square"])
    for name, data in list(command_files()) + list(READ_AHEAD_FILES.items()):
        write("read_ahead", name, struct.pack("<i", MOVE_LIMITS.get(name, 1000000)) + data)
    write("read_ahead", "many-moves-limit-300", struct.pack("<i", 300) + READ_AHEAD_FILES["many-moves"])
    for name, data in svg_seeds():
        write("svg", name, data)
    for name, data in animation_seeds().items():
        write("animation", name, data)
    for index, text in enumerate(NUMBER_TEXTS):
        write("read", f"number-{index:02}", read_input(text + b" 7 f", plan=0b11111111))
    # Text straddling the refill boundary of a file source.
    write("read", "file-boundary-blanks", read_input(b"f 10\r\nl 90\r\n", through_file=True, offset=3))
    write("read", "file-boundary-crs", read_input(b"\r\n12\x1a34", through_file=True, filler=b"\r", offset=1))
    write("read", "file-boundary-zeros", read_input(b"0012 f", plan=0xFF, through_file=True, filler=b"0", offset=2))

    lines = {
        "centre-to-right-edge": (True, (350, 350, 1000, 350), 1),
        "ten-pixels": (True, (10, 10, 20, 10), 1),
        "outside": (True, (-100, -100, -10, 800), 1),
        "steep-across": (True, (1000, 350, 350, 351), 0),
        "wide-three": (True, (350, 350, 350, 340), 3),
        "zero-length-wide": (True, (5, 5, 5, 5), 9),
        "negative-width": (True, (0, 0, 699, 699), -5),
        "grid-diagonal": (False, (-3, -3, 60, 60), 1),
        "grid-wide": (False, (-10, 7, 40, 9), 6),
    }
    for name, (picture, line, width) in lines.items():
        grid = (700, 700) if picture else (17, 23)
        write("raster", name, raster_input(picture, line, width, raw_width=not -2 <= width <= 40, grid=grid))
    write("raster", "huge-width", raster_input(True, (350, 350, 360, 360), 2**31 - 1, raw_width=True))
    write("raster", "far-ends", raster_input(True, (-2**31, 5, 2**31 - 1, 694), 1, raw_coordinates=(True,) * 4))
    write("raster", "far-wide", raster_input(False, (-2**31, -2**31, 2**31 - 1, 2**31 - 1), 7,
                                             raw_coordinates=(True,) * 4, grid=(31, 29)))


if __name__ == "__main__":
    main()
