// @ts-check
// The lines a grade's target has and its attempt lacks, and the reverse, as
// zelva-grade's report lists them: "Missing: N lines" and the first of
// them, each where it goes and its pen, "and M more" for the rest.

/** @typedef {import('./core.js').DifferingLine} DifferingLine */
/** @typedef {import('./core.js').Grade} Grade */

/**
 * The lists, as elements to put in a cell or a panel; none when no line
 * differs.
 * @param {Grade} grade
 * @param {DifferingLine[]} lines
 * @returns {HTMLElement[]}
 */
export function lineLists(grade, lines) {
  /** @type {[string, 'missing' | 'extra', number][]} */
  const kinds = [['Missing', 'missing', grade.missingLines], ['Extra', 'extra', grade.extraLines]];
  return kinds.flatMap(([title, kind, count]) => {
    if (count === 0) return [];
    const heading = document.createElement('p');
    heading.textContent = `${title}: ${count} ${count === 1 ? 'line' : 'lines'}`;
    const list = document.createElement('ul');
    list.dataset.lines = kind;
    const listed = lines.filter((line) => line.kind === kind);
    for (const { line, pen } of listed) {
      const item = document.createElement('li');
      const code = document.createElement('code');
      code.textContent = pen;
      item.append(`${line} `, code);
      list.append(item);
    }
    if (count > listed.length) {
      const more = document.createElement('li');
      more.textContent = `and ${count - listed.length} more`;
      list.append(more);
    }
    return [heading, list];
  });
}
