// @ts-check
// The WebAssembly core (zelva_core.js, built from the same sources as
// zelva-render) and its sessions: the one module that calls it. A session
// is a picture with its pen, the lines drawn since its last Clear and a run
// on it; the page keeps one, the warm-up makes one of its own and drops it
// (warm_up.js), and the check's worker makes one for its checks. Its
// command file and work file live in the module's in-memory file system,
// under names of the session's own.
//
// The core's functions, its status and the records it writes are those of
// web/core/include/web/binding.h and page_records.h, as the generated
// core_boundary.js lays them out: every call that can fail goes through
// check(), and every record is read by its fields' names.

import {
  ANIMATION_RECORD, AREA_RECORD, CHECK_RECORD, FUNCTIONS, PROGRESS_RECORD, STATUS, VIEW_RECORD,
} from './generated/core_boundary.js';
import createZelvaCore from './zelva_core.js';

/** @typedef {import('./generated/core_boundary.js').Layout} Layout */
/** @typedef {import('./generated/core_boundary.js').ViewFields} ViewFields */
/** @typedef {import('./generated/core_boundary.js').AreaFields} AreaFields */
/** @typedef {import('./generated/core_boundary.js').CheckFields} CheckFields */
/** @typedef {import('./generated/core_boundary.js').AnimationFields} AnimationFields */
/** @typedef {import('./generated/core_boundary.js').ProgressFields} ProgressFields */

/**
 * What emscripten's module gives this file: its memory, its file system and
 * cwrap.
 * @typedef {{
 *   HEAPU8: Uint8Array<ArrayBuffer>,
 *   FS: any,
 *   cwrap: (name: string, result: string | null, parameters: string[]) => (...args: any[]) => any,
 *   _malloc: (size: number) => number,
 *   _free: (pointer: number) => void,
 * }} CoreModule
 */

/**
 * Where a session's run stands (the core's ViewRecord, by name):
 * commands, words, moves, heading, x and y as --trace's end line has them;
 * the picture's pen, which the next line draws with; the last move the
 * timeline can show (null after a Clear); and the command just run, when it
 * is known (after a step or a move shown, not after a slice).
 * @typedef {{
 *   commands: number, words: number, moves: number, heading: number, x: number, y: number,
 *   pen: Pen,
 *   lastShownMove: number | null,
 *   run: 'none' | 'running' | 'ended',
 *   command: Command | null,
 * }} View
 */

/**
 * The pen; colour is 0x00BBGGRR.
 * @typedef {{ solid: boolean, width: number, colour: number }} Pen
 */

/**
 * The command just run: whether its word was read (false: the input had
 * ended and the last word ran again); its bytes from..to in the command
 * file with the line and column of the first, as --check counts them (null
 * where the command file could not be read again); and each number it read.
 * @typedef {{
 *   wordRead: boolean,
 *   from: number | null, to: number | null, line: number, column: number,
 *   numbers: CommandNumber[],
 * }} Command
 */

/**
 * A number a command read: the cell after the read, whether a digit was
 * taken, and the bytes from..to of the command file the read took (null
 * where the command file could not be read again).
 * @typedef {{ value: number, read: boolean, from: number | null, to: number | null }} CommandNumber
 */

/**
 * A finding of the check; line and column 0 for one about the file as a
 * whole.
 * @typedef {{ line: number, column: number, text: string }} Finding
 */

/** An error the core reported: its text is for the user. */
export class CoreError extends Error {}

/**
 * Loads a core of its own: the page and its worker each load one.
 * @returns {Promise<Core>}
 */
export async function loadCore() {
  return new Core(await createZelvaCore());
}

export class Core {
  /** @param {CoreModule} module */
  constructor(module) {
    this.module = module;
    /** @type {Record<string, (...args: any[]) => any>} */
    this.call = {};
    for (const [name, { result, parameters }] of Object.entries(FUNCTIONS)) {
      this.call[name] = module.cwrap(name, result, parameters);
    }
    // While a run's command file is written, its size: the work file grows
    // to it at once (see growFilesAtOnce).
    this.expectedSize = 0;
    /** Whether the file system's growth is the one below (a test holds it). */
    this.growsFilesAtOnce = growFilesAtOnce(module.FS, () => this.expectedSize);
  }

  /**
   * A new session, whose command file and work file go by these names: no
   * other session of this core may use them while it lives.
   * @param {{ commandFile?: string, workFile?: string }} [names]
   */
  openSession({ commandFile = 'soubor.txt', workFile = 'data.txt' } = {}) {
    return new CoreSession(this, { commandFile, workFile });
  }
}

/**
 * The in-memory file system grows a file past 1 MB by an eighth at a time,
 * copying it whole each time: a 10 MB work file took some twenty copies, an
 * eighth of a million-move run. Here a file grows at least to twice its
 * size, and at once to `expectedSize()` (the work file of a run is about as
 * long as its command file), for at most twice the file's size in memory.
 * Where the file system is not the one this was written for, it is left as
 * it is, and the answer is false.
 * @param {any} FS
 * @param {() => number} expectedSize
 */
function growFilesAtOnce(FS, expectedSize) {
  const memfs = FS.filesystems?.MEMFS;
  if (typeof memfs?.expandFileStorage !== 'function') return false;
  const expand = memfs.expandFileStorage;
  memfs.expandFileStorage = (/** @type {any} */ node, /** @type {number} */ capacity) => {
    const held = node.contents ? node.contents.length : 0;
    expand.call(memfs, node, capacity > held ? Math.max(capacity, held * 2, expectedSize()) : capacity);
  };
  return true;
}

// The most bytes a record takes: the one buffer a session's calls write into.
const RECORD_BYTES = Math.max(
  VIEW_RECORD.size, AREA_RECORD.size, CHECK_RECORD.size, ANIMATION_RECORD.size, PROGRESS_RECORD.size);

/**
 * A record's fields, read by name from the module's memory at `pointer`.
 * @param {Layout} layout
 * @param {Uint8Array} heap
 * @param {number} pointer
 * @returns {Record<string, number | boolean | (number | boolean)[]>}
 */
function readRecord(layout, heap, pointer) {
  const data = new DataView(heap.buffer, heap.byteOffset + pointer, layout.size);
  /** @type {Record<string, number | boolean | (number | boolean)[]>} */
  const fields = {};
  for (const { name, type, offset, count } of layout.fields) {
    const value = (/** @type {number} */ i) => {
      if (type === 'bool') return data.getUint8(offset + i) !== 0;
      return type === 'u32' ? data.getUint32(offset + 4 * i, true) : data.getInt32(offset + 4 * i, true);
    };
    fields[name] = count === 1 ? value(0) : Array.from({ length: count }, (_, i) => value(i));
  }
  return fields;
}

/**
 * Writes a record's fields by name into the module's memory at `pointer`,
 * every field of the layout given.
 * @param {Layout} layout
 * @param {Uint8Array} heap
 * @param {number} pointer
 * @param {Record<string, number | boolean>} fields
 */
function writeRecord(layout, heap, pointer, fields) {
  heap.fill(0, pointer, pointer + layout.size);
  const data = new DataView(heap.buffer, heap.byteOffset + pointer, layout.size);
  for (const { name, type, offset, count } of layout.fields) {
    const value = fields[name];
    if (count !== 1 || value === undefined) throw new Error(`no value for the record's field ${name}`);
    if (type === 'bool') data.setUint8(offset, value ? 1 : 0);
    else if (type === 'u32') data.setUint32(offset, Number(value), true);
    else data.setInt32(offset, Number(value), true);
  }
}

/**
 * An animation's choices, those of zelva-render --animate: the format;
 * the range, after move `from` up to move `to` (null: the run's end); the
 * pace, a frame after every `movesPerFrame` moves or `frames` frames (0 for
 * both: the default); each frame's time in hundredths of a second; the
 * turtle on the frames; a first frame before the first move.
 * @typedef {{
 *   format: 'gif' | 'apng', from: number, to: number | null, movesPerFrame: number, frames: number,
 *   frameTime: number, turtle: boolean, startFrame: boolean,
 * }} AnimationChoice
 */

/**
 * How far an animation has got: the frames encoded of all (a GIF whose
 * exact colours ran out is encoded again with reduced ones, counting from
 * 0 again), and the file once it is whole.
 * @typedef {{
 *   done: number, total: number, reducingColours: boolean, file: Uint8Array<ArrayBuffer> | null,
 * }} AnimationProgress
 */

/**
 * The page's view of the core's ViewRecord.
 * @param {ViewFields} fields
 * @returns {View}
 */
function viewOf(fields) {
  return {
    commands: fields.commands,
    words: fields.words,
    moves: fields.moves,
    heading: fields.heading,
    x: fields.x,
    y: fields.y,
    pen: { solid: fields.penSolid, width: fields.penWidth, colour: fields.penColour },
    lastShownMove: fields.hasLastShownMove ? fields.lastShownMove : null,
    run: !fields.hasRun ? 'none' : fields.ended ? 'ended' : 'running',
    command: fields.hasCommand ? commandOf(fields) : null,
  };
}

/**
 * @param {ViewFields} fields
 * @returns {Command}
 */
function commandOf(fields) {
  const known = fields.hasSpan;
  const numbers = [];
  for (let i = 0; i < fields.numberCount; ++i) {
    numbers.push({
      value: fields.numberValues[i],
      read: fields.numbersRead[i],
      from: known ? fields.numberFrom[i] : null,
      to: known ? fields.numberTo[i] : null,
    });
  }
  return {
    wordRead: fields.wordRead,
    from: known ? fields.from : null,
    to: known ? fields.to : null,
    line: fields.line,
    column: fields.column,
    numbers,
  };
}

export class CoreSession {
  /**
   * @param {Core} core
   * @param {{ commandFile: string, workFile: string }} names
   */
  constructor(core, { commandFile, workFile }) {
    this.core = core;
    this.call = core.call;
    this.commandFile = commandFile;
    this.workFile = workFile;
    /** @type {number} */
    this.handle = this.call.zelva_session_new();
    this.record = core.module._malloc(RECORD_BYTES);
  }

  /** Ends the session, and its work file with it. */
  close() {
    this.call.zelva_session_free(this.handle);
    this.core.module._free(this.record);
    const { FS } = this.core.module;
    if (FS.analyzePath(this.workFile).exists) FS.unlink(this.workFile);
  }

  /**
   * Throws the session's error unless `status` says the call was done.
   * @param {number} status
   */
  check(status) {
    if (status !== STATUS.done) throw new CoreError(this.call.zelva_error_text(this.handle));
  }

  /**
   * Calls `act` with `bytes` as the session's command file, the files it
   * writes growing at once to their size. The command file goes once read:
   * the work file holds what a run needs.
   * @template T
   * @param {Uint8Array} bytes
   * @param {() => T} act
   * @returns {T}
   */
  withCommandFile(bytes, act) {
    const { core, commandFile } = this;
    const { FS } = core.module;
    // The file is `bytes` themselves, not a copy: nothing writes to the
    // command file, and the caller changes no byte of them.
    FS.writeFile(commandFile, bytes, { canOwn: true });
    core.expectedSize = bytes.length;
    try {
      return act();
    } finally {
      core.expectedSize = 0;
      FS.unlink(commandFile);
    }
  }

  /**
   * The value the run's move-limit query answers from now on: it counts
   * from the next command.
   * @param {number} limit
   */
  setMoveLimit(limit) {
    this.call.zelva_set_move_limit(this.handle, limit);
  }

  /**
   * Normalizes `bytes` as the command file and starts a run on them.
   * @param {Uint8Array} bytes
   */
  startRun(bytes) {
    this.withCommandFile(bytes, () => this.check(this.call.zelva_start_run(this.handle, this.commandFile, this.workFile)));
  }

  /**
   * Draws on for about `budgetMs`.
   * @param {number} budgetMs
   */
  drawFor(budgetMs) {
    this.check(this.call.zelva_draw_for(this.handle, budgetMs));
  }

  /** One command, unless the run has ended or ends before it. */
  step() {
    this.check(this.call.zelva_step(this.handle));
  }

  /** The commands up to the next forward move or the run's end. */
  stepMove() {
    this.check(this.call.zelva_step_move(this.handle));
  }

  /**
   * The run as it stood right after move `moves` (clamped to those that can
   * be shown); going on goes on from there.
   * @param {number} moves
   */
  showMove(moves) {
    this.check(this.call.zelva_show_move(this.handle, moves));
  }

  /** @returns {number} the runs this session was asked to start */
  runsStarted() {
    return this.call.zelva_runs_started(this.handle);
  }

  /** @returns {View} where the run stands */
  view() {
    this.check(this.call.zelva_view(this.handle, this.record));
    return viewOf(/** @type {ViewFields} */ (readRecord(VIEW_RECORD, this.core.module.HEAPU8, this.record)));
  }

  /** The Clear button. */
  clear() {
    this.call.zelva_clear(this.handle);
  }

  /**
   * What changed in the picture since the last call, as { x, y, image }
   * (an ImageData of the changed rectangle, good until the session's next
   * call), or null when nothing did.
   * @returns {{ x: number, y: number, image: ImageData } | null}
   */
  changedArea() {
    const pointer = this.call.zelva_changed_area(this.handle, this.record);
    if (pointer === 0) return null;
    const { HEAPU8 } = this.core.module;
    const { x, y, width, height } = /** @type {AreaFields} */ (readRecord(AREA_RECORD, HEAPU8, this.record));
    const bytes = new Uint8ClampedArray(HEAPU8.buffer, pointer, width * height * 4);
    return { x, y, image: new ImageData(bytes, width, height) };
  }

  /** @returns {Uint8Array<ArrayBuffer>} the picture as zelva-render saves a BMP */
  bmp() {
    this.check(this.call.zelva_export_bmp(this.handle));
    return this.exported();
  }

  /** @returns {Uint8Array<ArrayBuffer>} the lines since the last Clear as SVG; throws when they were too many */
  svg() {
    this.check(this.call.zelva_export_svg(this.handle));
    return this.exported();
  }

  /** @returns {Uint8Array<ArrayBuffer> | null} the work file of the last run, or null before the first */
  workBytes() {
    const { FS } = this.core.module;
    return FS.analyzePath(this.workFile).exists ? FS.readFile(this.workFile) : null;
  }

  /**
   * The findings of zelva-render --check for `bytes`, at most `maxShown` of
   * them, and the count of all.
   * @param {Uint8Array} bytes
   * @param {number} moveLimit
   * @param {number} maxShown
   * @returns {{ findings: Finding[], total: number }}
   */
  findingsOf(bytes, moveLimit, maxShown) {
    this.withCommandFile(bytes, () => this.check(
      this.call.zelva_check(this.handle, this.commandFile, this.workFile, moveLimit, maxShown, this.record)));
    const { total } = /** @type {CheckFields} */ (readRecord(CHECK_RECORD, this.core.module.HEAPU8, this.record));
    const lines = new TextDecoder().decode(this.exported()).split('\n').slice(0, -1);
    const findings = lines.map((line) => {
      const [lineNumber, column, text] = line.split('\t');
      return { line: Number(lineNumber), column: Number(column), text };
    });
    return { findings, total };
  }

  /**
   * Starts an animation of `bytes` as the command file under `moveLimit`,
   * as zelva-render --move-limit --animate makes it, on a run of its own:
   * the session's picture and run stay as they are. Throws for a choice
   * the run cannot give, naming the field at fault.
   * @param {Uint8Array} bytes
   * @param {number} moveLimit
   * @param {AnimationChoice} choice
   */
  startAnimation(bytes, moveLimit, choice) {
    /** @type {AnimationFields} */
    const fields = {
      apng: choice.format === 'apng',
      from: choice.from,
      movesPerFrame: choice.movesPerFrame,
      frames: choice.frames,
      frameTime: choice.frameTime,
      turtle: choice.turtle,
      startFrame: choice.startFrame,
      hasTo: choice.to !== null,
      to: choice.to ?? 0,
    };
    writeRecord(ANIMATION_RECORD, this.core.module.HEAPU8, this.record, fields);
    this.withCommandFile(bytes, () => this.check(this.call.zelva_animation_start(
      this.handle, this.commandFile, this.workFile, moveLimit, this.record)));
  }

  /**
   * Encodes the animation's frames for about `budgetMs`; once they are all
   * in, the progress holds the file and the animation is gone.
   * @param {number} budgetMs
   * @returns {AnimationProgress}
   */
  encodeAnimation(budgetMs) {
    this.check(this.call.zelva_animation_encode(this.handle, budgetMs, this.record));
    const progress = /** @type {ProgressFields} */ (readRecord(PROGRESS_RECORD, this.core.module.HEAPU8, this.record));
    return {
      done: progress.framesDone,
      total: progress.framesTotal,
      reducingColours: progress.reducingColours,
      file: progress.finished ? this.exported() : null,
    };
  }

  /** Gives up the animation under way, if there is one. */
  cancelAnimation() {
    this.call.zelva_animation_cancel(this.handle);
  }

  /**
   * The warm-up's made-up drawing of `moves` forward moves, as a command
   * file.
   * @param {number} moves
   * @returns {Uint8Array<ArrayBuffer>}
   */
  warmUpDrawing(moves) {
    this.check(this.call.zelva_export_warm_up_drawing(this.handle, moves));
    return this.exported();
  }

  /** @returns {Uint8Array<ArrayBuffer>} a copy of the last export's bytes */
  exported() {
    const pointer = this.call.zelva_exported_data(this.handle);
    return this.core.module.HEAPU8.slice(pointer, pointer + this.call.zelva_exported_size(this.handle));
  }
}
