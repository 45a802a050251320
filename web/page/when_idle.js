// @ts-check
// Work that can wait for the page to have nothing else to do: it then
// neither holds up typing nor a drawing run, whose slices keep the page
// busy until the run ends. Where the browser cannot say (Safari), after a
// short wait.

/** @param {() => void} callback */
export function whenIdle(callback) {
  if ('requestIdleCallback' in window) requestIdleCallback(() => callback());
  else setTimeout(callback, 50);
}
