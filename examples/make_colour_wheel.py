#!/usr/bin/env python3
"""A colour wheel: a spoke for every whole degree, each going from a pale
tint at the centre to its own hue at the rim, the hue turning once round.
Prints the command file:  python3 make_colour_wheel.py > colour_wheel.txt"""

import colorsys
import math

from steered_turtle import CENTRE, SteeredTurtle

RADIUS = 320
STEP = 16  # pixels of a spoke drawn in one colour
WIDTH = 8  # wide enough for neighbouring spokes to meet at the rim

turtle = SteeredTurtle()
turtle.pen(WIDTH)
for degree in range(360):
    red, green, blue = colorsys.hsv_to_rgb(degree / 360, 1, 1)
    angle = math.radians(degree)
    turtle.jump_to(CENTRE, CENTRE)
    for distance in range(STEP, RADIUS + 1, STEP):
        # Paler towards the centre: the hue mixed with white, up to 80 %, so
        # that the palest spoke still stands out from the white picture.
        pale = 0.8 * (1 - distance / RADIUS)
        turtle.colour(*(round(255 * (part + (1 - part) * pale)) for part in (red, green, blue)))
        turtle.go_to(CENTRE + distance * math.cos(angle), CENTRE + distance * math.sin(angle))
    turtle.newline()
print(turtle.text(), end="")
