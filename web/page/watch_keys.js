// @ts-check
// The keys that watch a run, with the focus anywhere but where the focused
// control takes the key itself, as a keyboard user relies on:
//   Space          play or pause
//   →              the next command
//   Shift+→        the commands up to the next forward move
//   ←              back one move, through the timeline
// The editor takes every key; a text field, a select and the timeline's
// slider take the arrow keys (they move the caret, choose, or move the
// slider, which shows that move); a text field and a select take Space too,
// and so does a button, a check box or the file field, which it presses.
// With Ctrl, Alt or Meta held a key is the browser's.

/** @typedef {{ playOrPause: () => void, step: () => void, stepMove: () => void, back: () => void }} WatchActions */

const ARROWS = new Set(['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown']);
const TEXT_TYPES = new Set(['text', 'search', 'number', 'email', 'url', 'tel', 'password']);

// Whether `element`, focused, makes something of `key` itself.
/**
 * @param {Element | null} element
 * @param {string} key
 * @param {HTMLElement} editorHost
 */
function takesKey(element, key, editorHost) {
  if (!element || element === document.body || element === document.documentElement) return false;
  if (element === editorHost || editorHost.contains(element)) return true;
  if (element instanceof HTMLElement && element.isContentEditable) return true;
  const arrow = ARROWS.has(key);
  if (element instanceof HTMLInputElement) {
    if (TEXT_TYPES.has(element.type)) return true;
    return element.type === 'range' ? arrow : !arrow;
  }
  switch (element.tagName) {
    case 'TEXTAREA':
    case 'SELECT':
      return true;
    case 'BUTTON':
    case 'A':
    case 'SUMMARY':
      return !arrow;
    default:
      return false;
  }
}

/**
 * @param {HTMLElement} editorHost
 * @param {WatchActions} actions
 */
export function bindWatchKeys(editorHost, actions) {
  document.addEventListener('keydown', (event) => {
    if (event.defaultPrevented || event.ctrlKey || event.altKey || event.metaKey) return;
    const action = actionFor(event, actions);
    if (!action || takesKey(document.activeElement, event.key, editorHost)) return;
    event.preventDefault();
    action();
  });
}

/**
 * @param {KeyboardEvent} event
 * @param {WatchActions} actions
 * @returns {(() => void) | null}
 */
function actionFor({ key, shiftKey, repeat }, actions) {
  // A held Space plays or pauses once (and does not scroll the page).
  if (key === ' ') return repeat ? () => {} : actions.playOrPause;
  if (key === 'ArrowRight') return shiftKey ? actions.stepMove : actions.step;
  if (key === 'ArrowLeft' && !shiftKey) return actions.back;
  return null;
}
