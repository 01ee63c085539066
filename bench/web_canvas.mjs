// WebGL against canvas 2D for the browser front end's drawing: one busy frame (rectangles, a
// few thousand coloured triangles, a few dozen text bitmaps) on a phone's backing store of
// 1170 x 2532 pixels (390 x 844 at a pixel ratio of 3), in headless Chromium. Prints, for each
// way, the median over FRAMES frames of the time to issue the frame and the time until its
// pixels can be read back. Headless Chromium without a GPU runs WebGL on SwiftShader, a CPU
// rasteriser, so the WebGL figures here are a phone's worst case, not its usual one.
//
//   node bench/web_canvas.mjs [FRAMES]        (default 60; CHROMIUM=path to choose the browser)
import { fileURLToPath } from "node:url";
import { launchChromium } from "../tests/web/browser.mjs";

const frames = Number(process.argv[2] ?? 60);
const browser = await launchChromium();
try {
  const page = await browser.newPage();
  await page.setContent("<!doctype html><meta charset='utf-8'><body style='margin:0'></body>");
  await page.addScriptTag({ path: fileURLToPath(new URL("web_canvas_page.js", import.meta.url)) });
  const rows = [];
  for (const triangles of [1200, 3000, 6000]) {
    for (const kind of ["webgl", "2d", "2d-batched"]) {
      const r = await page.evaluate((o) => window.measureDrawing(o), {
        kind, width: 1170, height: 2532, triangles, rects: 30, bitmaps: 40, frames,
      });
      rows.push({ triangles, ...r });
    }
  }
  console.log("triangles  way          issue (ms)  complete (ms)  renderer");
  for (const r of rows) {
    if (r.error) { console.log(`${String(r.triangles).padStart(9)}  ${r.kind.padEnd(11)}  ${r.error}`); continue; }
    console.log(`${String(r.triangles).padStart(9)}  ${r.kind.padEnd(11)}  ${r.submitMs.toFixed(2).padStart(10)}  ` +
                `${r.completeMs.toFixed(2).padStart(13)}  ${r.renderer}`);
  }
} finally {
  await browser.close();
}
