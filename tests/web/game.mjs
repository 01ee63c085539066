// The real game as the browser tests see it: where the scene places its objects (asked of the
// desktop's headless driver, so the tests follow the scene as it is generated), the desktop's
// own software-rendered screenshots of a state to compare the page's with, and the save tool
// to read an exported file. The programs are build/default's (JUEGOQUIZ_PROGRAM,
// JUEGOQUIZ_SAVE_TOOL, which CTest sets).
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { cannotRun } from "./harness.mjs";
import { decodePng } from "./png.mjs";

const root = new URL("../..", import.meta.url).pathname;
export const program = process.env.JUEGOQUIZ_PROGRAM ?? join(root, "build/default/app/juegoquiz/juegoquiz");
export const saveTool = process.env.JUEGOQUIZ_SAVE_TOOL ?? join(root, "build/default/app/save/juegoquiz-save");

export function needPrograms() {
  for (const p of [program, saveTool]) {
    if (!existsSync(p)) cannotRun(`no ${p}: the web tests compare with the desktop's build (scripts/build.sh default)`);
  }
}

// A fresh folder named PREFIX… under `scratch`, else under the test's scratch inside the build
// folder (CTest sets JUEGOQUIZ_SCRATCH).
function freshFolder(scratch, prefix) {
  const under = scratch ?? process.env.JUEGOQUIZ_SCRATCH ?? "/tmp";
  mkdirSync(under, { recursive: true });
  return mkdtempSync(join(under, prefix));
}

// Runs driver commands on `dataDir` (a fresh folder when absent); the lines it printed.
export function drive(commands, { dataDir, scratch } = {}) {
  const folder = dataDir ?? freshFolder(scratch, "driver-");
  try {
    const out = execFileSync(program, ["--headless", "--data-dir", folder], {
      input: `${commands.join("\n")}\nquit\n`,
      encoding: "utf8",
      maxBuffer: 256 * 1024 * 1024,  // the whole scene's objects and bindings come back
      stdio: ["pipe", "pipe", "pipe"],
    });
    return out.split("\n").filter(Boolean);
  } finally {
    if (!dataDir) rmSync(folder, { recursive: true, force: true });
  }
}

let sceneCache = null;
// Every object's rectangle in canvas units, the canvas's size, and the buttons' bindings.
export function scene() {
  if (sceneCache) return sceneCache;
  const [objects, buttons, dump] = drive(["objects", "buttons", "dump images"]).map((l) => JSON.parse(l));
  const rects = new Map(objects.map((o) => [o.name, o.rect]));
  sceneCache = { canvas: [540, 960], rects, buttons, images: dump.images };
  return sceneCache;
}

export function rectOf(name) {
  const r = scene().rects.get(name);
  if (!r) throw new Error(`the scene has no object ${name}`);
  return r;
}

// The answer button that answers question n right (or wrong: the first that does).
export function answerButton(n, right = true) {
  const code = `Respuesta(${n}${right ? "co" : "in"})`;
  const b = scene().buttons.find((x) => x.name.startsWith(`Pregunta${n}Respuesta`) && x.calls.some((c) => c.includes(code)));
  if (!b) throw new Error(`no button answers question ${n} ${right ? "right" : "wrong"}`);
  return b.name;
}

// The colour of an object's image, as bytes.
export function imageColour(name) {
  return scene().images[name].rgba.slice(0, 3).map((v) => Math.round(v * 255));
}

// The desktop's screenshot (the driver's software renderer, at the canvas's size) after
// `commands`, on a data folder holding `save` (the bytes of a datos.dat) when given.
export function desktopScreenshot(commands, { scratch, save } = {}) {
  const folder = freshFolder(scratch, "desktop-");
  try {
    if (save) writeFileSync(join(folder, "datos.dat"), save);
    const file = join(folder, "shot.png");
    // Screens come in over 0.2 s: the picture compared is the one they settle on.
    drive([...commands, "wait 0.3", `screenshot ${file}`], { dataDir: folder });
    return decodePng(readFileSync(file));
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// The record a save file holds, as the save tool decodes it.
export function decodeSave(path) {
  return JSON.parse(execFileSync(saveTool, ["decode", path], { encoding: "utf8" }));
}

// The datos.dat the desktop game writes after `commands` from a new game.
export function saveAfter(commands, scratch) {
  const folder = freshFolder(scratch, "save-");
  try {
    drive(commands, { dataDir: folder });
    return readFileSync(join(folder, "datos.dat"));
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// Driver lines that answer questions `from` to `to` right (or wrong), as their buttons would.
export function answers(from, to, right = true) {
  const lines = [];
  for (let n = from; n <= to; ++n) lines.push(`call GameManager GameManager Respuesta ${n}${right ? "co" : "in"}`);
  return lines;
}
