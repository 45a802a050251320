// The core's own module, which emscripten writes beside the page's
// (web/CMakeLists.txt): a factory of the module whose parts core.js uses.
export default function createZelvaCore(): Promise<import('./core.js').CoreModule>;
