// The page: the window's controls over the WebAssembly core, the command
// file as text in an editor (command_editor.js, command_source.js), and
// downloads where the window writes files. A service worker keeps the page
// for use without the network (offline.js).

import { CommandEditor } from './command_editor.js';
import { MAX_COMMAND_BYTES, tooBig } from './command_text.js';
import { CommandSource, NO_COMMAND } from './command_source.js';
import { loadCore } from './core.js';
import { giveTextareaFace } from './editor_face.js';
import { Findings } from './findings.js';
import { MoveLimitField } from './move_limit_field.js';
import { keepForOffline } from './offline.js';
import { PictureView } from './picture_view.js';
import { Runner } from './runner.js';
import { downloadBlob, pictureBlob } from './saving.js';
import { readFragment } from './share_link.js';

const $ = (id) => document.getElementById(id);
const status = $('status');

let core;
let view;
let runner;
let source;
let findings;

function say(text, { problem = false } = {}) {
  status.textContent = text;
  status.classList.toggle('problem', problem);
}

function setState(state) {
  document.documentElement.dataset.state = state;
}

// ---- the window's buttons

let runStarted = 0;

// "Vykreslit".
function draw() {
  // A press during a run is ignored, as in the window: a second run would
  // replace the work file the first one reads.
  if (runner.running) return;
  runStarted = performance.now();
  const bytes = source.bytes();
  if (bytes.length > MAX_COMMAND_BYTES) {
    say(tooBig('The text', bytes.length), { problem: true });
    return;
  }
  findings.hold();
  try {
    runner.start(bytes);
  } catch (error) {
    findings.release();
    say(error.message, { problem: true });
    return;
  }
  runProgressed();
  setState('running');
  say('Drawing…');
  $('work-file').disabled = false;
}

// After every slice: where the run stands is in the status's data (moves,
// words, commands), exact between two slices, when Clear or a save can come.
function runProgressed() {
  const summary = core.summary();
  Object.assign(status.dataset, { moves: summary.moves, words: summary.words, commands: summary.commands });
  view.requestPaint();
  return summary;
}

function runEnded(failure) {
  view.paintNow();
  const seconds = (performance.now() - runStarted) / 1000;
  const summary = runProgressed();
  status.dataset.runMs = (seconds * 1000).toFixed(1);
  findings.release();
  if (failure) say(failure.message, { problem: true });
  else if (summary.commands === 0) say(NO_COMMAND.replace(':', ', so nothing was drawn:'), { problem: true });
  else say(`${summary.moves} moves; ${summary.words} of ${summary.commands} words read; ${seconds.toFixed(2)} s.`);
  setState('idle');
}

// "Clear".
function clear() {
  core.clear();
  view.paintNow();
}

// "Ulozit vysledek".
async function save() {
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

function wire(editor) {
  $('draw').addEventListener('click', draw);
  // Ctrl+Enter draws wherever the focus is, before the editor or a field
  // makes anything else of it.
  document.addEventListener('keydown', (event) => {
    if (event.key !== 'Enter' || !(event.ctrlKey || event.metaKey)) return;
    event.preventDefault();
    event.stopPropagation();
    draw();
  }, { capture: true });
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
async function openAddress(limitField) {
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

async function start() {
  core = await loadCore();
  view = new PictureView({ canvas: $('picture'), core });
  const limitField = new MoveLimitField({
    input: $('limit'),
    up: $('limit-up'),
    down: $('limit-down'),
    changed: () => {
      if (!runner.running) source.changed();
    },
  });
  runner = new Runner({ core, readMoveLimit: () => limitField.read(), changed: runProgressed, ended: runEnded });
  const editor = new CommandEditor($('source'), {
    edited: () => source.edited(),
    listShown: (shown) => $('findings-list').setAttribute('aria-expanded', String(shown)),
  });
  giveTextareaFace($('source'), editor);
  findings = new Findings({ editor, state: $('check-state') });
  source = new CommandSource({
    editor, examples: $('example'), linkNote: $('link-note'), findings, limitField, say,
  });
  view.paintNow();
  wire(editor);
  let drawing = false;
  try {
    drawing = await openAddress(limitField);
  } catch {
    // Said already.
  }
  if (drawing) draw();
  if (!runner.running) setState('idle');
  keepForOffline();
}

start().catch((error) => {
  say(`The page could not start: ${error.message}`, { problem: true });
  setState('failed');
});
