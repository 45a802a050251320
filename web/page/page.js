// @ts-check
// The page's behaviour: the window's controls over the core's session
// ("Vykreslit", Clear, "Ulozit vysledek", the move limit), the run watched
// beside the picture (played at a speed, stepped, shown after any of its
// moves), the command file from the editor, an example, a file or the
// page's address, and what the page says of it all. main.js builds the
// parts and hands them in; the page listens to them, and its methods are
// what the page's controls do.

import { MAX_COMMAND_BYTES, tooBig } from './command_text.js';
import { keptText } from './kept_text.js';
import { downloadBlob, pictureBlob } from './saving.js';
import { keptFields, readExercise } from './exercise_link.js';
import { readFragment } from './share_link.js';
import { whenIdle } from './when_idle.js';

/**
 * @param {Uint8Array} a
 * @param {Uint8Array} b
 */
function sameBytes(a, b) {
  return a.length === b.length && a.every((byte, i) => byte === b[i]);
}

/** @typedef {import('./core.js').CoreSession} CoreSession */
/** @typedef {import('./run_state.js').RunState} RunState */
/** @typedef {import('./player.js').Player} Player */
/** @typedef {import('./picture_view.js').PictureView} PictureView */
/** @typedef {import('./command_editor.js').CommandEditor} CommandEditor */
/** @typedef {import('./command_source.js').CommandSource} CommandSource */
/** @typedef {import('./move_limit_field.js').MoveLimitField} MoveLimitField */
/** @typedef {import('./timeline_control.js').TimelineControl} TimelineControl */
/** @typedef {import('./turtle_panel.js').TurtlePanel} TurtlePanel */
/** @typedef {import('./status_line.js').StatusLine} StatusLine */
/** @typedef {import('./page_face.js').PageFace} PageFace */
/** @typedef {import('./exercise.js').Exercise} Exercise */
/** @typedef {import('./exercise_maker.js').ExerciseMaker} ExerciseMaker */
/** @typedef {import('./folder_grading.js').FolderGrading} FolderGrading */
/** @typedef {import('./replace_dialog.js').ReplaceDialog} ReplaceDialog */

/**
 * The parts, each built already (main.js), and the controls the page reads
 * or changes itself.
 * @typedef {{
 *   session: CoreSession, state: RunState, player: Player, picture: PictureView,
 *   editor: CommandEditor, source: CommandSource, limitField: MoveLimitField,
 *   timeline: TimelineControl, panel: TurtlePanel, status: StatusLine, face: PageFace,
 *   exercise: Exercise, maker: ExerciseMaker, grading: FolderGrading,
 *   replaceDialog: ReplaceDialog,
 *   controls: {
 *     speed: HTMLSelectElement, play: HTMLButtonElement, format: HTMLSelectElement,
 *     workFile: HTMLButtonElement, canvas: HTMLCanvasElement, examples: HTMLSelectElement,
 *     keptNote: HTMLElement, showReference: HTMLButtonElement, reference: HTMLElement,
 *   },
 * }} PageParts
 */

export class Page {
  /** @param {PageParts} parts */
  constructor(parts) {
    this.parts = parts;
    // The run's time, counted while it plays from its press without a pause.
    this.runClock = { started: 0, uninterrupted: false };
    // The picture a link opened with is shown, not drawn by a press: the
    // next press starts from a blank picture, to be watched from the start.
    this.showingLink = false;
    const { state, picture, limitField, timeline } = parts;
    state.addEventListener('view', () => this.shown());
    state.addEventListener('phase', () => this.phaseChanged());
    picture.addEventListener('painted', () => state.refresh());
    limitField.addEventListener('change', () => {
      if (!parts.player.playing) parts.source.changed();
      this.shown();
    });
    timeline.addEventListener('move', (event) => {
      const move = /** @type {CustomEvent<number>} */ (event).detail;
      parts.player.showMove(move);
      parts.source.standAt(move);
    });
  }

  // ---- runs

  // "Vykreslit": a new run of the editor's text, played at the chosen speed.
  // A run under way, playing or paused, ends where it stands and gives way:
  // the player halts it before the new one writes the work file it read.
  draw() {
    this.startRun({ play: true });
  }

  /**
   * Starts a run of the editor's text: played, paused before its first
   * command, or with `through` drawn to its end at once.
   * @param {{ play: boolean, through?: boolean }} how
   * @returns {boolean} false when it could not start
   */
  startRun({ play, through = false }) {
    const { source, status, editor, player, controls, exercise } = this.parts;
    // From the press: taking the editor's text is part of the run's time.
    const started = performance.now();
    const bytes = source.bytes();
    if (bytes.length > MAX_COMMAND_BYTES) {
      status.say(tooBig('The text', bytes.length), { problem: true });
      return false;
    }
    this.runClock = { started, uninterrupted: true };
    if (this.showingLink) this.clear();
    this.showingLink = false;
    editor.runStarted();
    exercise.forgetComparison();
    source.standAt(null);
    try {
      if (through) player.runThrough(bytes);
      else player.start(bytes, { play });
    } catch (error) {
      status.say(/** @type {Error} */ (error).message, { problem: true });
      return false;
    }
    controls.workFile.disabled = false;
    return true;
  }

  playOrPause() {
    const { player, state } = this.parts;
    if (player.playing) player.pause();
    else if (state.phase === 'paused') player.play();
    else this.draw();
  }

  /**
   * The next command (`toMove`: the commands up to the next forward move);
   * without a run to go on with, a run started paused before its first.
   * @param {boolean} toMove
   */
  step(toMove) {
    const { player, state } = this.parts;
    const goesOn = state.phase === 'paused' || state.phase === 'playing';
    if (!goesOn && !this.startRun({ play: false })) return;
    player.step({ toMove });
  }

  // Back one move, through the timeline.
  back() {
    const { run, moves, lastShownMove } = this.parts.state.view;
    if (run === 'none' || lastShownMove === null || moves === 0) return;
    this.parts.player.showMove(moves - 1);
  }

  // The speed changed: a run playing goes on at the new one.
  speedChanged() {
    if (!this.parts.player.playing) return;
    this.parts.status.playing(this.parts.controls.speed.value);
  }

  // Where the run stands, after every paint, step, jump and paced frame,
  // and when the limit it is shown against changes: the status's figures,
  // the timeline, the highlight and the panel.
  shown() {
    const { state, session, status, timeline, editor, panel, limitField } = this.parts;
    const { view } = state;
    status.showFigures(view, session.runsStarted());
    timeline.show(view);
    const { command } = view;
    const range = command && command.from !== null && command.to !== null
      ? editor.highlightRunBytes(command.from, command.to) : editor.highlightRunBytes(null, null);
    const highlighted = range && command && {
      text: editor.textIn(range), line: command.line, column: command.column, findings: editor.findingsWithin(range),
    };
    panel.show(view, limitField.peek(), highlighted || null);
  }

  phaseChanged() {
    const { state, status, controls } = this.parts;
    const { phase, view, failure } = state;
    controls.play.textContent = phase === 'playing' ? 'Pause' : 'Play';
    if (phase === 'playing') {
      status.playing(controls.speed.value);
    } else if (phase === 'paused') {
      this.runClock.uninterrupted = false;
      status.paused(view);
    } else if (phase === 'ended') {
      const ms = this.runClock.uninterrupted ? performance.now() - this.runClock.started : null;
      status.ended(view, { failure, ms });
    }
  }

  // ---- the window's other buttons

  // "Clear".
  clear() {
    const { player, session, picture, state, exercise } = this.parts;
    player.settle();
    exercise.forgetComparison();
    session.clear();
    picture.paintNow();
    state.refresh();
  }

  // "Ulozit vysledek".
  async save() {
    const { player, picture, session, state, status, controls, source } = this.parts;
    player.settle();
    // The picture saved is the one shown, with its figures.
    picture.paintNow();
    state.refresh();
    const format = controls.format.value;
    try {
      downloadBlob(await pictureBlob(format, { session, canvas: controls.canvas }), `${source.name}.${format}`);
    } catch (error) {
      status.say(`Not saved as ${format.toUpperCase()}: ${/** @type {Error} */ (error).message}.`, { problem: true });
    }
  }

  downloadWorkFile() {
    const bytes = this.parts.session.workBytes();
    if (bytes) downloadBlob(new Blob([bytes], { type: 'text/plain' }), 'data.txt');
  }

  // ---- an exercise

  // "Compare with the target": the editor's text drawn at once on a
  // cleared picture and graded against the exercise's target, as
  // zelva-grade grades it; when it differs, the timeline goes to its first
  // departure, the command that drew it highlighted.
  compare() {
    const { exercise, source, status, limitField, player } = this.parts;
    if (!exercise.opened) return;
    if (player.playing) player.pause();
    const bytes = source.bytes();
    this.clear();
    if (!this.startRun({ play: false, through: true })) return;
    let grade;
    try {
      grade = exercise.compare(bytes, limitField.read());
    } catch (error) {
      status.say(`Not compared: ${/** @type {Error} */ (error).message}`, { problem: true });
      return;
    }
    if (grade.verdict === 'differs' && grade.move !== null) player.showMove(grade.move);
  }

  /**
   * "Grade a folder" and "Grade files": the attempts among `files` graded
   * against the exercise's target, under the move limit.
   * @param {File[]} files
   */
  gradeFiles(files) {
    const { exercise, grading, limitField } = this.parts;
    if (!exercise.opened) return Promise.resolve();
    return grading.grade(files, {
      trace: exercise.opened.trace, tolerance: exercise.tolerance, moveLimit: limitField.read(),
    });
  }

  // "Make an exercise": the editor's text as its target.
  async makeExercise() {
    const { maker, source, limitField, player } = this.parts;
    player.settle();
    await maker.make({
      bytes: source.bytes(), moveLimit: limitField.read(), limitText: limitField.text(),
      base: location.href.replace(/#.*$/, ''),
    });
  }

  // ---- the command file

  /**
   * An example chosen: it replaces a text of the learner's own only once
   * they say so, and "(your own)" brings that text back.
   * @param {string} name
   */
  async chooseExample(name) {
    const { source, replaceDialog, controls: { examples } } = this.parts;
    source.addressHeld = false;
    if (!name) {
      this.bringKeptTextBack();
      return;
    }
    if (source.holdsOwnText) {
      const label = examples.selectedOptions[0]?.textContent ?? name;
      if (!(await replaceDialog.ask(label, examples))) {
        examples.value = '';
        return;
      }
      source.putOwnTextAside();
    }
    source.loadExample(name).catch(() => {});
  }

  // The own text put aside, or the one the last visit kept, back in the
  // editor: the offer of the kept one is then done with.
  bringKeptTextBack() {
    this.parts.controls.keptNote.hidden = true;
    this.parts.source.bringOwnTextBack();
  }

  // "Copy link": the page's address, which holds the text.
  async copyLink() {
    const { status } = this.parts;
    try {
      await navigator.clipboard.writeText(location.href);
      status.say('The link is copied: whoever opens it sees this text and its drawing.');
    } catch {
      status.say('The browser did not let the page copy: copy the page\'s address instead, it is the link.',
        { problem: true });
    }
  }

  // The language's reference, shown or hidden; shown, it is brought into
  // view, the focus left where it was (the editor, most often).
  toggleReference() {
    const { showReference, reference } = this.parts.controls;
    reference.hidden = !reference.hidden;
    showReference.setAttribute('aria-expanded', String(!reference.hidden));
    if (!reference.hidden) reference.scrollIntoView({ block: 'nearest' });
  }

  /** @param {File} file */
  openFile(file) {
    return this.parts.source.openFile(file);
  }

  toggleFindingsList() {
    this.parts.editor.toggleFindingsList();
  }

  // ---- start-up

  /**
   * Opens the page at `address` (its fragment): a link with a command file
   * draws it, as it was drawn where the link was made, and a link that
   * names a move shows the run as it stood after that move; an exercise's
   * link opens the exercise too; a plain visit shows the tree, drawn at
   * the first press.
   * @param {string} address
   */
  async open(address) {
    const { picture, state, face, player } = this.parts;
    picture.paintNow();
    state.refresh();
    let opened = null;
    try {
      opened = await this.openAddress(address);
    } catch {
      // Said already.
    }
    if (opened?.move !== undefined) {
      if (this.startRun({ play: false, through: true })) {
        player.showMove(opened.move);
        this.parts.source.standAt(opened.move);
        this.showingLink = true;
      }
    } else if (opened) {
      this.draw();
      this.showingLink = true;
    }
    face.ready();
    whenIdle(() => this.offerKeptText());
  }

  // The text of their own the learner's last visit kept, offered back once
  // the page has opened: the address's text is what opens, and the kept one
  // waits under "(your own)". <html data-kept-offered> says the offer is
  // settled, for scripts and tests: "yes" or "no".
  async offerKeptText() {
    const { source, controls } = this.parts;
    const kept = await keptText();
    const offered = kept !== null && !sameBytes(kept, source.bytes()) && !source.ownText;
    if (offered) {
      source.ownText = { bytes: kept, fileName: '' };
      controls.keptNote.hidden = false;
    }
    document.documentElement.dataset.keptOffered = offered ? 'yes' : 'no';
  }

  // Whether a run has been started: the warm-up then leaves the rest to it.
  get pressed() {
    return this.parts.state.phase !== 'none';
  }

  // The warm-up is done (warm_up.js).
  warmedUp() {
    this.parts.status.showRuns(this.parts.session.runsStarted());
    this.parts.face.warm();
  }

  /**
   * @param {string} address
   * @returns {Promise<{ move?: number } | null>} what to draw of the command
   *   file the address holds: null for none, else its run, or the run after
   *   `move`
   */
  async openAddress(address) {
    const { source, limitField, controls: { examples } } = this.parts;
    let shared = null;
    try {
      shared = await readFragment(address);
    } catch (error) {
      return this.openBrokenLink(/** @type {Error} */ (error).message);
    }
    const exercise = this.openExercise(address);
    if (!shared) {
      // An exercise without a starter starts from an empty editor.
      const limit = new URLSearchParams(address.replace(/^#/, '')).get('limit');
      if (limit !== null) limitField.set(limit);
      if (await exercise) source.setText('');
      else await source.loadExample('tree');
      return null;
    }
    await exercise;
    const { example } = shared;
    if (example !== undefined && ![...examples.options].some((option) => option.value && option.value === example)) {
      return this.openBrokenLink(`The link names an example the page does not have ("${example}").`);
    }
    if (shared.limitText !== undefined) limitField.set(shared.limitText);
    if (example !== undefined) {
      await source.loadExample(example);
    } else {
      source.keepsText = false;
      if (!source.takeFileBytes('The text in the address', shared.bytes)) return null;
    }
    return shared.move === undefined ? {} : { move: shared.move };
  }

  /**
   * Opens the exercise the address holds, if it holds one; the address keeps
   * its fields from then on.
   * @param {string} address
   * @returns {Promise<boolean>} whether it held one that opened
   */
  async openExercise(address) {
    const { source, status, exercise } = this.parts;
    try {
      const found = await readExercise(address);
      if (!found) return false;
      exercise.open(found);
      source.keptFields = keptFields(address) ?? undefined;
      return true;
    } catch (error) {
      status.say(`The address holds no exercise the page can open: ${/** @type {Error} */ (error).message}`,
        { problem: true });
      return false;
    }
  }

  /**
   * A link that cannot be opened: the page opens as a plain visit does,
   * says why in plain words, and leaves the address as it was.
   * @param {string} why
   * @returns {Promise<null>}
   */
  async openBrokenLink(why) {
    const { source, status } = this.parts;
    source.addressHeld = true;
    await source.loadExample('tree');
    status.say(`${why} The page opened the tree instead; the address is left as it was.`, { problem: true });
    return null;
  }
}
