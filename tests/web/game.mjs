// The real game as the browser tests see it: where the scene places its objects (asked of the
// desktop's headless driver, so the tests follow the scene as it is generated), the desktop's
// own software-rendered screenshots of a state to compare the page's with, and the save tool
// to read an exported file. The programs are build/default's (JUEGOQUIZ_PROGRAM,
// JUEGOQUIZ_SAVE_TOOL, which CTest sets).
import { execFileSync, spawn } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, unlinkSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { createInterface } from "node:readline";
import { cannotRun } from "./harness.mjs";
import { decodePng } from "./png.mjs";

const root = new URL("../..", import.meta.url).pathname;
export const program = process.env.JUEGOQUIZ_PROGRAM ?? join(root, "build/default/app/juegoquiz/juegoquiz");
export const saveTool = process.env.JUEGOQUIZ_SAVE_TOOL ?? join(root, "build/default/app/save/juegoquiz-save");
// The scene as the same build generated it (for authors to read), beside the program's folder.
export const sceneFile = process.env.JUEGOQUIZ_SCENE_JSON ?? join(dirname(program), "../../assets/JuegoQuiz.json");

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

let wideRects = null;
// Where the scene's wide arrangement (a phone on its side) puts an object, and that canvas.
export const wideCanvas = [960, 540];
export function wideRectOf(name) {
  if (!wideRects) {
    const [objects] = drive(["arrange wide", "objects"]).map((l) => JSON.parse(l));
    wideRects = new Map(objects.map((o) => [o.name, o.rect]));
  }
  const r = wideRects.get(name);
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

// The commands of the driver that print a line (each prints exactly one).
const printing = new Set(["dump", "buttons", "objects", "hit"]);

// One driver for a whole case, through a pipe: commands go in as they come, and the lines they
// print come back as they are flushed, so a long game is played once rather than replayed from
// the start for every look at it. `scene`: a scene file instead of the embedded one.
export class Driver {
  constructor({ scratch, scene, dataDir } = {}) {
    this.dataDir = dataDir ?? freshFolder(scratch, "driver-");
    this.saveFile = join(this.dataDir, "datos.dat");
    this.owned = !dataDir;
    const args = ["--headless", "--data-dir", this.dataDir, ...(scene ? ["--scene", scene] : [])];
    this.process = spawn(program, args, { stdio: ["pipe", "pipe", "pipe"] });
    this.waiting = [];
    this.errors = "";
    this.exit = new Promise((resolve) => this.process.on("exit", (code) => resolve(code)));
    this.process.stderr.on("data", (d) => { this.errors += d; });
    createInterface({ input: this.process.stdout }).on("line", (line) => {
      const next = this.waiting.shift();
      if (next) next.resolve(line);
    });
    this.exit.then((code) => {
      for (const w of this.waiting.splice(0)) w.reject(new Error(`the driver ended (${code}): ${this.errors.trim()}`));
    });
  }

  // Runs `commands`; the JSON of the lines they printed, in order.
  async run(commands) {
    const lines = commands.map((c) => new Promise((resolve, reject) => {
      if (printing.has(c.split(" ")[0])) this.waiting.push({ resolve, reject });
      else resolve(null);
    }));
    this.process.stdin.write(`${commands.join("\n")}\n`);
    return (await Promise.all(lines)).filter((l) => l !== null).map((l) => JSON.parse(l));
  }

  // As a new process on the save `bytes` (none: a new game).
  async restart(bytes = null) {
    if (bytes) writeFileSync(this.saveFile, bytes);
    else if (existsSync(this.saveFile)) unlinkSync(this.saveFile);
    await this.run(["restart"]);
  }

  // The datos.dat the game has written, or null before its first save.
  save() {
    return existsSync(this.saveFile) ? readFileSync(this.saveFile) : null;
  }

  async close() {
    this.process.stdin.end("quit\n");
    const code = await this.exit;
    if (this.owned) rmSync(this.dataDir, { recursive: true, force: true });
    if (code !== 0) throw new Error(`the driver ended with ${code}: ${this.errors.trim()}`);
  }
}

// ---- What a front end's values make of the scene ----

let sceneDocument = null;
function sceneDoc() {
  sceneDocument ??= JSON.parse(readFileSync(sceneFile, "utf8"));
  return sceneDocument;
}

// The scene file as a front end that gives `values` plays it, for the driver to play: every
// drawIf condition on one of those values is decided as that front end decides it (held: the
// condition goes; not held: the object is never drawn, since its own shown flag is set whenever
// it could be). The driver gives values of its own (the desktop's data folder) and takes none,
// so this is how it stands for the page: the same game, hit-testing the same controls the page
// shows. `values`: name -> text, "" for a value that front end never gives.
export function sceneWithValues(values, scratch) {
  const doc = structuredClone(sceneDoc());
  for (const o of [...doc.objects, ...(doc.templates ?? [])]) {
    const d = o.drawIf;
    if (!d) continue;
    let holds = true;
    for (const [key, wanted] of [["value", true], ["noValue", false]]) {
      if (!(key in d) || !(d[key] in values)) continue;
      holds &&= Boolean(values[d[key]]) === wanted;
      delete d[key];
    }
    if (!holds) o.drawIf = { noneShown: [o.name] };
    else if (Object.keys(d).length === 0) delete o.drawIf;
  }
  const file = join(freshFolder(scratch, "scene-"), "JuegoQuiz.json");
  writeFileSync(file, JSON.stringify(doc));
  return file;
}

// The objects the page should draw when the game is as the driver's `dump` (its keys shown,
// active and labels) says and the page shows `values`: those shown that have something to draw
// (an image, a label with a text of its own or a drawn one), each of them and every ancestor
// with its drawIf holding (docs/scene-format.md). `reloaded`: { by: ["Class.Operation", ...],
// ago: s } when the scene may have been loaded again `ago` seconds since, by one of those
// operations: the driver's dump cannot say. In tree order.
export function drawnFrom(dump, values, reloaded = null) {
  const doc = sceneDoc();
  const byName = new Map(doc.objects.map((o) => [o.name, o]));
  const active = new Set(dump.active);
  const leading = (name) => {
    const m = /^\s*([+-]?\d+(\.\d+)?)/.exec(dump.labels[name] ?? "");
    return m ? Number(m[1]) : null;
  };
  const holds = (d) => {
    if (d.allShown && !d.allShown.every((n) => active.has(n))) return false;
    if (d.noneShown && d.noneShown.some((n) => active.has(n))) return false;
    if (d.label !== undefined) {
      const n = leading(d.label);
      if (n === null || (d.atLeast !== undefined && n < d.atLeast) || (d.atMost !== undefined && n > d.atMost)) return false;
    }
    if (d.reloadedWithin !== undefined && !(reloaded && reloaded.ago <= d.reloadedWithin)) return false;
    if (d.reloadedBy !== undefined && !(reloaded && reloaded.by.includes(d.reloadedBy))) return false;
    if (d.value !== undefined && !values[d.value]) return false;
    if (d.noValue !== undefined && values[d.noValue]) return false;
    return true;
  };
  const visible = (name) => {
    for (let o = byName.get(name); o; o = byName.get(o.parent)) if (o.drawIf && !holds(o.drawIf)) return false;
    return true;
  };
  const somethingToDraw = (name) => {
    const o = byName.get(name);
    if (!o) return false;  // a copy of a template: the game's are sounds
    return Boolean(o.image) || (Boolean(o.label) && (Boolean(dump.labels[name]) || Boolean(o.drawText)));
  };
  const shown = new Set(dump.shown);
  return doc.objects.map((o) => o.name).filter((n) => shown.has(n) && somethingToDraw(n) && visible(n));
}

// Whether `name` is `ancestor` or lies under it in the scene's tree.
let parents = null;
export function isUnder(name, ancestor) {
  parents ??= new Map(sceneDoc().objects.map((o) => [o.name, o.parent]));
  for (let n = name; n; n = parents.get(n)) if (n === ancestor) return true;
  return false;
}

// Where the scene in `file` places its objects (canvas units) and what its buttons call, as a
// driver playing that file says: rectOf and answerButton as above, for that scene.
export async function layoutOf(file, scratch) {
  const driver = new Driver({ scratch, scene: file });
  const [objects, buttons] = await driver.run(["objects", "buttons"]);
  await driver.close();
  const rects = new Map(objects.map((o) => [o.name, o.rect]));
  return {
    rectOf(name) {
      const r = rects.get(name);
      if (!r) throw new Error(`the scene has no object ${name}`);
      return r;
    },
    answerButton(n, right = true) {
      const code = `Respuesta(${n}${right ? "co" : "in"})`;
      const b = buttons.find((x) => x.name.startsWith(`Pregunta${n}Respuesta`) && x.calls.some((c) => c.includes(code)));
      if (!b) throw new Error(`no button answers question ${n} ${right ? "right" : "wrong"}`);
      return b.name;
    },
  };
}
