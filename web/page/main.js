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
import { loadCore } from './core.js';
import { giveTextareaFace } from './editor_face.js';
import { Findings } from './findings.js';
import { MoveLimitField } from './move_limit_field.js';
import { keepForOffline } from './offline.js';
import { Page } from './page.js';
import { PageFace } from './page_face.js';
import { PictureView } from './picture_view.js';
import { Player } from './player.js';
import { RunState } from './run_state.js';
import { StatusLine } from './status_line.js';
import { TimelineControl } from './timeline_control.js';
import { TurtleLayer } from './turtle_layer.js';
import { TurtlePanel } from './turtle_panel.js';
import { bindWatchKeys } from './watch_keys.js';
import { warmUpWhenIdle } from './warm_up.js';
import { whenIdle } from './when_idle.js';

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
    editor, examples: select('example'), linkNote: any('link-note'), findings, limitField, status,
  });
  const player = new Player({
    session, state, picture, layer, readMoveLimit: () => limitField.read(), readSpeed: () => speed.value,
  });
  const timeline = new TimelineControl({ input: input('timeline'), output: any('timeline-move'), note: any('timeline-note') });
  const panel = new TurtlePanel(any('turtle-state'));
  const page = new Page({
    session, state, player, picture, editor, source, limitField, timeline, panel, status, face,
    controls: {
      speed, play: button('play'), format: select('format'), workFile: button('work-file'), canvas: canvas('picture'),
    },
  });

  button('draw').addEventListener('click', () => page.draw());
  // Ctrl+Enter draws wherever the focus is, before the editor or a field
  // makes anything else of it.
  document.addEventListener('keydown', (event) => {
    if (event.key !== 'Enter' || !(event.ctrlKey || event.metaKey)) return;
    event.preventDefault();
    event.stopPropagation();
    page.draw();
  }, { capture: true });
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

  await page.open(location.hash);
  keepForOffline();
  warmUpWhenIdle(core, { whenIdle, pressed: () => page.pressed, done: () => page.warmedUp() });
}

start().catch((error) => {
  const status = document.getElementById('status');
  if (status) {
    status.textContent = `The page could not start: ${error.message}`;
    status.classList.add('problem');
  }
  document.documentElement.dataset.state = 'failed';
});
