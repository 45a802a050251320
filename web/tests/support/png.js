// A PNG's pixels, RGBA row by row from the top, as a tab's browser decodes
// them (no colour conversion), for a picture the page or zelva-grade saved.
export async function pngRgba(page, bytes) {
  const base64 = await page.evaluate(async (data) => {
    const blob = new Blob([Uint8Array.from(atob(data), (character) => character.charCodeAt(0))], { type: 'image/png' });
    const bitmap = await createImageBitmap(blob, { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const { data: rgba } = context.getImageData(0, 0, bitmap.width, bitmap.height);
    let binary = '';
    for (let i = 0; i < rgba.length; i += 0x8000) binary += String.fromCharCode(...rgba.subarray(i, i + 0x8000));
    return btoa(binary);
  }, Buffer.from(bytes).toString('base64'));
  return Buffer.from(base64, 'base64');
}

// A canvas's pixels, RGBA, found by `selector`.
export async function canvasPixels(page, selector) {
  const base64 = await page.$eval(selector, (canvas) => {
    const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    let binary = '';
    for (let i = 0; i < data.length; i += 0x8000) binary += String.fromCharCode(...data.subarray(i, i + 0x8000));
    return btoa(binary);
  });
  return Buffer.from(base64, 'base64');
}
