// The WebAssembly core (zelva_core.js, built from the same sources as
// zelva-render) behind a few calls. The command file and the work file live
// in the module's in-memory file system, under the window's names.

import createZelvaCore from './zelva_core.js';

export const COMMAND_FILE = 'soubor.txt';
export const WORK_FILE = 'data.txt';

export async function loadCore() {
  const module = await createZelvaCore();
  growFilesByDoubling(module.FS);
  return new Core(module);
}

// The in-memory file system grows a file past 1 MB by an eighth at a time,
// copying it whole each time: a 10 MB work file took some twenty copies,
// an eighth of a million-move run. Here a file grows at least to twice its
// size, and at once to `expectedSize` while that is set (the work file of a
// run is about as long as its command file), for at most twice the file's
// size in memory. Where the file system is not the one this was written
// for, it is left as it is.
let expectedSize = 0;

function growFilesByDoubling(FS) {
  const memfs = FS.filesystems?.MEMFS;
  if (typeof memfs?.expandFileStorage !== 'function') return;
  const expand = memfs.expandFileStorage;
  memfs.expandFileStorage = (node, capacity) => {
    const held = node.contents ? node.contents.length : 0;
    expand.call(memfs, node, capacity > held ? Math.max(capacity, held * 2, expectedSize) : capacity);
  };
}

// Enough for the browser to compile the run's code fully, at some 30 ms a
// run once compiled.
const WARM_UP_MOVES = 5000;
export const WARM_UP_RUNS = 2;
const WARM_UP_SLICE_MS = 2;
const WARM_UP_CHECKS = 4;
const WARM_UP_FILE = 'warm-up.txt';
const WARM_UP_WORK_FILE = 'warm-up-data.txt';

// zelva_view's numbers: 18, then three pairs for the numbers a command read.
const VIEW_FIELDS = 18 + 3 * 2;
const RUN_STATES = ['none', 'running', 'ended'];

// {
//   commands, words, moves, heading, x, y   as --trace's end line has them
//   pen: { solid, width, colour }            the picture's: what the next line draws with;
//                                           colour 0x00BBGGRR
//   lastShownMove                            the last move the timeline can show; null after a Clear
//   run                                      'none', 'running' or 'ended'
//   command: null, or the command just run:
//     { letter (its word's first byte, -1 when no word was ever read),
//       wordRead (false: the input had ended and the last word ran again),
//       from, to (its bytes in the command file; null when unknown),
//       line, column (of `from`, as --check counts them),
//       numbers: [{ value (the cell after the read), read (a digit was taken) }] }
// }
function readView(fields) {
  const [commands, words, moves, heading, x, y, solid, width, colour, lastShown, run, letter, wordRead,
    from, to, line, column, numberCount] = fields;
  const view = {
    commands, words, moves, heading, x, y,
    pen: { solid: solid === 1, width, colour: colour >>> 0 },
    lastShownMove: lastShown < 0 ? null : lastShown,
    run: RUN_STATES[run],
    command: null,
  };
  if (letter === -2) return view;
  const numbers = [];
  for (let i = 0; i < numberCount; ++i) numbers.push({ value: fields[18 + 2 * i], read: fields[19 + 2 * i] === 1 });
  view.command = {
    letter, wordRead: wordRead === 1, from: from < 0 ? null : from, to: to < 0 ? null : to, line, column, numbers,
  };
  return view;
}

export class Core {
  constructor(module) {
    this.module = module;
    const call = (name, result, parameters) => module.cwrap(name, result, parameters);
    this.errorText = call('zelva_error_text', 'string', []);
    this.startRunIn = call('zelva_start_run', 'number', ['string', 'string']);
    this.setMoveLimit = call('zelva_set_move_limit', null, ['number']);
    this.drawForIn = call('zelva_draw_for', 'number', ['number']);
    this.clear = call('zelva_clear', null, []);
    this.changedAreaIn = call('zelva_changed_area', 'number', ['number']);
    this.exportedData = call('zelva_exported_data', 'number', []);
    this.exportedSize = call('zelva_exported_size', 'number', []);
    this.exportBmpIn = call('zelva_export_bmp', 'number', []);
    this.exportSvgIn = call('zelva_export_svg', 'number', []);
    this.checkIn = call('zelva_check', 'number', ['string', 'string', 'number', 'number', 'number']);
    this.stepIn = call('zelva_step', 'number', []);
    this.stepMoveIn = call('zelva_step_move', 'number', []);
    this.showMoveIn = call('zelva_show_move', 'number', ['number']);
    this.viewInto = call('zelva_view', 'number', ['number']);
    // How many runs the page's session has started (the warm-up's are not).
    this.runsStarted = call('zelva_runs_started', 'number', []);
    this.warmUpBegin = call('zelva_warm_up_begin', 'number', ['string', 'number']);
    this.warmUpEnd = call('zelva_warm_up_end', null, ['string', 'string']);
    this.scratch = module._malloc(VIEW_FIELDS * 4);
  }

  // Calls `normalizing` with `bytes` as the command file, files growing at
  // once to its size. The command file goes once read: the work file holds
  // what a run needs.
  withCommandFile(bytes, normalizing) {
    const { FS } = this.module;
    // The file is `bytes` themselves, not a copy: nothing writes to the
    // command file, and the caller changes no byte of them.
    FS.writeFile(COMMAND_FILE, bytes, { canOwn: true });
    expectedSize = bytes.length;
    try {
      return normalizing();
    } finally {
      expectedSize = 0;
      FS.unlink(COMMAND_FILE);
    }
  }

  // Normalizes `bytes` as the command file and starts a run; throws the
  // pass's error.
  startRun(bytes, moveLimit) {
    this.setMoveLimit(moveLimit);
    const status = this.withCommandFile(bytes, () => this.startRunIn(COMMAND_FILE, WORK_FILE));
    if (status !== 0) throw new Error(this.errorText());
  }

  // Draws for about `budgetMs`; true once the run has ended.
  drawFor(budgetMs) {
    const status = this.drawForIn(budgetMs);
    if (status < 0) throw new Error(this.errorText());
    return status === 1;
  }

  // One command; true when one ran, false when the run had ended or ended
  // before it. Throws the run's error.
  step() {
    return this.advanced(this.stepIn());
  }

  // The commands up to the next forward move or the run's end; true when
  // any ran.
  stepMove() {
    return this.advanced(this.stepMoveIn());
  }

  // The run as it stood right after move `moves` (clamped to those that
  // can be shown); going on goes on from there.
  showMove(moves) {
    this.exportOrThrow(this.showMoveIn(moves));
  }

  advanced(status) {
    if (status < 0) throw new Error(this.errorText());
    return status === 1;
  }

  // A short drawing of the core's own, drawn in slices and painted as a
  // press draws and paints, on a page of the core's that nothing shows, and
  // forgotten: the browser then has compiled fully what a run spends its
  // time in before the first press (web/core/include/web/warm_up.h).
  // Drawn once; the page calls this WARM_UP_RUNS times, each in a task of
  // its own.
  warmUp() {
    this.onWarmUpPage(() => {
      this.setMoveLimit(WARM_UP_MOVES);
      this.exportOrThrow(this.startRunIn(WARM_UP_FILE, WARM_UP_WORK_FILE));
      do this.changedArea();
      while (!this.drawFor(WARM_UP_SLICE_MS));
      this.changedArea();
      this.view();
    });
  }

  // The check's warm-up, for the worker that checks (see warmUp): the
  // made-up drawing checked, its findings left unread.
  warmUpCheck() {
    this.onWarmUpPage(() => {
      for (let run = 0; run < WARM_UP_CHECKS; ++run) {
        this.exportOrThrow(this.checkIn(WARM_UP_FILE, WARM_UP_WORK_FILE, WARM_UP_MOVES, 0, this.scratch));
      }
    });
  }

  // Calls `act` with the made-up drawing as WARM_UP_FILE and the core's
  // functions acting on a page of its own, the page's own again after it.
  onWarmUpPage(act) {
    this.exportOrThrow(this.warmUpBegin(WARM_UP_FILE, WARM_UP_MOVES));
    try {
      act();
    } finally {
      this.warmUpEnd(WARM_UP_FILE, WARM_UP_WORK_FILE);
    }
  }

  // Where the run stands (see readView), for the turtle, its panel, the
  // editor's highlight and the timeline.
  view() {
    this.exportOrThrow(this.viewInto(this.scratch));
    return readView(this.module.HEAP32.subarray(this.scratch / 4, this.scratch / 4 + VIEW_FIELDS));
  }

  // What changed in the picture since the last call, as { x, y, image }
  // (an ImageData of the changed rectangle, to be used before the next
  // call into the core), or null when nothing did.
  changedArea() {
    const pointer = this.changedAreaIn(this.scratch);
    if (pointer === 0) return null;
    const [x, y, width, height] = this.module.HEAP32.subarray(this.scratch / 4, this.scratch / 4 + 4);
    const bytes = new Uint8ClampedArray(this.module.HEAPU8.buffer, pointer, width * height * 4);
    return { x, y, image: new ImageData(bytes, width, height) };
  }

  // The picture as zelva-render saves a BMP.
  bmp() {
    this.exportOrThrow(this.exportBmpIn());
    return this.exported();
  }

  // The lines since the last Clear as SVG; throws when they were too many.
  svg() {
    this.exportOrThrow(this.exportSvgIn());
    return this.exported();
  }

  // The work file of the last run, or null before the first.
  workFile() {
    const { FS } = this.module;
    return FS.analyzePath(WORK_FILE).exists ? FS.readFile(WORK_FILE) : null;
  }

  // The findings of zelva-render --check for `bytes`, as { findings, total }
  // with at most `maxShown` findings of { line, column, text }.
  check(bytes, moveLimit, maxShown) {
    const status = this.withCommandFile(bytes, () =>
      this.checkIn(COMMAND_FILE, WORK_FILE, moveLimit, maxShown, this.scratch));
    this.exportOrThrow(status);
    const total = this.module.HEAPU32[this.scratch / 4];
    const lines = new TextDecoder().decode(this.exported()).split('\n').slice(0, -1);
    const findings = lines.map((line) => {
      const [lineNumber, column, text] = line.split('\t');
      return { line: Number(lineNumber), column: Number(column), text };
    });
    return { findings, total };
  }

  exportOrThrow(status) {
    if (status !== 0) throw new Error(this.errorText());
  }

  // A copy of the last export's bytes.
  exported() {
    const pointer = this.exportedData();
    return this.module.HEAPU8.slice(pointer, pointer + this.exportedSize());
  }
}
