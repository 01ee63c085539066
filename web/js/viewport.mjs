// The canvas's backing store, kept at the screen's own pixels: one canvas pixel is one device
// pixel at any devicePixelRatio, so what C++ draws is as sharp as the screen allows.

// Calls onSize(width, height) with the canvas's size in device pixels whenever it changes, after
// setting the backing store to it.
export function watchSize(canvas, onSize) {
  const observer = new ResizeObserver(([entry]) => {
    const box = entry.contentBoxSize?.[0];
    const css = box ? [box.inlineSize, box.blockSize] : [entry.contentRect.width, entry.contentRect.height];
    const [width, height] = devicePixels(css, entry.devicePixelContentBoxSize?.[0], devicePixelRatio);
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    onSize(width, height);
  });
  try {
    observer.observe(canvas, { box: "device-pixel-content-box" });
  } catch {
    observer.observe(canvas);
  }
  // Zooming or moving to another screen changes the ratio without resizing the canvas.
  const watchRatio = () => {
    matchMedia(`(resolution: ${devicePixelRatio}dppx)`).addEventListener("change", () => {
      observer.unobserve(canvas);
      try {
        observer.observe(canvas, { box: "device-pixel-content-box" });
      } catch {
        observer.observe(canvas);
      }
      watchRatio();
    }, { once: true });
  };
  watchRatio();
}

// The browser's own count of device pixels is exact where the CSS size times the ratio is
// fractional, so it is taken when it agrees with the ratio; an emulated ratio (devtools,
// headless) leaves it in CSS pixels, and then the product, rounded, is the truth.
export function devicePixels([cssWidth, cssHeight], device, ratio) {
  const width = Math.round(cssWidth * ratio);
  const height = Math.round(cssHeight * ratio);
  if (device && Math.abs(device.inlineSize - width) <= 1 && Math.abs(device.blockSize - height) <= 1) {
    return [Math.max(1, device.inlineSize), Math.max(1, device.blockSize)];
  }
  return [Math.max(1, width), Math.max(1, height)];
}
