#!/usr/bin/env python3
"""Writes the seed corpora in fuzz/corpus/<target>/ from examples/*.txt and
the cases the unit tests hold as the interesting ones. Rerun after changing
it; the fuzzers only read these folders (new finds go to the build folder).
Regression inputs found by fuzzing are kept beside the seeds under names
starting with "regression-", which this script leaves alone."""

import pathlib
import struct

HERE = pathlib.Path(__file__).resolve().parent
EXAMPLES = sorted((HERE.parent / "examples").glob("*.txt"))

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

    def integral(self, value, low, high):
        span, offset, chunk = high - low, 0, b""
        value -= low
        while offset < 32 and span >> offset > 0:
            chunk += bytes([(value >> offset) & 0xFF])
            offset += 8
        # Later integrals are taken before this one, so they go in front;
        # least significant byte first puts the most significant at the end.
        self.tail = chunk + self.tail
        return self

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


def main():
    for name, data in command_files():
        write("normalize", name, data)
        write("read", name, read_input(normalized(data)))
    for name, data in command_files():
        write("run", name, struct.pack("<i", MOVE_LIMITS.get(name, 1000000)) + data)
    write("run", "square-limit-zero", struct.pack("<i", 0) + COMMAND_FILES["square"])
    write("run", "square-limit-negative", struct.pack("<i", -1) + COMMAND_FILES["square"])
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
