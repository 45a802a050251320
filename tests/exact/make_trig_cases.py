#!/usr/bin/env python3
"""Writes tests/exact/trig_cases.h: headings, the angles the trigonometric
move forms from them, and the cosines and sines of those angles rounded to
64-bit significands, worked out here with python integers and mpmath alone,
independently of the C++ code they test.

The angle of a heading h is h times the degrees-to-radians factor
0x8EFA351294E9C8AF * 2^-69 rounded to a 64-bit significand, then to a
53-bit one, both to nearest with ties to even. Its cosine and sine are
taken at 600 bits and rounded to 64-bit significands.

The cases:
- the headings of the move's edge-case tables, small multiples of 90 and
  360, and the ends of the 32-bit range;
- the multiples of 90 whose angles come closest to a multiple of pi/2
  (the smallest sines and cosines there are; found by trying every
  multiple of 90 in the 32-bit range, the only headings whose angles come
  near one), and those closest to an odd multiple of pi/4;
- the headings, among 1..RANGE and as many random ones, whose cosine or
  sine comes closest to a midpoint between two 64-bit significands;
- some random headings;
- headings whose angle the first of its two roundings changes: rounded
  straight to a double, heading * factor gives the neighbouring double
  (about 1 heading in 4,096; bench/heading_census counts them all). A few
  small ones, and a few near the ends of the range, where the angle's last
  place is largest, chosen so that a move of 2^31 - 1 or -2^31 from the
  centre ends elsewhere with the other angle.

It also writes those long moves with their end points, which it works out
as the move defines them: the length times the cosine (sine) rounded to a
64-bit significand, plus the coordinate, rounded again, truncated toward
zero, and the low 32 bits read as a signed number.

Needs python3-mpmath (scripts/install-deps.sh tables); the search for the
angles nearest multiples of pi/2 takes a few minutes. Usage:
    python3 tests/exact/make_trig_cases.py > tests/exact/trig_cases.h
"""
import random
import sys
from fractions import Fraction

import mpmath

FACTOR_SIGNIFICAND = 0x8EFA351294E9C8AF
FACTOR_EXPONENT = -69
RANGE = 300000
CLOSEST = 12


def round_to_bits(value, bits):
    """A positive integer rounded to `bits` significant bits, to nearest with
    ties to even: (significand, exponent) with value ~ significand * 2^exponent."""
    length = value.bit_length()
    if length <= bits:
        return value, 0
    shift = length - bits
    kept = value >> shift
    rest = value & ((1 << shift) - 1)
    half = 1 << (shift - 1)
    if rest > half or (rest == half and kept & 1):
        kept += 1
        if kept.bit_length() > bits:
            kept >>= 1
            shift += 1
    return kept, shift


def angle_of(heading):
    """The move's angle as (negative, significand, exponent), an exact double."""
    if heading == 0:
        return False, 0, 0
    extended, shift = round_to_bits(abs(heading) * FACTOR_SIGNIFICAND, 64)
    double, more = round_to_bits(extended, 53)
    return heading < 0, double, shift + more + FACTOR_EXPONENT


def angle_rounded_once(heading):
    """The angle without the first rounding: heading * factor rounded
    straight to a double, as (negative, significand, exponent)."""
    double, shift = round_to_bits(abs(heading) * FACTOR_SIGNIFICAND, 53)
    return heading < 0, double, shift + FACTOR_EXPONENT


def rounded_fraction(value, bits=64):
    """An exact rational rounded to `bits` significant bits, to nearest with
    ties to even."""
    if value == 0:
        return value
    size = abs(value)
    exponent = size.numerator.bit_length() - size.denominator.bit_length() - bits
    while size / Fraction(2) ** exponent >= 2**bits:
        exponent += 1
    while size / Fraction(2) ** exponent < 2 ** (bits - 1):
        exponent -= 1
    scaled = size / Fraction(2) ** exponent
    kept = scaled.numerator // scaled.denominator
    rest = scaled - kept
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and kept % 2 == 1):
        kept += 1
    result = kept * Fraction(2) ** exponent
    return -result if value < 0 else result


def extended_fraction(rounded):
    negative, exponent, significand = rounded
    value = significand * Fraction(2) ** exponent
    return -value if negative else value


def moved_coordinate(coordinate, n, ratio):
    """The move's new coordinate: n * ratio rounded to 64 bits, plus the
    coordinate, rounded again, truncated toward zero, low 32 bits signed."""
    total = rounded_fraction(rounded_fraction(n * ratio) + coordinate)
    whole = abs(total.numerator) // total.denominator
    whole = -whole if total < 0 else whole
    low = whole & 0xFFFFFFFF
    return low - 2**32 if low >= 2**31 else low


def move_end(angle, n):
    """Where a move of n from the centre ends at this angle."""
    mpmath.mp.prec = 600
    x = angle_value(angle)
    cosine, _ = rounded_extended(mpmath.cos(x))
    sine, _ = rounded_extended(mpmath.sin(x))
    return (moved_coordinate(0, n, extended_fraction(cosine)), moved_coordinate(0, n, extended_fraction(sine)))


def first_rounding_changes(rng, small_count, long_count):
    """Headings whose angle the first rounding changes: the first few in size
    from 1 on, and random ones within 2^30 of the ends of the range whose
    long move from the centre ends elsewhere without the first rounding,
    with that move as (heading, n, end)."""
    small = []
    heading = 1
    while len(small) < small_count:
        if angle_of(heading) != angle_rounded_once(heading):
            small.append(heading)
        heading += 1
    moves = []
    while len(moves) < long_count:
        heading = rng.choice((-1, 1)) * rng.randint(2**30, 2**31 - 1)
        if angle_of(heading) == angle_rounded_once(heading):
            continue
        n = 2**31 - 1 if len(moves) % 2 == 0 else -(2**31)
        end = move_end(angle_of(heading), n)
        if end != move_end(angle_rounded_once(heading), n):
            moves.append((heading, n, end))
    return small, moves


def angle_bits(angle):
    negative, significand, exponent = angle
    if significand == 0:
        return 0
    # significand has 53 bits: value = 1.fraction * 2^(exponent + 52)
    biased = exponent + 52 + 1023
    return (negative << 63) | (biased << 52) | (significand & ((1 << 52) - 1))


def angle_value(angle):
    negative, significand, exponent = angle
    value = mpmath.ldexp(mpmath.mpf(significand), exponent)
    return -value if negative else value


def rounded_extended(value):
    """(negative, exponent, significand) of value rounded to 64 bits, and the
    distance of value from the nearest rounding midpoint in units of the
    last place (0.5 means on a representable value)."""
    if value == 0:
        return (False, 0, 0), mpmath.mpf(0.5)
    negative = value < 0
    magnitude = abs(value)
    exponent = int(mpmath.floor(mpmath.log(magnitude, 2))) - 63
    scaled = mpmath.ldexp(magnitude, -exponent)
    while scaled >= 2**64:
        exponent += 1
        scaled = mpmath.ldexp(magnitude, -exponent)
    while scaled < 2**63:
        exponent -= 1
        scaled = mpmath.ldexp(magnitude, -exponent)
    nearest = int(mpmath.nint(scaled))
    midpoint_distance = abs(abs(scaled - mpmath.floor(scaled)) - mpmath.mpf(0.5))
    if nearest == 2**64:
        nearest = 2**63
        exponent += 1
    return (negative, exponent, nearest), midpoint_distance


def nearest_multiples_of_quarter_pi(count):
    """Multiples of 90 (and of 45) whose angles lie closest to a multiple of
    pi/2 (of pi/4), by an exact integer search over the whole range."""
    precision = 256
    mpmath.mp.prec = 2 * precision
    quarter_pi = int(mpmath.floor(mpmath.pi / 4 * mpmath.mpf(2) ** precision))
    best_half = []
    best_quarter = []
    for k in range(1, 2**31 // 45 + 1):
        _, significand, exponent = angle_of(45 * k)
        # angle - k pi/4, scaled by 2^precision
        distance = abs((significand << (exponent + precision)) - k * quarter_pi)
        target = best_half if k % 2 == 0 else best_quarter
        if len(target) < count or distance < target[-1][0]:
            target.append((distance, 45 * k))
            target.sort()
            del target[count:]
    return [h for _, h in best_half], [h for _, h in best_quarter]


def hardest_to_round(headings, count):
    mpmath.mp.prec = 160
    scored = []
    for heading in headings:
        x = angle_value(angle_of(heading))
        for name, function in (("cos", mpmath.cos), ("sin", mpmath.sin)):
            _, distance = rounded_extended(function(x))
            scored.append((distance, heading, name))
    scored.sort()
    chosen = []
    for _, heading, _ in scored:
        if heading not in chosen:
            chosen.append(heading)
        if len(chosen) == count:
            break
    return chosen


def main():
    rng = random.Random(20240611)
    table = [-45, 30, 45, 60, 120, 135, 150, 210, 240, 300, 1, 360, 450, -1, 2, 89, 91, 179, 181,
             269, 271, 359, 361, -360, -450, 720, 1080, 3600, -3600, 36000, 900000, -900000]
    table += [90 * k for k in (-9, -7, -5, -4, -3, 4, 5, 7, 9, 1000, 12345, -54321)]
    table += [-2**31, 2**31 - 1, -(2**31 - 1), 2**31 - 2, 90 * (2**31 // 90), -90 * (2**31 // 90)]

    print("searching the multiples of 45 ...", file=sys.stderr)
    near_half_pi, near_quarter_pi = nearest_multiples_of_quarter_pi(CLOSEST)
    print("searching for midpoints ...", file=sys.stderr)
    candidates = list(range(1, RANGE + 1)) + [rng.randint(-2**31, 2**31 - 1) for _ in range(RANGE)]
    hard = hardest_to_round(candidates, 2 * CLOSEST)
    randoms = [rng.randint(-2**31, 2**31 - 1) for _ in range(40)] + [rng.randint(-4000, 4000) for _ in range(40)]
    print("searching for angles the first rounding changes ...", file=sys.stderr)
    small_once, long_moves = first_rounding_changes(random.Random(20251216), 3, 6)

    groups = [("edge-case tables, multiples of 90 and 360, the range's ends", table),
              ("multiples of 90 with angles nearest a multiple of pi/2", near_half_pi),
              ("odd multiples of 45 with angles nearest an odd multiple of pi/4", near_quarter_pi),
              ("cosine or sine nearest a rounding midpoint", hard),
              ("random", randoms),
              ("angles the first rounding changes", small_once + [h for h, _, _ in long_moves])]

    mpmath.mp.prec = 600
    out = ["#pragma once",
           "// Generated by tests/exact/make_trig_cases.py (python integers and mpmath at",
           "// 600 bits); do not edit. Each case: a heading, the bits of the double angle the",
           "// move forms from it, and that angle's cosine and sine rounded to 64-bit",
           "// significands as {negative, exponent, significand} (value = significand *",
           "// 2^exponent). The comment gives the smaller distance of either from a rounding",
           "// midpoint, in units of the last place.",
           "",
           "#include <cstdint>",
           "",
           "namespace zelva::exact::trig_cases {",
           "",
           "struct Rounded {",
           "    bool negative;",
           "    std::int32_t exponent;",
           "    std::uint64_t significand;",
           "};",
           "",
           "struct Case {",
           "    std::int32_t heading;",
           "    std::uint64_t angle_bits;",
           "    Rounded cosine;",
           "    Rounded sine;",
           "};",
           "",
           "inline constexpr Case kCases[] = {"]
    seen = set()
    for title, headings in groups:
        out.append(f"    // {title}")
        for heading in headings:
            if heading in seen or heading in (0, 90, 180, 270, -90, -180, -270):
                continue
            seen.add(heading)
            angle = angle_of(heading)
            x = angle_value(angle)
            (cn, ce, cs), cd = rounded_extended(mpmath.cos(x))
            (sn, se, ss), sd = rounded_extended(mpmath.sin(x))
            nearest = mpmath.nstr(min(cd, sd), 3, min_fixed=-5, max_fixed=0)
            out.append(f"    {{{heading}, 0x{angle_bits(angle):016X}, "
                       f"{{{str(cn).lower()}, {ce}, 0x{cs:016X}}}, "
                       f"{{{str(sn).lower()}, {se}, 0x{ss:016X}}}}},  // {nearest}")
    out.append("};")
    out.append("")
    out += ["struct Move {",
            "    std::int32_t heading;",
            "    std::int32_t n;",
            "    std::int32_t x;",
            "    std::int32_t y;",
            "};",
            "",
            "// Moves of n from (0, 0) at headings whose angle, rounded straight to a",
            "// double, would be the neighbouring one and end the move elsewhere: where",
            "// they end with the move's two roundings.",
            "inline constexpr Move kLongMoves[] = {"]
    for heading, n, (x, y) in long_moves:
        out.append(f"    {{{heading}, {n}, {x}, {y}}},")
    out.append("};")
    out.append("")
    out.append("}  // namespace zelva::exact::trig_cases")
    print("\n".join(out))


if __name__ == "__main__":
    main()
