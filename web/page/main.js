// @ts-check
// The page's entry: builds its parts over the core's session, each from
// parts built before it, hands them to the Page (page.js, the behaviour),
// and the page's controls to the Page's methods. What a part tells of its
// changes, the Page listens to. A service worker keeps the page for use
// without the network (offline.js), and the core is warmed up once the
// page is idle (warm_up.js).

import { AnimationSaver } from './animation_saver.js';
import { Animator } from './animator.js';
import { Checker } from './checker.js';
import { CommandEditor } from './command_editor.js';
import { CommandSource } from './command_source.js';
import { Exercise } from './exercise.js';
import { ExerciseMaker } from './exercise_maker.js';
import { FolderGrading } from './folder_grading.js';
import { loadCore } from './core.js';
import { DescriptionRegion } from './description_region.js';
import { giveTextareaFace } from './editor_face.js';
import { Findings } from './findings.js';
import { GridLayer } from './grid_layer.js';
import { MarksLayer } from './marks_layer.js';
import { MeasureTool } from './measure_tool.js';
import { MoveLimitField } from './move_limit_field.js';
import { keepForOffline } from './offline.js';
import { Page } from './page.js';
import { PageFace } from './page_face.js';
import { PictureTools } from './picture_tools.js';
import { PictureView } from './picture_view.js';
import { Player } from './player.js';
import { PointerReadout } from './pointer_readout.js';
import { ReplaceDialog } from './replace_dialog.js';
import { RunState } from './run_state.js';
import { StatusLine } from './status_line.js';
import { TimelineControl } from './timeline_control.js';
import { TurtleLayer } from './turtle_layer.js';
import { TurtlePanel } from './turtle_panel.js';
import { bindWatchKeys } from './watch_keys.js';
import { warmUpWhenIdle } from './warm_up.js';
import { whenIdle } from './when_idle.js';
import { ZoomView } from './zoom_view.js';

/**
 * The page's element of this id, of the kind the page's HTML makes it.
 * @template {HTMLElement} T
 * @param {string} id
 * @param {new () => T} kind
 * @returns {T}
 */
function element(id, kind) {
  const found = document.getElementById(id);
  if (!(found instanceof kind)) throw new Error(`the page has no ${kind.name} #${id}`);
  return found;
}

const button = (/** @type {string} */ id) => element(id, HTMLButtonElement);
const select = (/** @type {string} */ id) => element(id, HTMLSelectElement);
const input = (/** @type {string} */ id) => element(id, HTMLInputElement);
const canvas = (/** @type {string} */ id) => element(id, HTMLCanvasElement);
const textarea = (/** @type {string} */ id) => element(id, HTMLTextAreaElement);
const any = (/** @type {string} */ id) => element(id, HTMLElement);

async function start() {
  const core = await loadCore();
  const session = core.openSession();
  const state = new RunState(session);
  const status = new StatusLine(any('status'));
  const face = new PageFace(document.documentElement, state);
  const picture = new PictureView(canvas('picture'), session);
  const layer = new TurtleLayer(canvas('turtle'));
  const limitField = new MoveLimitField({ input: input('limit'), up: button('limit-up'), down: button('limit-down') });
  const speed = select('speed');
  const findings = new Findings({ checker: new Checker(), element: any('check-state'), runs: state, speed });
  const editor = new CommandEditor(any('source'), findings.extension);
  giveTextareaFace(any('source'), editor);
  const source = new CommandSource({
    editor, examples: select('example'), linkNote: any('link-note'), copyLink: button('copy-link'), findings,
    limitField, status,
  });
  const player = new Player({
    session, state, picture, layer, readMoveLimit: () => limitField.read(), readSpeed: () => speed.value,
  });
  const timeline = new TimelineControl({ input: input('timeline'), output: any('timeline-move'), note: any('timeline-note') });
  const panel = new TurtlePanel(any('turtle-state'));
  const exercise = new Exercise(session, {
    section: any('exercise'), title: any('exercise-shown-title'), instructions: any('exercise-shown-instructions'),
    showTarget: input('show-target'), verdict: any('verdict'), lines: any('differing-lines'), legend: any('legend'),
    target: canvas('target'),
    differences: canvas('differences'),
  });
  const maker = new ExerciseMaker(session, {
    title: input('exercise-title'), instructions: textarea('exercise-instructions'),
    tolerance: input('exercise-tolerance'), starter: textarea('exercise-starter'), link: input('exercise-link'),
    note: any('exercise-note'),
  });
  const grading = new FolderGrading({
    progress: element('grade-progress', HTMLProgressElement), status: any('grade-status'), section: any('grading'),
    rows: any('grade-rows'), csv: button('download-results-csv'), json: button('download-results-json'),
  });
  const page = new Page({
    session, state, player, picture, editor, source, limitField, timeline, panel, status, face, exercise, maker,
    grading,
    replaceDialog: new ReplaceDialog({
      dialog: element('replace-dialog', HTMLDialogElement), example: any('replace-example'),
      replace: button('replace-yes'), keep: button('replace-no'),
    }),
    controls: {
      speed, play: button('play'), format: select('format'), workFile: button('work-file'), canvas: canvas('picture'),
      examples: select('example'), keptNote: any('kept-note'), showReference: button('show-reference'),
      reference: any('reference'),
    },
  });

  button('draw').addEventListener('click', () => page.draw());
  // Ctrl+Enter draws wherever the focus is, before the editor or a field
  // makes anything else of it; with Shift it compares with an exercise's
  // target.
  document.addEventListener('keydown', (event) => {
    if (event.key !== 'Enter' || !(event.ctrlKey || event.metaKey)) return;
    event.preventDefault();
    event.stopPropagation();
    if (event.shiftKey) page.compare();
    else page.draw();
  }, { capture: true });
  button('compare').addEventListener('click', () => page.compare());
  button('make-exercise').addEventListener('click', () => page.makeExercise());
  // F1 shows or hides the language's reference, from the editor too.
  document.addEventListener('keydown', (event) => {
    if (event.key !== 'F1' || event.ctrlKey || event.altKey || event.metaKey || event.shiftKey) return;
    event.preventDefault();
    page.toggleReference();
  }, { capture: true });
  button('show-reference').addEventListener('click', () => page.toggleReference());
  button('copy-link').addEventListener('click', () => page.copyLink());
  button('restore-text').addEventListener('click', () => page.bringKeptTextBack());
  button('play').addEventListener('click', () => page.playOrPause());
  button('step').addEventListener('click', () => page.step(false));
  button('step-move').addEventListener('click', () => page.step(true));
  bindWatchKeys(any('source'), {
    playOrPause: () => page.playOrPause(), step: () => page.step(false), stepMove: () => page.step(true),
    back: () => page.back(),
  });
  speed.addEventListener('change', () => page.speedChanged());
  const showTurtle = input('show-turtle');
  showTurtle.addEventListener('change', () => layer.setVisible(showTurtle.checked));
  const findingsList = button('findings-list');
  findingsList.addEventListener('click', () => page.toggleFindingsList());
  editor.addEventListener('list', () => findingsList.setAttribute('aria-expanded', String(editor.findingsListOpen)));
  button('clear').addEventListener('click', () => page.clear());
  button('save').addEventListener('click', () => page.save());
  button('work-file').addEventListener('click', () => page.downloadWorkFile());
  const examples = select('example');
  examples.addEventListener('change', () => page.chooseExample(examples.value));
  for (const chooser of [input('grade-folder'), input('grade-files')]) {
    chooser.addEventListener('change', async () => {
      const files = [...(chooser.files ?? [])];
      chooser.value = '';
      await page.gradeFiles(files);
    });
  }
  const open = input('open');
  open.addEventListener('change', async () => {
    const file = open.files?.[0];
    open.value = '';
    if (file) await page.openFile(file);
  });

  new AnimationSaver({
    animator: new Animator(),
    controls: {
      save: button('save-animation'), cancel: button('cancel-animation'), format: select('animation-format'),
      from: input('animation-from'), to: input('animation-to'),
      fromShown: button('animation-from-shown'), toShown: button('animation-to-shown'),
      pace: select('animation-pace'), paceCount: input('animation-pace-count'),
      frameTime: input('animation-frame-time'), turtle: input('animation-turtle'),
      startFrame: input('animation-start-frame'),
      progress: element('animation-progress', HTMLProgressElement), status: any('animation-status'),
    },
    source: {
      bytes: () => source.bytes(), moveLimit: () => limitField.read(), name: () => source.name,
      shownMove: () => (state.view.run === 'none' ? null : state.view.moves),
    },
  });
  buildPictureTools({ session, state, player });

  await page.open(location.hash);
  keepForOffline();
  warmUpWhenIdle(core, { whenIdle, pressed: () => page.pressed, done: () => page.warmedUp() });
}

/**
 * The grid, the readout, the keyboard's cursor, measuring, zoom and the
 * drawing in words, each a part of its own over the picture.
 * @param {{
 *   session: import('./core.js').CoreSession, state: RunState, player: Player,
 * }} parts
 */
function buildPictureTools({ session, state, player }) {
  new GridLayer(canvas('grid-layer'), input('grid'));
  const frame = /** @type {HTMLElement} */ (canvas('picture').parentElement);
  const zoom = new ZoomView(frame, input('zoom'));
  button('zoom-in').addEventListener('click', () => zoom.zoomBy(1));
  button('zoom-out').addEventListener('click', () => zoom.zoomBy(-1));
  const readout = new PointerReadout(any('pointer'));
  const measure = new MeasureTool(
    { output: any('measure'), note: any('measure-note'), copy: button('measure-copy') },
    (from, to) => ({ way: session.wayBetween(from, state.view.heading, to), heading: state.view.heading }),
  );
  new PictureTools({
    canvas: canvas('picture'), frame, readout, marks: new MarksLayer(canvas('marks')), measure, zoom,
    find: (point) => {
      // The move is found in the picture as shown: a run that plays stops.
      if (player.playing) player.pause();
      const move = session.moveAt(point.px, point.py);
      readout.showFound(point, move);
      if (move > 0) player.showMove(move);
    },
  });
  const description = new DescriptionRegion(any('description'), session);
  // Once for each run that ends, when the page has nothing else to do.
  let described = -1;
  state.addEventListener('phase', () => {
    const run = session.runsStarted();
    if (state.phase !== 'ended' || run === described) return;
    described = run;
    whenIdle(() => description.update());
  });
  button('clear').addEventListener('click', () => {
    described = -1;
    description.update();
  });
}

start().catch((error) => {
  const status = document.getElementById('status');
  if (status) {
    status.textContent = `The page could not start: ${error.message}`;
    status.classList.add('problem');
  }
  document.documentElement.dataset.state = 'failed';
});
