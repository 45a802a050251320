// @ts-check
// "Ulozit vysledek": the picture as drawn so far, as PNG (the browser's
// encoder over the canvas, which holds the picture's pixels), BMP (the
// core's encoder, the bytes zelva-render --output writes) or SVG (the lines
// since the last Clear, by zelva-render's SVG writer).

/**
 * @param {string} format png, bmp or svg
 * @param {{ session: import('./core.js').CoreSession, canvas: HTMLCanvasElement }} from
 * @returns {Promise<Blob>}
 */
export async function pictureBlob(format, { session, canvas }) {
  if (format === 'bmp') return new Blob([session.bmp()], { type: 'image/bmp' });
  if (format === 'svg') return new Blob([session.svg()], { type: 'image/svg+xml' });
  return new Promise((resolve, reject) => {
    canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new Error('the browser made no PNG'))), 'image/png');
  });
}

// Hands the blob to the browser as a download named `name`.
/**
 * @param {Blob} blob
 * @param {string} name
 */
export function downloadBlob(blob, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  link.click();
  // Revoked once the browser has surely taken it.
  setTimeout(() => URL.revokeObjectURL(link.href), 60_000);
}
