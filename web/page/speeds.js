// @ts-check
// The speeds of the select #speed, in commands a second. Instant is a run
// as fast as it goes, a slice between two frames; the others give every
// command (a word read, whatever it is) the same time, so that a forward
// move can be watched along its segment and a turn as it turns.
/** @type {Readonly<Record<string, number>>} */
export const COMMANDS_PER_SECOND = {
  slow: 1,
  medium: 10,
  fast: 100,
  instant: Infinity,
};

const DEFAULT_SPEED = 'instant';

// The share of a command's time its motion takes; the rest shows where it
// has brought the turtle before the next command starts.
export const MOTION_SHARE = 0.75;

/** @param {string} speed */
export function commandMs(speed) {
  return 1000 / (COMMANDS_PER_SECOND[speed] ?? COMMANDS_PER_SECOND[DEFAULT_SPEED]);
}

/** @param {string} speed */
export function isInstant(speed) {
  return commandMs(speed) === 0;
}
