// The page: the window's controls over the WebAssembly core, the command
// file as text in an editor (command_editor.js, command_source.js), and
// downloads where the window writes files; the run watched beside the
// picture: played at a speed, stepped, and shown after any of its moves
// (player.js), the turtle over the picture (turtle_layer.js), its state in
// a panel (turtle_panel.js) and the command just run highlighted in the
// editor. A service worker keeps the page for use without the network
// (offline.js).

import { CommandEditor } from './command_editor.js';
import { MAX_COMMAND_BYTES, tooBig } from './command_text.js';
import { CommandSource, NO_COMMAND } from './command_source.js';
import { loadCore, WARM_UP_RUNS } from './core.js';
import { giveTextareaFace } from './editor_face.js';
import { Findings } from './findings.js';
import { MoveLimitField } from './move_limit_field.js';
import { keepForOffline } from './offline.js';
import { PictureView } from './picture_view.js';
import { Player } from './player.js';
import { downloadBlob, pictureBlob } from './saving.js';
import { readFragment } from './share_link.js';
import { COMMANDS_PER_SECOND, isInstant } from './speeds.js';
import { TimelineControl } from './timeline_control.js';
import { TurtleLayer } from './turtle_layer.js';
import { TurtlePanel } from './turtle_panel.js';
import { bindWatchKeys } from './watch_keys.js';
import { whenIdle } from './when_idle.js';

const $ = (id) => document.getElementById(id);
const status = $('status');

let core;
let view;
let player;
let editor;
let source;
let findings;
let limitField;
let panel;
let timeline;

function say(text, { problem = false } = {}) {
  status.textContent = text;
  status.classList.toggle('problem', problem);
}

// ---- runs

// The run's time, counted while it plays from its start without a pause.
let runClock = { started: 0, uninterrupted: false };

// "Vykreslit": a new run of the editor's text, played at the chosen speed.
function draw() {
  // A press while a run plays is ignored, as in the window: a second run
  // would replace the work file the first one reads. A paused run gives way.
  if (player.playing) return;
  startRun({ play: true });
}

// Starts a run of the editor's text; false when it could not start.
function startRun({ play }) {
  // From the press: taking the editor's text is part of the run's time.
  const started = performance.now();
  const bytes = source.bytes();
  if (bytes.length > MAX_COMMAND_BYTES) {
    say(tooBig('The text', bytes.length), { problem: true });
    return false;
  }
  runClock = { started, uninterrupted: true };
  editor.runStarted();
  try {
    player.start(bytes, { play });
  } catch (error) {
    say(error.message, { problem: true });
    return false;
  }
  $('work-file').disabled = false;
  return true;
}

function playOrPause() {
  if (player.playing) player.pause();
  else if (player.state === 'paused') player.play();
  else draw();
}

// Without a run to go on with, a step starts one, paused before its first
// command.
function step(toMove) {
  if (player.state !== 'paused' && player.state !== 'playing' && !startRun({ play: false })) return;
  player.step({ toMove });
}

function back() {
  const { run, moves, lastShownMove } = core.view();
  if (run === 'none' || lastShownMove === null || moves === 0) return;
  player.showMove(moves - 1);
}

// Where the run stands, after every paint, step, jump and paced frame: the
// status's data (moves, words, commands; exact between two advances, when
// Clear or a save can come; and the runs the core has started, for
// scripts and tests), the timeline, the highlight and the panel.
function shown(runView) {
  Object.assign(status.dataset, {
    moves: runView.moves, words: runView.words, commands: runView.commands, runs: core.runsStarted(),
  });
  timeline.show(runView);
  const { command } = runView;
  const range = command && command.from !== null ? editor.highlightRunBytes(command.from, command.to)
    : editor.highlightRunBytes(null);
  const highlighted = range && {
    text: editor.textIn(range), line: command.line, column: command.column, findings: editor.findingsWithin(range),
  };
  panel.show(runView, limitField.peek(), highlighted);
}

function stateChanged(state, failure) {
  document.documentElement.dataset.state = state === 'playing' ? 'running' : 'idle';
  document.documentElement.dataset.run = state;
  $('play').textContent = state === 'playing' ? 'Pause' : 'Play';
  holdChecks();
  if (state === 'playing') {
    sayPlaying();
    return;
  }
  if (state === 'paused') {
    runClock.uninterrupted = false;
    const { moves, words, commands } = core.view();
    say(`Paused after ${moves} moves; ${words} of ${commands} words read.`);
  } else if (state === 'ended') {
    runEnded(failure);
  }
}

// A run played at once has the checks wait (findings.js); one played at a
// pace leaves the machine time enough for them.
function holdChecks() {
  if (player.playing && isInstant($('speed').value)) findings.hold();
  else findings.release();
}

function sayPlaying() {
  const speed = $('speed').value;
  const rate = COMMANDS_PER_SECOND[speed];
  say(rate === Infinity ? 'Drawing…' : `Playing, ${speed}: ${rate === 1 ? 'one command' : `${rate} commands`} a second…`);
}

function runEnded(failure) {
  const { moves, words, commands } = core.view();
  const ms = performance.now() - runClock.started;
  const time = runClock.uninterrupted ? `; ${(ms / 1000).toFixed(2)} s` : '';
  if (runClock.uninterrupted) status.dataset.runMs = ms.toFixed(1);
  else delete status.dataset.runMs;
  if (failure) say(failure.message, { problem: true });
  else if (commands === 0) say(NO_COMMAND.replace(':', ', so nothing was drawn:'), { problem: true });
  else say(`${moves} moves; ${words} of ${commands} words read${time}.`);
}

// ---- the window's other buttons

// "Clear".
function clear() {
  player.settle();
  core.clear();
  view.paintNow();
}

// "Ulozit vysledek".
async function save() {
  player.settle();
  view.paintNow();
  const format = $('format').value;
  try {
    downloadBlob(await pictureBlob(format, { core, canvas: $('picture') }), `zelva.${format}`);
  } catch (error) {
    say(`Not saved as ${format.toUpperCase()}: ${error.message}.`, { problem: true });
  }
}

function downloadWorkFile() {
  const bytes = core.workFile();
  if (bytes) downloadBlob(new Blob([bytes], { type: 'text/plain' }), 'data.txt');
}

// ---- start-up

// A few times, each when the page has nothing else to do (core.js), so
// that no task of it keeps a key waiting long; a run started meanwhile does
// what it would.
function warmUpCore(runs = WARM_UP_RUNS) {
  try {
    if (player.state === 'none') core.warmUp();
    else runs = 1;
  } catch {
    // Only the first press is slower.
    runs = 1;
  }
  if (runs > 1) {
    whenIdle(() => warmUpCore(runs - 1));
    return;
  }
  status.dataset.runs = core.runsStarted();
  document.documentElement.dataset.core = 'warm';
}

function wire() {
  $('draw').addEventListener('click', draw);
  // Ctrl+Enter draws wherever the focus is, before the editor or a field
  // makes anything else of it.
  document.addEventListener('keydown', (event) => {
    if (event.key !== 'Enter' || !(event.ctrlKey || event.metaKey)) return;
    event.preventDefault();
    event.stopPropagation();
    draw();
  }, { capture: true });
  $('play').addEventListener('click', playOrPause);
  $('step').addEventListener('click', () => step(false));
  $('step-move').addEventListener('click', () => step(true));
  bindWatchKeys($('source'), { playOrPause, step: () => step(false), stepMove: () => step(true), back });
  $('speed').addEventListener('change', () => {
    if (!player.playing) return;
    holdChecks();
    sayPlaying();
  });
  $('findings-list').addEventListener('click', () => editor.toggleFindingsList());
  $('clear').addEventListener('click', clear);
  $('save').addEventListener('click', save);
  $('work-file').addEventListener('click', downloadWorkFile);
  $('example').addEventListener('change', (event) => {
    if (event.target.value) source.loadExample(event.target.value).catch(() => {});
  });
  $('open').addEventListener('change', async (event) => {
    const [file] = event.target.files;
    event.target.value = '';
    if (file) await source.openFile(file);
  });
}

// A link with a command file draws it, as it was drawn where the link was
// made; a plain visit shows the tree, drawn at the first press.
async function openAddress() {
  let shared = null;
  try {
    shared = await readFragment(location.hash);
  } catch (error) {
    say(`The address holds no readable text: ${error.message}`, { problem: true });
  }
  if (!shared) {
    await source.loadExample('tree');
    return false;
  }
  if (shared.limitText !== undefined) limitField.set(shared.limitText);
  if (shared.example) await source.loadExample(shared.example);
  else if (!source.takeFileBytes('The text in the address', shared.bytes)) return false;
  return true;
}

function makeWatch() {
  const layer = new TurtleLayer($('turtle'));
  const showTurtle = $('show-turtle');
  showTurtle.addEventListener('change', () => layer.setVisible(showTurtle.checked));
  panel = new TurtlePanel($('turtle-state'));
  timeline = new TimelineControl({
    input: $('timeline'), output: $('timeline-move'), note: $('timeline-note'), shown: (moves) => player.showMove(moves),
  });
  player = new Player({
    core,
    picture: view,
    layer,
    readMoveLimit: () => limitField.read(),
    readSpeed: () => $('speed').value,
    shown,
    stateChanged,
  });
}

async function start() {
  core = await loadCore();
  view = new PictureView({ canvas: $('picture'), core, painted: () => player.refresh() });
  limitField = new MoveLimitField({
    input: $('limit'),
    up: $('limit-up'),
    down: $('limit-down'),
    changed: () => {
      if (!player.playing) source.changed();
      player.refresh();
    },
  });
  editor = new CommandEditor($('source'), {
    edited: () => source.edited(),
    listShown: (shown) => $('findings-list').setAttribute('aria-expanded', String(shown)),
  });
  giveTextareaFace($('source'), editor);
  findings = new Findings({ editor, state: $('check-state') });
  source = new CommandSource({
    editor, examples: $('example'), linkNote: $('link-note'), findings, limitField, say,
  });
  makeWatch();
  view.paintNow();
  wire();
  let drawing = false;
  try {
    drawing = await openAddress();
  } catch {
    // Said already.
  }
  if (drawing) draw();
  if (!player.playing) document.documentElement.dataset.state = 'idle';
  keepForOffline();
  whenIdle(warmUpCore);
}

start().catch((error) => {
  say(`The page could not start: ${error.message}`, { problem: true });
  document.documentElement.dataset.state = 'failed';
});
