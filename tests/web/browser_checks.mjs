// What the browser cases share: the run's arguments, how a page's pixels are held against the
// desktop's, and the taps a player makes on the way to a question.
import assert from "node:assert/strict";
import { fileURLToPath } from "node:url";
import { answerButton, rectOf } from "./game.mjs";
import { differingPixels, settled, tapCanvas, waitStarted } from "./harness.mjs";

// The run's arguments: node tests/web/browser_test.mjs CASE SITE_DIR SCRATCH_DIR.
export const [caseName, site, scratch] = process.argv.slice(2);
export const webDir = fileURLToPath(new URL("../../web", import.meta.url));

// The desktop screenshot's size: one canvas unit a pixel, no bars.
export const desktopSize = Object.freeze({ width: 540, height: 960, deviceScaleFactor: 1, isMobile: true, hasTouch: true });

// The desktop's software renderer and the page's WebGL (SwiftShader here) rasterise draw/'s
// very same rectangles, triangles and bitmaps (draw.wasm_frame_matches_native proves the frames
// equal), but by different rules: SDL's software triangles land up to a pixel up and left of
// WebGL's on slanted edges (a tick's strokes, a star's points, a rounded corner), and a blend
// may round its last bit the other way. So a pixel counts as the same when it is within 8
// levels a channel of the other image's pixel at most one step away (both ways round), and
// 0.05 % of a region may still differ: what the two draw differently at all (a missing tick,
// another digit, a colour off by more than 3 %) is far more than that.
const sameLevels = 8;
const sameShare = 0.0005;

export function assertLooksLike(a, b, rect, label) {
  const r = rect ?? [0, 0, 540, 960];
  const area = Math.round(r[2] * r[3] * (a.width / 540) ** 2);
  const exact = differingPixels(a, b, sameLevels, rect);
  const differ = differingPixels(a, b, sameLevels, rect, 1);
  console.log(`  ${label}: of ${area} pixels, ${exact} differ by more than ${sameLevels} levels, ` +
              `${differ} with a step's reach`);
  assert.ok(differ <= Math.max(2, area * sameShare), `${label}: ${differ} of ${area} pixels differ`);
}

export function assertDiffers(a, b, rect, label) {
  const differ = differingPixels(a, b, sameLevels, rect, 1);
  assert.ok(differ > 20, `${label}: the two should differ, but only ${differ} pixels do`);
}

export const toBoard = ["BotonJugar", "BotonDificultadPrincipiante"];
export const pressLines = (names) => names.map((n) => `press ${n}`);

// Taps each named object's centre, as a player's finger would.
export async function tapAll(page, names) {
  for (const n of names) await tapCanvas(page, rectOf(n));
}

// Question n answered by touch from the main menu, back on the level board after it.
export async function answerByTouch(page, n, right = true, fromMenu = true) {
  if (fromMenu) await tapAll(page, toBoard);
  await tapAll(page, [`Pregunta${n}`, answerButton(n, right), `Pregunta${n}Volver`]);
}

// The save's screen from the menu ("Tu partida"), then one of its controls, by touch.
export async function saveChoice(page, button) {
  await tapAll(page, ["BotonTuPartida", button]);
}

export async function atDesktopSize(page) {
  await page.setViewport(desktopSize);
  await page.reload();
  await waitStarted(page);
  await settled(page);
}

export const header = () => [rectOf("EstrellasGanadasText"), rectOf("EstrellasPerdidasText")];
