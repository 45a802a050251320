#!/usr/bin/env python3
"""compare.py RUNS NAME:COMMAND NAME:COMMAND ... -- runs the commands in turn,
RUNS rounds, and prints each one's median and minimum wall time and the ratio
of every median to the last command's."""
import shlex
import statistics
import subprocess
import sys
import time


def main():
    rounds = int(sys.argv[1])
    commands = [arg.split(":", 1) for arg in sys.argv[2:]]
    times = {name: [] for name, _ in commands}
    for _ in range(rounds):
        for name, command in commands:
            start = time.perf_counter()
            subprocess.run(shlex.split(command), check=True, stdout=subprocess.DEVNULL)
            times[name].append(time.perf_counter() - start)
    base = statistics.median(times[commands[-1][0]])
    for name, _ in commands:
        median = statistics.median(times[name])
        print(f"{name:15s} median {median * 1000:8.1f} ms  min {min(times[name]) * 1000:8.1f} ms  "
              f"ratio {median / base:5.2f}")


if __name__ == "__main__":
    main()
