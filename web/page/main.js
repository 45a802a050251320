// The page: the window's controls over the WebAssembly core, the command
// file as text in an editor, and what a browser needs instead of a current
// folder (examples, opening a file, the address, downloads).

import { holdsCommand, MAX_COMMAND_BYTES, textOfFile, tooBig } from './command_text.js';
import { loadCore } from './core.js';
import { Diagnostics } from './diagnostics.js';
import { MoveLimitField } from './move_limit_field.js';
import { Runner } from './runner.js';
import { downloadBlob, pictureBlob } from './saving.js';
import { fragmentFor, readFragment } from './share_link.js';

const $ = (id) => document.getElementById(id);
const editor = $('source');
const canvas = $('picture');
const context = canvas.getContext('2d');
const status = $('status');
const encoder = new TextEncoder();

// Waits after typing before the check and the address follow the text.
const SETTLE_MS = 300;

let core;
let runner;
let diagnostics;
let limitField;

// The command file: the editor's text as UTF-8, encoded once per change, and
// the example it still is, if it is one.
const source = { bytes: null, example: '' };

function commandBytes() {
  source.bytes ??= encoder.encode(editor.value);
  return source.bytes;
}

function say(text, { problem = false } = {}) {
  status.textContent = text;
  status.classList.toggle('problem', problem);
}

function setState(state) {
  document.documentElement.dataset.state = state;
}

// ---- the picture

// A run's picture is painted at most this often: each paint converts and
// uploads 2 MB, which at every frame cost a long run a third of its speed,
// and twenty times a second still shows the picture grow.
const RUN_PAINT_INTERVAL_MS = 50;

let paintRequested = false;
let lastPaint = 0;

function paintNow() {
  lastPaint = performance.now();
  const picture = core.changedPicture();
  if (picture) context.putImageData(picture, 0, 0);
}

// Paints at a frame, once the interval since the last paint has passed.
function requestPaint() {
  if (paintRequested) return;
  paintRequested = true;
  const atFrame = () =>
    requestAnimationFrame(() => {
      paintRequested = false;
      paintNow();
    });
  const wait = lastPaint + RUN_PAINT_INTERVAL_MS - performance.now();
  if (wait > 0) setTimeout(atFrame, wait);
  else atFrame();
}

// ---- a drawing run

let runStarted = 0;

function draw() {
  // A press during a run is ignored, as in the window: a second run would
  // replace the work file the first one reads.
  if (runner.running) return;
  runStarted = performance.now();
  const bytes = commandBytes();
  if (bytes.length > MAX_COMMAND_BYTES) {
    say(tooBig('The text', bytes.length), { problem: true });
    return;
  }
  try {
    runner.start(bytes);
  } catch (error) {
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
  requestPaint();
  return summary;
}

function runEnded(failure) {
  paintNow();
  const seconds = (performance.now() - runStarted) / 1000;
  const summary = runProgressed();
  status.dataset.runMs = (seconds * 1000).toFixed(1);
  if (failure) say(failure.message, { problem: true });
  else if (summary.commands === 0) say(noCommand(), { problem: true });
  else say(`${summary.moves} moves; ${summary.words} of ${summary.commands} words read; ${seconds.toFixed(2)} s.`);
  setState('idle');
}

function noCommand() {
  return 'The text holds no command, so nothing was drawn: a command ends with ")", as in f(100).';
}

function clear() {
  core.clear();
  paintNow();
}

async function save() {
  paintNow();
  const format = $('format').value;
  try {
    downloadBlob(await pictureBlob(format, { core, canvas }), `zelva.${format}`);
  } catch (error) {
    say(`Not saved as ${format.toUpperCase()}: ${error.message}.`, { problem: true });
  }
}

function downloadWorkFile() {
  const bytes = core.workFile();
  if (bytes) downloadBlob(new Blob([bytes], { type: 'text/plain' }), 'data.txt');
}

// ---- the command file

let settleTimer = 0;

function edited() {
  source.bytes = null;
  source.example = '';
  $('example').value = '';
  diagnostics.pending();
  clearTimeout(settleTimer);
  settleTimer = setTimeout(sourceChanged, SETTLE_MS);
}

function setSource(text, example = '') {
  editor.value = text;
  source.bytes = null;
  source.example = example;
  $('example').value = example;
  clearTimeout(settleTimer);
  sourceChanged();
}

// The check and the address follow the text.
function sourceChanged() {
  const bytes = commandBytes();
  if (bytes.length > MAX_COMMAND_BYTES) {
    say(tooBig('The text', bytes.length), { problem: true });
    diagnostics.forget();
    return;
  }
  diagnostics.request(bytes, limitField.peek());
  updateAddress();
}

let addressVersion = 0;

async function updateAddress() {
  const version = ++addressVersion;
  const fragment = await fragmentFor({ bytes: commandBytes(), example: source.example, limitText: limitField.text() });
  if (version !== addressVersion) return;
  history.replaceState(null, '', fragment ?? location.pathname + location.search);
  $('link-note').textContent = fragment ? '' : 'The text is too long for the address: share it as a file.';
}

async function loadExample(name) {
  const response = await fetch(`examples/${encodeURIComponent(name)}.txt`);
  if (!response.ok) throw new Error(`There is no example named ${name}.`);
  const { text } = textOfFile(name, new Uint8Array(await response.arrayBuffer()));
  setSource(text, name);
}

// Returns whether the file was taken into the editor.
function takeFileBytes(name, bytes) {
  const { refusal, text, replaced } = textOfFile(name, bytes);
  if (refusal) {
    say(refusal, { problem: true });
    return false;
  }
  setSource(text);
  if (!holdsCommand(commandBytes())) say(`${name}: ${noCommand().replace(', so nothing was drawn', '')}`, { problem: true });
  else if (replaced) say(`${name} is not UTF-8 text: the bytes that are not are shown as \ufffd, which draws the same.`);
  else say(`Opened ${name}.`);
  return true;
}

async function openFile(file) {
  // Refused before reading: a file too big to draw is not read at all.
  if (file.size > MAX_COMMAND_BYTES) {
    say(tooBig(file.name, file.size), { problem: true });
    return;
  }
  takeFileBytes(file.name, new Uint8Array(await file.arrayBuffer()));
}

// ---- start-up

function wire() {
  editor.addEventListener('input', edited);
  $('draw').addEventListener('click', draw);
  $('clear').addEventListener('click', clear);
  $('save').addEventListener('click', save);
  $('work-file').addEventListener('click', downloadWorkFile);
  $('example').addEventListener('change', async (event) => {
    if (!event.target.value) return;
    diagnostics.pending();
    try {
      await loadExample(event.target.value);
    } catch (error) {
      say(error.message, { problem: true });
      sourceChanged();
    }
  });
  $('open').addEventListener('change', async (event) => {
    const [file] = event.target.files;
    event.target.value = '';
    if (file) await openFile(file);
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
    await loadExample('tree');
    return false;
  }
  if (shared.limitText !== undefined) limitField.set(shared.limitText);
  if (shared.example) await loadExample(shared.example);
  else if (!takeFileBytes('The text in the address', shared.bytes)) return false;
  return true;
}

async function start() {
  core = await loadCore();
  limitField = new MoveLimitField({
    input: $('limit'),
    up: $('limit-up'),
    down: $('limit-down'),
    changed: () => {
      if (!runner.running) sourceChanged();
    },
  });
  runner = new Runner({ core, readMoveLimit: () => limitField.read(), changed: runProgressed, ended: runEnded });
  diagnostics = new Diagnostics({ list: $('diagnostics'), state: $('check-state'), editor });
  paintNow();
  wire();
  let drawing = false;
  try {
    drawing = await openAddress();
  } catch (error) {
    say(error.message, { problem: true });
  }
  if (drawing) draw();
  if (!runner.running) setState('idle');
}

start().catch((error) => {
  say(`The page could not start: ${error.message}`, { problem: true });
  setState('failed');
});
