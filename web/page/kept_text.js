// @ts-check
// The learner's last text of their own, kept in the browser's storage
// (IndexedDB, which takes the 16 MiB a command file may have, where
// localStorage stops at about 5 MB) so that the next visit can offer it
// back, however long it is. It is kept as its UTF-8, which the page has
// made already for the check: a copy of bytes, where a string of 10 MB
// would first be made and then cloned, holding up a key typed meanwhile.
// Storage the browser refuses (a private window, a full disk) keeps
// nothing: the page works without it.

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
 * Keeps `bytes`, a text's UTF-8, as the learner's last own text.
 * @param {Uint8Array} bytes
 * @returns {Promise<boolean>} whether it was kept
 */
export async function keepText(bytes) {
  try {
    await withStore('readwrite', (store) => store.put(bytes, KEY));
    return true;
  } catch {
    return false;
  }
}

/** @returns {Promise<Uint8Array<ArrayBuffer> | null>} the UTF-8 of the text kept last */
export async function keptText() {
  try {
    const bytes = await withStore('readonly', (store) => store.get(KEY));
    return bytes instanceof Uint8Array && bytes.length > 0 ? /** @type {Uint8Array<ArrayBuffer>} */ (bytes) : null;
  } catch {
    return null;
  }
}
