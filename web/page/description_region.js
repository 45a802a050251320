// @ts-check
// The drawing in words (#description), for a screen reader: the core's own
// text, zelva-render --describe's, made when a run ends and after a Clear.
// The region is a polite live region, so a screen reader reads it out once
// the page is done drawing.

/** @typedef {import('./core.js').CoreSession} CoreSession */

export class DescriptionRegion {
  /**
   * @param {HTMLElement} element
   * @param {CoreSession} session
   */
  constructor(element, session) {
    this.element = element;
    this.session = session;
  }

  update() {
    try {
      this.element.textContent = this.session.description();
    } catch (error) {
      this.element.textContent = `The drawing could not be described: ${/** @type {Error} */ (error).message}`;
    }
  }
}
