#!/usr/bin/env python3
"""The Koch snowflake: each side of a triangle is cut in three and its middle
third replaced by the two sides of a smaller triangle, again and again.
Prints the command file:  python3 make_koch.py > koch.txt"""

import colorsys
import math

from steered_turtle import SteeredTurtle

LEVELS = 4  # 3 x 4^LEVELS sides: 768
SIDE = 540  # pixels from corner to corner of the first triangle


def koch_points(start, end, level):
    """The corners of one side after `level` cuts, without its end."""
    if level == 0:
        return [start]
    (x0, y0), (x1, y1) = start, end
    dx, dy = (x1 - x0) / 3, (y1 - y0) / 3
    a = (x0 + dx, y0 + dy)
    b = (x0 + 2 * dx, y0 + 2 * dy)
    # The new tip stands on the middle third, outward (left of a clockwise walk
    # on screen, where y grows downward).
    tip = (a[0] + dx / 2 + dy * math.sqrt(3) / 2, a[1] + dy / 2 - dx * math.sqrt(3) / 2)
    points = []
    for piece_start, piece_end in ((start, a), (a, tip), (tip, b), (b, end)):
        points += koch_points(piece_start, piece_end, level - 1)
    return points


# The first triangle, point up, centred on the picture's centre.
height = SIDE * math.sqrt(3) / 2
top = (350, 350 - height * 2 / 3)
right = (350 + SIDE / 2, 350 + height / 3)
left = (350 - SIDE / 2, 350 + height / 3)
# The snowflake's tips reach a third of the height above each side.
corners = []
for start, end in ((top, right), (right, left), (left, top)):
    corners += koch_points(start, end, LEVELS)
corners.append(top)

turtle = SteeredTurtle()
turtle.jump_to(*top)
turtle.pen(3)
for i, corner in enumerate(corners[1:]):
    if i % 16 == 0:
        # Once round the colour circle on the way round the snowflake.
        red, green, blue = colorsys.hsv_to_rgb(i / (len(corners) - 1), 0.85, 0.9)
        turtle.newline()
        turtle.colour(round(red * 255), round(green * 255), round(blue * 255))
    turtle.go_to(*corner)
print(turtle.text(), end="")
