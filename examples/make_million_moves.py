#!/usr/bin/env python3
"""A rotary harmonograph of exactly 1,000,000 forward moves: the pen rides a
slow circle and a fast one turning the other way, both slowly dying away.
It takes zelva a moment; the other examples take it no time at all.
Prints the command file:  python3 make_million_moves.py > million_moves.txt"""

import colorsys
import math

from steered_turtle import CENTRE, SteeredTurtle

MOVES = 1_000_000  # the default move limit: the run ends as the file does
TIME_STEP = 0.008  # the swings' time between two points of the curve
MOVES_PER_COLOUR = 2000


def swing(t):
    """Where the pen is at time t: a slow circle and a fast one turning the
    other way, both shrinking."""
    fade = math.exp(-0.00012 * t)
    x = 220 * math.cos(t) + 110 * math.cos(-4.003 * t)
    y = 220 * math.sin(t) + 110 * math.sin(-4.003 * t)
    return CENTRE + x * fade, CENTRE + y * fade


turtle = SteeredTurtle()
turtle.jump_to(*swing(0))
turtle.pen(1)
t = 0
colours = 0
while turtle.moves < MOVES:
    if turtle.moves >= colours * MOVES_PER_COLOUR:
        # Three times round the colour circle over the whole run.
        red, green, blue = colorsys.hsv_to_rgb(colours * MOVES_PER_COLOUR / MOVES * 3 % 1, 0.8, 0.9)
        turtle.newline()
        turtle.colour(round(red * 255), round(green * 255), round(blue * 255))
        colours += 1
    t += TIME_STEP
    turtle.go_to(*swing(t))
print(turtle.text(), end="")
