#!/usr/bin/env python3
"""A tree that grows by the same rule at every branch: a branch ends in two
shorter, thinner, greener ones, until the twigs are a few pixels long.
Prints the command file:  python3 make_tree.py > tree.txt"""

import math

from steered_turtle import SteeredTurtle

DEPTH = 10  # levels of branches, the trunk included
SPREAD = 24  # degrees each child leans away from its parent
SHRINK = 0.75  # a child's length, as a part of its parent's


def branch(turtle, x, y, length, heading, level):
    """Draws a branch from (x, y) and everything that grows on it."""
    end_x = x + length * math.cos(math.radians(heading))
    end_y = y + length * math.sin(math.radians(heading))
    # From brown bark at the trunk to bright leaves at the twigs.
    ripeness = level / (DEPTH - 1)
    turtle.pen(max(1, round(11 * (1 - ripeness))))
    turtle.colour(round(110 - 80 * ripeness), round(70 + 130 * ripeness), round(30 + 10 * ripeness))
    turtle.go_to(end_x, end_y)
    turtle.newline()
    if level + 1 < DEPTH:
        for lean in (-SPREAD, SPREAD):
            branch(turtle, end_x, end_y, length * SHRINK, heading + lean, level + 1)
    # Back to this branch's foot without drawing, for its sibling.
    turtle.jump_to(x, y)


turtle = SteeredTurtle()
turtle.jump_to(350, 680)  # the foot of the trunk, near the bottom edge
branch(turtle, 350, 680, 160, -90, 0)
print(turtle.text(), end="")
