// The page's start-up: the canvas sized to the screen's own pixels, the WebAssembly module,
// the save loaded from the browser's storage before the game starts, fonts fetched into the
// module's files, input, the phone's back, the safe area, frames, sound, links, the service
// worker. What each part does is in its own module; this file only wires them.
//
// Nothing of the page lies over the game: export and import are controls of the game's own
// "Tu partida" screen, whose requests come here (web.request) inside the tap's handler, and
// what the page has to tell the player (an export done, storage refused) it gives the game as
// values, which the game draws where no control is. Only while no game runs (loading, another
// tab, a stop) does the page show a line of its own. For the tests, `window.juegoquiz` offers
// exportSave(), importSave(), importBytes(), setValue(), restart(), drawn() and the page's state
// (log, stats, storage, values, value()).
import createJuegoQuiz from "../juegoquiz.js";
import { Audio } from "./audio.mjs";
import { Frames } from "./frames.mjs";
import { forwardInput } from "./input.mjs";
import { keepBackInTheGame } from "./back.mjs";
import { openLink } from "./links.mjs";
import { Renderer } from "./renderer.mjs";
import { safeInsets } from "./safearea.mjs";
import { Status, Storage } from "./storage.mjs";
import { watchSize } from "./viewport.mjs";

const dataFolder = "/data";
const saveFile = `${dataFolder}/datos.dat`;
const fonts = ["DejaVuSans.ttf", "DejaVuSans-Bold.ttf"];
const maxImportBytes = 1 << 20;  // a save is a few kilobytes

const canvas = document.getElementById("juego");
const notice = document.getElementById("aviso");
const safeArea = document.getElementById("seguro");

const page = {
  started: false,
  stopped: false,
  log: [],
  values: {},  // what the page gave the game to show (input/FrontEndLink.h)
  // The build's version, as `juegoquiz --version` says it (the site writes it into the page).
  version: document.querySelector('meta[name="version"]')?.content ?? "",
  stats: { frames: 0, draws: 0, firstFrameMs: null, workMs: [], drawMs: [], wishes: [] },
};
window.juegoquiz = page;

function record(level, text) {
  page.log.push(text);
  if (page.log.length > 500) page.log.shift();
  console[level](text);
}
const log = (text) => record("warn", text);
const info = (text) => record("log", text);

function say(text) {
  notice.textContent = text;
  notice.hidden = !text;
}

// A short message to the player (what an export or import did): the game shows it on its
// save screen, or at the foot of its menu, and lets it go after a few seconds by itself.
function tell(text) {
  page.setValue?.("notice", text);
}

// While the browser keeps nothing, the player is told so for as long as it lasts, by the game
// (a mark in its header, the reason on its save screen): a save waiting for its retry is not
// news, while a copy in localStorage keeps it; storage that cannot be used at all is, and so
// are saves the game cannot make and write backs that keep failing with no copy kept.
const storageProblems = {
  [Status.unavailable]: "No se puede guardar: este navegador no deja guardar la partida.",
  [Status.blocked]: "No se está guardando la partida: el navegador tiene otra cosa en su lugar.",
  [Status.failing]: "No se está guardando la partida: el navegador no la deja guardar. Se sigue intentando.",
};

function showStorage(status) {
  page.setValue?.("storageProblem", storageProblems[status] ?? "");
}

// The browser's localStorage, where a copy of each save waits until IndexedDB holds it; null
// where the browser refuses it (some refuse even to name it).
function localStore() {
  try {
    return window.localStorage ?? null;
  } catch (e) {
    log(`storage: no localStorage: ${e.message}`);
    return null;
  }
}

// Anything that reaches JavaScript from a call into the module is a fault C++ did not catch
// (a trap or an abort): the module's state may be broken, so the game stops rather than go on
// from it. What was saved before is kept.
function stop(what) {
  if (page.stopped) return;
  page.stopped = true;
  page.frames?.stop();
  log(`juegoquiz: stopped: ${what}`);
  say("JuegoQuiz se ha detenido por un error. Tu progreso guardado se conserva: recarga la página.");
}

function guard(call) {
  return (...args) => {
    if (page.stopped) return undefined;
    try {
      return call(...args);
    } catch (e) {
      stop(e?.message ?? String(e));
      return undefined;
    }
  };
}

// One game per browser profile: two tabs writing the same storage would undo each other's
// saves. A second tab waits, and starts when the first one closes.
function holdDataLock() {
  if (!navigator.locks) {
    log("juegoquiz: this browser cannot tell other tabs apart; do not open the game twice");
    return Promise.resolve();
  }
  const forever = () => new Promise(() => {});
  return new Promise((granted) => {
    navigator.locks.request("juegoquiz-datos", { ifAvailable: true }, (lock) => {
      if (lock) {
        granted();
        return forever();
      }
      say("JuegoQuiz ya está abierto en otra pestaña o ventana: empezará aquí cuando la cierres.");
      navigator.locks.request("juegoquiz-datos", () => {
        say("");
        granted();
        return forever();
      });
      return undefined;
    });
  });
}

// The sound switch, kept in this browser between visits (the desktop keeps it in ajustes.ini).
// A browser that refuses storage (private modes, a full quota) just forgets it.
const muteKey = "juegoquiz.muted";

function startsMuted() {
  try {
    return localStorage.getItem(muteKey) === "1";
  } catch {
    return false;
  }
}

function keepMuted(muted) {
  try {
    localStorage.setItem(muteKey, muted ? "1" : "0");
  } catch (e) {
    log(`sound: cannot keep the switch: ${e.message}`);
  }
}

function fetchFonts() {
  return Promise.all(fonts.map(async (name) => {
    const response = await fetch(`fonts/${name}`);
    if (!response.ok) throw new Error(`fonts/${name}: HTTP ${response.status}`);
    return [name, new Uint8Array(await response.arrayBuffer())];
  }));
}

function download(name, bytes) {
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60_000);
}

function registerServiceWorker() {
  import("./updates.mjs").then(({ watchForUpdates }) => {
    page.updates = watchForUpdates({ log, onReady: () => page.setValue("updateReady", "1") });
    page.applyUpdate = () => page.updates.apply();
  }, (e) => log(`offline: no service worker: ${e.message}`));
}

async function start() {
  if (typeof WebAssembly !== "object") {
    say("Este navegador no puede ejecutar JuegoQuiz: le falta WebAssembly.");
    return;
  }
  const renderer = new Renderer(canvas, {
    log,
    onRestored: () => {
      page.redraw?.();
    },
  });
  if (!renderer.ready) {
    say("Este navegador no puede dibujar JuegoQuiz: le falta WebGL.");
    return;
  }
  await holdDataLock();
  say("Cargando…");
  navigator.storage?.persist?.().then(
    (granted) => info(`storage: kept by the browser until the player deletes it: ${granted}`),
    (e) => log(`storage: cannot ask to keep the save: ${e.message}`));

  const audio = new Audio({ log });
  page.audio = audio;
  let module = null;
  let storage = null;
  const fontBytes = fetchFonts();

  const web = {
    renderer,
    audio,
    openLink: (url) => openLink(url, { log }),
    persist: (path) => storage.persist(path),
    muteChanged: (muted) => keepMuted(muted),
    // The game's controls asking for what only the page can do, inside the tap's handler.
    request: (name) => {
      if (name === "exportSave") page.exportSave();
      else if (name === "importSave") page.importSave();
      else if (name === "update") page.applyUpdate?.();
      else log(`page: no such request from the game: ${name}`);
    },
  };

  const exportFile = (path) => {
    const name = path.slice(dataFolder.length + 1);
    if (!path.startsWith(`${dataFolder}/`) || name.includes("/")) {
      log(`export: refused: only the data folder's own files go out, not ${path}`);
      return false;
    }
    const bytes = storage.read(name);
    if (!bytes) {
      log(`export: nothing to export yet: ${path} does not exist`);
      tell("Todavía no hay ninguna partida guardada que exportar.");
      return false;
    }
    download(name, bytes);
    tell("Partida exportada: datos.dat está en tus descargas.");
    return true;
  };
  const importFile = () => {
    const input = document.createElement("input");
    input.type = "file";
    input.accept = ".dat,application/octet-stream";
    input.hidden = true;
    document.body.append(input);
    input.addEventListener("cancel", () => input.remove());
    input.addEventListener("change", async () => {
      input.remove();
      const file = input.files?.[0];
      if (!file) return;
      if (file.size > maxImportBytes) {
        log(`import: refused: ${file.size} bytes is too large for a save`);
        tell("Ese archivo no es una partida de JuegoQuiz: no se ha importado. Tu partida sigue como estaba.");
        return;
      }
      let bytes;
      try {
        bytes = new Uint8Array(await file.arrayBuffer());
      } catch (e) {
        log(`import: refused: the file cannot be read: ${e.message}`);
        tell("No se ha podido leer ese archivo: no se ha importado. Tu partida sigue como estaba.");
        return;
      }
      page.importBytes(bytes);
    });
    input.click();
  };

  try {
    module = await createJuegoQuiz({
      web,
      arguments: ["--data-dir", dataFolder, ...(startsMuted() ? ["--mute"] : [])],
      print: info,
      // The game says a save it could not make only here: its place is looked at again.
      printErr: (line) => {
        log(line);
        storage?.check();
      },
      onAbort: (what) => stop(`aborted: ${what}`),
      preRun: [(m) => {
        storage = new Storage({
          fs: m.FS,
          idbfs: m.FS.filesystems.IDBFS,
          folder: dataFolder,
          save: saveFile,
          local: localStore(),
          log,
          onStatus: showStorage,
        });
        page.storage = storage;
        m.addRunDependency("juegoquiz-data");
        Promise.all([storage.load(), fontBytes]).then(([, files]) => {
          m.FS.mkdirTree("/assets/fonts");
          for (const [name, bytes] of files) m.FS.writeFile(`/assets/fonts/${name}`, bytes);
          m.removeRunDependency("juegoquiz-data");
        }).catch((e) => {
          stop(`cannot load: ${e.message}`);
          say("JuegoQuiz no se ha podido cargar. Comprueba la conexión y recarga la página.");
        });
      }],
    });
  } catch (e) {
    stop(`cannot start: ${e?.message ?? e}`);
    return;
  }
  if (page.stopped) return;

  const call = {
    resize: guard((w, h) => module._jq_resize(w, h)),
    frame: guard((now) => module._jq_frame(now)),
    redraw: guard(() => module._jq_redraw()),
    pointer: guard((kind, id, x, y) => module._jq_pointer(kind, id, x, y)),
    key: guard((name, modifiers) => module.ccall("jq_key", "number", ["string", "number"], [name, modifiers]) === 1),
    import: guard((pointer, length) => module._jq_import(pointer, length) === 1),
    back: guard(() => module._jq_back() === 1),
    restart: guard(() => module._jq_restart()),
    insets: guard((top, right, bottom, left) => module._jq_insets(top, right, bottom, left)),
    setValue: guard((name, text) => module.ccall("jq_set_value", null, ["string", "string"], [name, text])),
    drawn: guard(() => module.ccall("jq_drawn", "string", [], [])),
    value: guard((name) => module.ccall("jq_value", "string", ["string"], [name])),
  };
  const frames = new Frames((now) => {
    const drawsBefore = renderer.frames;
    const wish = call.frame(now);
    const work = performance.now() - now;
    page.stats.frames += 1;
    page.stats.draws = renderer.frames;
    page.stats.workMs.push(work);
    if (page.stats.workMs.length > 1000) page.stats.workMs.shift();
    if (renderer.frames > drawsBefore) {
      page.stats.drawMs.push(work);
      if (page.stats.drawMs.length > 1000) page.stats.drawMs.shift();
    }
    page.stats.wishes.push(wish);
    if (page.stats.wishes.length > 50) page.stats.wishes.shift();
    if (page.stats.firstFrameMs === null && renderer.frames > drawsBefore) {
      page.stats.firstFrameMs = performance.now();
      performance.mark("juegoquiz-first-frame");
      say("");
    }
    return wish ?? -1;
  });
  page.frames = frames;
  page.redraw = () => {
    call.redraw();
    frames.wake();
  };
  page.openLink = web.openLink;
  page.exportSave = () => exportFile(saveFile);
  page.importSave = importFile;
  // A chosen file: the game asks the player (what it holds, what it replaces) before anything
  // is replaced, or says why it is refused. True when it was offered.
  page.importBytes = (bytes) => {
    const pointer = module._malloc(Math.max(1, bytes.length));
    module.HEAPU8.set(bytes, pointer);
    const offered = call.import(pointer, bytes.length) === true;
    module._free(pointer);
    frames.wake();
    return offered;
  };
  page.setValue = (name, text) => {
    if (text) page.values[name] = text;
    else delete page.values[name];
    call.setValue(name, text ?? "");
    frames.wake();
  };
  // Less motion when the player's system asks for it, and from the moment it does: the scene's
  // transitions fade instead of moving.
  const lessMotion = globalThis.matchMedia?.("(prefers-reduced-motion: reduce)");
  if (lessMotion) {
    const follow = () => page.setValue("reducedMotion", lessMotion.matches ? "1" : "");
    follow();
    lessMotion.addEventListener?.("change", follow);
  }
  // The objects the last frame drew, in drawing order (what a player sees), and a value the game
  // shows now, whoever gave it (the page, or the game's front end in C++).
  // The game afresh on the save `bytes` (none: a new game), as after an import's yes, without a
  // reload: the browser tests start each case of a screen from here. The browser keeps what the
  // game now plays on.
  page.restart = (bytes = null) => {
    if (bytes) module.FS.writeFile(saveFile, new Uint8Array(bytes));
    // Emscripten 3.1.6 keeps a file that a rename replaced in its table of names (a save
    // replaces datos.dat so), and an unlink of the new one lets the old one be found again:
    // each unlink takes one away, until none is left.
    for (let n = 0; !bytes && storage.exists(saveFile) && n < 1000; ++n) module.FS.unlink(saveFile);
    storage.persist(bytes ? saveFile : undefined);
    call.restart();
    frames.runNow();
  };
  page.drawn = () => (call.drawn() ?? "").split("\n").filter(Boolean);
  page.value = (name) => call.value(name) ?? "";
  page.started = true;
  showStorage(storage.status);

  forwardInput(canvas, {
    pointer: call.pointer,
    key: call.key,
    frame: () => frames.runNow(),
  }, { onPress: () => audio.unlock() });
  const keepInsets = () => {
    const box = canvas.getBoundingClientRect();
    const { top, right, bottom, left } = safeInsets(safeArea, box.width > 0 ? canvas.width / box.width : devicePixelRatio);
    call.insets(top, right, bottom, left);
  };
  watchSize(canvas, (width, height) => {
    call.resize(width, height);
    keepInsets();
    frames.runNow();  // inside the resize, so no frame shows a cleared canvas
  });
  keepBackInTheGame({ back: () => {
    const went = call.back() === true;
    if (went) frames.runNow();
    return went;
  } });
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "visible") frames.wake();
    else storage.flush();
  });
  registerServiceWorker();
}

start().catch((e) => stop(`cannot start: ${e?.message ?? e}`));
