// @ts-check
// The editor's looks, inside its shadow root: the page's colours, a focus
// ring as visible as the page's own, and the reading's colours, each at
// least 4.5:1 against the editor's white (and against the highlight and the
// selection's colours).

import { EditorView } from '@codemirror/view';

const MONOSPACE = 'ui-monospace, "DejaVu Sans Mono", monospace';

export const editorTheme = EditorView.theme({
  '&': {
    height: '100%',
    backgroundColor: '#ffffff',
    color: '#1d1d1d',
    fontSize: '13px',
    border: '1px solid #8f8a80',
    borderRadius: '4px',
  },
  // The focus ring is the host's (style.css).
  '&.cm-focused': { outline: 'none' },
  '.cm-scroller': { fontFamily: MONOSPACE, lineHeight: '18px' },
  '.cm-content': { padding: '4px 0' },
  '.cm-gutters': { backgroundColor: '#f3f1ed', color: '#4f4f4f', borderRight: '1px solid #d4d0c8' },
  '.cm-activeLineGutter': { backgroundColor: '#e3ded4' },

  // The reading: commands, numbers by base, punctuation, and in grey (and
  // italic, for those who see no grey) what the pass does not use.
  '.zelva-command': { color: '#0b4fa0', fontWeight: 'bold' },
  '.zelva-decimal': { color: '#1c6b1c' },
  '.zelva-hex': { color: '#7a4500' },
  '.zelva-octal': { color: '#a0185a' },
  '.zelva-punctuation': { color: '#00606b' },
  '.zelva-unused': { color: '#5c5c5c', fontStyle: 'italic' },
  '.zelva-glued': { backgroundColor: '#ffe9b8', textDecoration: 'underline dotted #7a4500' },
  '.zelva-highlighted': { backgroundColor: '#fff0a0', outline: '1px solid #b38f00' },

  // Findings: a wavy line and a triangle of CSS in place of the lint
  // package's underline and gutter images, which are images from data:
  // addresses, which the page's policy refuses.
  '.cm-lintRange-warning': { backgroundImage: 'none', textDecoration: 'underline wavy #a84f00', textDecorationSkipInk: 'none' },
  '.cm-lintPoint-warning::after': { borderBottomColor: '#a84f00' },
  '.cm-lint-marker-warning': { content: 'normal', backgroundColor: '#a84f00', clipPath: 'polygon(50% 10%, 95% 90%, 5% 90%)' },
  '.cm-diagnostic-warning': { borderLeft: '5px solid #a84f00' },
  // A note (an octal number): the same in blue, dotted.
  '.cm-lintRange-info': { backgroundImage: 'none', textDecoration: 'underline dotted #1a5fb4', textDecorationSkipInk: 'none' },
  '.cm-lintPoint-info::after': { borderBottomColor: '#1a5fb4' },
  '.cm-lint-marker-info': { content: 'normal', backgroundColor: '#1a5fb4', clipPath: 'circle(40%)' },
  '.cm-diagnostic-info': { borderLeft: '5px solid #1a5fb4' },
  '.cm-panel.cm-panel-lint ul': { maxHeight: '12em' },
  '.cm-panel.cm-panel-lint ul:focus': { outline: '3px solid #1a5fb4', outlineOffset: '-3px' },
  '.cm-panels': { backgroundColor: '#f3f1ed', color: '#1d1d1d' },
  '.cm-panel button[name="close"]': { minWidth: '24px', minHeight: '24px', fontSize: '16px', lineHeight: '1' },
  '.cm-panel button:focus-visible, .cm-panel input:focus-visible': { outline: '3px solid #1a5fb4' },
  '.cm-tooltip': { backgroundColor: '#ffffff', color: '#1d1d1d', border: '1px solid #8f8a80' },
});
