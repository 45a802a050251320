// @ts-check
// The learner's last text of their own, kept in the browser's storage
// (IndexedDB, which takes the 16 MiB a command file may have, where
// localStorage stops at about 5 MB) so that the next visit can offer it
// back, however long it is. Storage the browser refuses (a private window,
// a full disk) keeps nothing: the page works without it.

const DATABASE = 'zelva';
const STORE = 'texts';
const KEY = 'own';

/** @type {Promise<IDBDatabase> | null} */
let opened = null;

/** @returns {Promise<IDBDatabase>} */
function database() {
  opened ??= new Promise((resolve, reject) => {
    const request = indexedDB.open(DATABASE, 1);
    request.onupgradeneeded = () => request.result.createObjectStore(STORE);
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
  return opened;
}

/**
 * @template T
 * @param {IDBTransactionMode} mode
 * @param {(store: IDBObjectStore) => IDBRequest<T>} act
 * @returns {Promise<T>}
 */
async function withStore(mode, act) {
  const store = (await database()).transaction(STORE, mode).objectStore(STORE);
  return new Promise((resolve, reject) => {
    const request = act(store);
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

/**
 * Keeps `text` as the learner's last own text.
 * @param {string} text
 * @returns {Promise<boolean>} whether it was kept
 */
export async function keepText(text) {
  try {
    await withStore('readwrite', (store) => store.put(text, KEY));
    return true;
  } catch {
    return false;
  }
}

/** @returns {Promise<string>} the text kept last, '' when none is */
export async function keptText() {
  try {
    const text = await withStore('readonly', (store) => store.get(KEY));
    return typeof text === 'string' ? text : '';
  } catch {
    return '';
  }
}
