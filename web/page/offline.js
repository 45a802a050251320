// @ts-check
// The page without the network: a service worker (sw.js, written when the
// site is laid out) keeps the page, its core and the examples once the page
// has been opened, and serves them when the network is gone. Online, the
// network comes first, so a new version is what the next visit shows, and
// the worker of that version then keeps it in place of the old.

export function keepForOffline() {
  if (!('serviceWorker' in navigator)) return;
  navigator.serviceWorker.register('sw.js').catch(() => {
    // Without it the page works as before, online only.
  });
}
