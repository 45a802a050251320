"""A turtle that writes zelva commands and knows where zelva's turtle is.

zelva's turtle stands on whole pixels and turns by whole degrees: after each
forward move its position, counted from the picture's centre, is cut to
whole pixels (toward zero, so toward the centre). A path written as plain
"turn, go" steps therefore drifts a little at every slanted step, and a
figure that should close does not. This turtle is steered
instead: go_to() aims at the exact point from where the turtle really
stands, so the cut-off fractions never add up.

The make_*.py generators beside this file use it; each prints its command
file, e.g.  python3 make_tree.py > tree.txt
"""

import math

CENTRE = 350  # the turtle starts at (350, 350) of the 700 x 700 picture

# Headings zelva moves along exactly, without trigonometry: x and y steps.
AXIS_STEPS = {0: (1, 0), 90: (0, 1), -270: (0, 1), 180: (-1, 0), -180: (-1, 0), 270: (0, -1), -90: (0, -1)}


class SteeredTurtle:
    def __init__(self):
        self.x, self.y = CENTRE, CENTRE
        self.heading = -90  # as zelva counts it: degrees clockwise from +x, starting up
        self.width = 0  # the pen starts invisible
        self.moves = 0
        self.commands = []

    def pen(self, width):
        self.width = width
        self.commands.append(f"p({width})")

    def colour(self, red, green, blue):
        self.commands.append(f"c({red},{green},{blue})")

    def newline(self):
        """Starts a new line in the command file, for whoever reads it."""
        self.commands.append("\n")

    def heading_after(self, heading):
        """zelva's count of degrees after turn_to(heading): the shorter way
        round, unless that leaves -270..270, the only range in which the
        headings along the axes move exactly."""
        turned = self.heading + (heading - self.heading + 180) % 360 - 180
        if turned > 270:
            return turned - 360
        if turned < -270:
            return turned + 360
        return turned

    def turn_to(self, heading):
        """Turns to a whole-degree heading (any number of turns around)."""
        turn = self.heading_after(heading) - self.heading
        if turn > 0:
            self.commands.append(f"r({turn})")
        elif turn < 0:
            self.commands.append(f"l({-turn})")
        self.heading += turn

    def forward(self, n):
        self.commands.append(f"f({n})")
        self.moves += 1
        self.x, self.y = self.end_of_move(self.heading, n)

    def end_of_move(self, heading, n):
        """Where a move of n from here along `heading` ends; None if it ends
        so near a pixel's edge that zelva's sums, more precise than these,
        could cut it to the other side."""
        if heading in AXIS_STEPS:
            step_x, step_y = AXIS_STEPS[heading]
            return self.x + step_x * n, self.y + step_y * n
        angle = math.radians(heading)
        ends = (self.x - CENTRE + n * math.cos(angle), self.y - CENTRE + n * math.sin(angle))
        if any(abs(end - round(end)) < 1e-9 for end in ends):
            return None
        return tuple(CENTRE + math.trunc(end) for end in ends)

    def go_to(self, x, y):
        """Walks as straight as whole degrees allow to the nearest pixel of
        (x, y); returns False, without a move, if it is already there."""
        dx, dy = x - self.x, y - self.y
        n = round(math.hypot(dx, dy))
        if n == 0:
            return False
        heading = round(math.degrees(math.atan2(dy, dx)))
        # A pixel further or a degree aside, where the exact move is doubtful.
        for heading_aside, n_aside in ((0, 0), (0, 1), (0, -1), (1, 0), (-1, 0)):
            if n + n_aside > 0 and self.end_of_move(self.heading_after(heading + heading_aside), n + n_aside):
                heading, n = heading + heading_aside, n + n_aside
                break
        else:
            raise ValueError(f"no certain move from ({self.x}, {self.y}) to ({x}, {y})")
        self.turn_to(heading)
        self.forward(n)
        return True

    def jump_to(self, x, y):
        """Goes to (x, y) without drawing, then takes up the pen again."""
        width = self.width
        self.pen(0)
        self.go_to(x, y)
        if width:
            self.pen(width)

    def text(self):
        """The command file: commands separated by blanks, lines as asked."""
        return " ".join(self.commands).replace(" \n ", "\n").strip() + "\n"
