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
  ANIMATION_RECORD, AREA_RECORD, CHECK_RECORD, FINDING_FIELDS, FUNCTIONS, GRADE_RECORD, MOVE_RECORD, PICTURE_KIND,
  PICTURE_RECORD, PROGRESS_RECORD, SEVERITIES, STATUS, VERDICTS, VIEW_RECORD, WAY_RECORD,
} from './generated/core_boundary.js';
import createZelvaCore from './zelva_core.js';

/** @typedef {import('./generated/core_boundary.js').Layout} Layout */
/** @typedef {import('./generated/core_boundary.js').ViewFields} ViewFields */
/** @typedef {import('./generated/core_boundary.js').AreaFields} AreaFields */
/** @typedef {import('./generated/core_boundary.js').CheckFields} CheckFields */
/** @typedef {import('./generated/core_boundary.js').MoveFields} MoveFields */
/** @typedef {import('./generated/core_boundary.js').WayFields} WayFields */
/** @typedef {import('./generated/core_boundary.js').GradeFields} GradeFields */
/** @typedef {import('./generated/core_boundary.js').PictureFields} PictureFields */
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
 * whole. A warning names a likely mistake, a note what is right but easily
 * misread.
 * @typedef {{ line: number, column: number, severity: 'warning' | 'note', text: string }} Finding
 */

/**
 * The commands from one turtle point to another: a turn right (left when
 * negative) and a forward move, a second pair where they correct the first,
 * and the turtle point they land on.
 * @typedef {{
 *   first: { turn: number, length: number },
 *   second: { turn: number, length: number } | null,
 *   lands: { x: number, y: number },
 * }} Way
 */

/**
 * An attempt's grade against a session's target, with results.json's
 * fields: its verdict in results.json's words ('failed' for an attempt that
 * could not be drawn), the attempt's move of the first departure and the
 * target's (null where there is none), the line and column of the move's
 * command with its bytes from..to in the command file, the pixels missing,
 * extra and in the wrong colour, and the lines missing and extra.
 * @typedef {{
 *   verdict: 'same-picture' | 'same-lines' | 'close' | 'differs' | 'failed',
 *   move: number | null, targetMove: number | null,
 *   line: number | null, column: number | null, from: number | null, to: number | null,
 *   missing: number, extra: number, wrongColour: number, missingLines: number, extraLines: number,
 * }} Grade
 */

/** @typedef {keyof typeof PICTURE_KIND} PictureKind */

/**
 * A line a grade's target has and its attempt lacks ('missing'), or the
 * reverse ('extra'), in zelva-grade's words: where it goes, its pen.
 * @typedef {{ kind: 'missing' | 'extra', line: string, pen: string }} DifferingLine
 */

/**
 * A line of the check's export, its fields where FINDING_FIELDS puts them.
 * @param {string} line
 * @returns {Finding}
 */
function findingOf(line) {
  const parts = line.split('\t');
  /** @type {Record<string, string>} */
  const field = {};
  FINDING_FIELDS.forEach((name, i) => {
    field[name] = i === FINDING_FIELDS.length - 1 ? parts.slice(i).join('\t') : parts[i];
  });
  if (!SEVERITIES.includes(field.severity)) throw new Error(`the check gave a finding of no known severity: ${line}`);
  return {
    line: Number(field.line), column: Number(field.column),
    severity: /** @type {'warning' | 'note'} */ (field.severity), text: field.text,
  };
}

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
  VIEW_RECORD.size, AREA_RECORD.size, CHECK_RECORD.size, GRADE_RECORD.size, PICTURE_RECORD.size, ANIMATION_RECORD.size,
  PROGRESS_RECORD.size, MOVE_RECORD.size, WAY_RECORD.size);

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

/**
 * @param {GradeFields} fields
 * @returns {Grade}
 */
function gradeOf(fields) {
  const command = fields.hasCommand;
  return {
    verdict: fields.hasVerdict ? /** @type {Grade['verdict']} */ (VERDICTS[fields.verdict]) : 'failed',
    move: fields.hasMove ? fields.move : null,
    targetMove: fields.hasTargetMove ? fields.targetMove : null,
    line: command ? fields.line : null,
    column: command ? fields.column : null,
    from: command ? fields.from : null,
    to: command ? fields.to : null,
    missing: fields.missing,
    extra: fields.extra,
    wrongColour: fields.wrongColour,
    missingLines: fields.missingLines,
    extraLines: fields.extraLines,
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
    return this.withFile(this.commandFile, bytes, act);
  }

  /**
   * withCommandFile() under another name: a file the core reads, not one a
   * run goes on reading.
   * @template T
   * @param {string} name
   * @param {Uint8Array} bytes
   * @param {() => T} act
   * @returns {T}
   */
  withFile(name, bytes, act) {
    const { core } = this;
    const { FS } = core.module;
    // The file is `bytes` themselves, not a copy: nothing writes to the
    // command file, and the caller changes no byte of them.
    FS.writeFile(name, bytes, { canOwn: true });
    core.expectedSize = bytes.length;
    try {
      return act();
    } finally {
      core.expectedSize = 0;
      FS.unlink(name);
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
    return { findings: lines.map(findingOf), total };
  }

  /**
   * The last forward move up to the move shown, and after the last Clear,
   * whose line set picture pixel (x, y); 0 for none. The first call makes
   * the run's move map (it goes through the run again), later ones keep it.
   * @param {number} x
   * @param {number} y
   * @returns {number}
   */
  moveAt(x, y) {
    this.check(this.call.zelva_find_move(this.handle, x, y, this.record));
    return /** @type {MoveFields} */ (readRecord(MOVE_RECORD, this.core.module.HEAPU8, this.record)).move;
  }

  /** @returns {string} the drawing in words, as zelva-render --describe prints it */
  description() {
    this.check(this.call.zelva_export_description(this.handle));
    return new TextDecoder().decode(this.exported());
  }

  /**
   * The commands that take the turtle from turtle point `from`, facing
   * `heading`, to turtle point `to`.
   * @param {{ x: number, y: number }} from
   * @param {number} heading
   * @param {{ x: number, y: number }} to
   * @returns {Way}
   */
  wayBetween(from, heading, to) {
    this.call.zelva_measure(this.handle, from.x, from.y, heading, to.x, to.y, this.record);
    const way = /** @type {WayFields} */ (readRecord(WAY_RECORD, this.core.module.HEAPU8, this.record));
    return {
      first: { turn: way.turn, length: way.length },
      second: way.corrected ? { turn: way.secondTurn, length: way.secondLength } : null,
      lands: { x: way.x, y: way.y },
    };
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

  // ---- grading

  /**
   * The calls zelva-render --trace prints for `bytes` under `moveLimit`,
   * before its end line: an exercise's target.
   * @param {Uint8Array} bytes
   * @param {number} moveLimit
   * @returns {Uint8Array<ArrayBuffer>}
   */
  trace(bytes, moveLimit) {
    this.withCommandFile(bytes, () => this.check(this.call.zelva_export_trace(this.handle, this.commandFile, moveLimit)));
    return this.exported();
  }

  /**
   * The target to grade against, from a trace's calls; throws for a trace
   * that cannot be replayed, the target before kept. The grades so far go.
   * @param {Uint8Array} trace
   */
  setTarget(trace) {
    const name = `${this.commandFile}.target`;
    this.withFile(name, trace, () => this.check(this.call.zelva_set_target(this.handle, name)));
  }

  /**
   * Grades `bytes` as zelva-grade grades an attempt against the target,
   * and keeps the grade under `name`.
   * @param {string} name
   * @param {Uint8Array} bytes
   * @param {{ moveLimit: number, tolerance: number }} how
   * @returns {Grade}
   */
  grade(name, bytes, { moveLimit, tolerance }) {
    this.withCommandFile(bytes, () => this.check(
      this.call.zelva_grade(this.handle, name, this.commandFile, moveLimit, tolerance, this.record)));
    return gradeOf(/** @type {GradeFields} */ (readRecord(GRADE_RECORD, this.core.module.HEAPU8, this.record)));
  }

  /**
   * Keeps the grade of an attempt refused before it was drawn.
   * @param {string} name
   * @param {string} error
   */
  addFailedGrade(name, error) {
    this.call.zelva_add_failed_grade(this.handle, name, error);
  }

  /** The grades kept go; the target stays. */
  forgetGrades() {
    this.call.zelva_forget_grades(this.handle);
  }

  /** @returns {string} the last grade's departure in words, or why it failed */
  departureText() {
    this.check(this.call.zelva_export_departure(this.handle));
    return new TextDecoder().decode(this.exported());
  }

  /** @returns {DifferingLine[]} the last grade's lines missing and extra that zelva-grade's report lists */
  differingLines() {
    this.check(this.call.zelva_export_differing_lines(this.handle));
    const lines = new TextDecoder().decode(this.exported()).split('\n').slice(0, -1);
    return lines.map((text) => {
      const [kind, line, pen] = text.split('\t');
      return { kind: /** @type {DifferingLine['kind']} */ (kind), line, pen };
    });
  }

  /**
   * @param {number} tolerance
   * @returns {string} the last grade's line, as zelva-grade prints it
   */
  gradeLine(tolerance) {
    this.check(this.call.zelva_export_grade_line(this.handle, tolerance));
    return new TextDecoder().decode(this.exported());
  }

  /** @returns {string} the grades kept, as zelva-grade's results.json */
  resultsJson() {
    this.check(this.call.zelva_export_results_json(this.handle));
    return new TextDecoder().decode(this.exported());
  }

  /** @returns {string} the grades kept, as zelva-grade's results.csv */
  resultsCsv() {
    this.check(this.call.zelva_export_results_csv(this.handle));
    return new TextDecoder().decode(this.exported());
  }

  /**
   * A picture of the grading: the target's, the last attempt's, their
   * differences with the legend, or the ink alone of the target or of the
   * differences, the rest transparent; whole, or as the report's thumbnail.
   * @param {PictureKind} kind
   * @param {{ thumbnail?: boolean }} [how]
   * @returns {ImageData}
   */
  gradingPicture(kind, { thumbnail = false } = {}) {
    this.check(this.call.zelva_export_grading_picture(this.handle, PICTURE_KIND[kind], thumbnail, this.record));
    const { width, height } = /** @type {PictureFields} */ (
      readRecord(PICTURE_RECORD, this.core.module.HEAPU8, this.record));
    return new ImageData(new Uint8ClampedArray(this.exported().buffer), width, height);
  }

  /** @returns {Uint8Array<ArrayBuffer>} a copy of the last export's bytes */
  exported() {
    const pointer = this.call.zelva_exported_data(this.handle);
    return this.core.module.HEAPU8.slice(pointer, pointer + this.call.zelva_exported_size(this.handle));
  }
}
