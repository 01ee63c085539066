// The save in the browser: the data folder is an IDBFS mount, a copy in memory of what the
// browser keeps in IndexedDB. It is loaded from IndexedDB before the game starts, and written
// back after every save the game completes (the game calls persist(path) after each file it
// replaces).
//
// A save is kept only once IndexedDB holds it: after each write back the stored copy of every
// replaced file is read back and must be the one written. Until then the status says pending;
// a write back that fails, never finishes (within `syncTimeoutMs`) or leaves an older copy is
// logged and tried again with a growing delay (half a second, doubling, at most every 30 s),
// never reported as saved. The read back is not a formality: emscripten 3.1.6's IDBFS reports
// a write that IndexedDB refused as done, and never answers when IndexedDB aborts one. Write
// backs do not overlap: a save made while one runs is taken by one more write back after it.
//
// A write back takes a tenth of a second or more, and a phone ends a page whenever it likes: a
// reload, a closed tab or a killed renderer in that time would lose the answer just given. So
// persist() also keeps, before it returns (inside the tap's own handler, where the game
// saved), a copy of every file not yet in IndexedDB in localStorage, whose writes the browser
// holds on to as soon as they are made. The next start takes from that copy each file newer
// than IndexedDB's, writes it back, and drops the copy once IndexedDB holds it all. The copy
// is checked (a length and a CRC-32 of each file with its name and time) and its times are
// the modification times IndexedDB keeps, so a damaged copy is ignored and an older one never
// goes over a newer save. Without localStorage (refused, or full) saves still go to IndexedDB
// as before.
//
// When the folder cannot be loaded at start-up, nothing is ever written back: IDBFS makes
// IndexedDB a mirror of the folder in memory, so writing back an empty folder would erase the
// saves the browser still holds. The game then plays without saving and says so. The copy is
// then left as it is, for a start that can tell whether it is newer.
//
// The player is told, for as long as it lasts, when nothing keeps the saves: the storage could
// not be loaded (`unavailable`); the place of the save holds something the game cannot replace
// (`blocked`: a folder named datos.dat, a save it may not read, a folder it may not write: the
// game then holds back or refuses every save, and nothing takes that away, so the player is
// told at once); or IndexedDB failed `tellAfterFailures` write backs in a row while localStorage
// keeps no copy either (`failing`: a passing fault clears with the first retries, three in a
// row are the browser refusing, and the player should know before playing on for long).
//
// This module touches no storage of the browser by itself: the file system, IDBFS,
// localStorage, timers and the clock come in, so the tests drive it with fakes.

export const Status = Object.freeze({ saved: 0, pending: 1, unavailable: 2, blocked: 3, failing: 4 });

export const timing = Object.freeze({
  loadDelaysMs: [0, 250, 1000],  // before each try at start-up
  retryFirstMs: 500,
  retryMaxMs: 30_000,
  syncTimeoutMs: 15_000,
  tellAfterFailures: 3,
});

// The localStorage item that holds the files IndexedDB may not hold yet.
export const copyKey = "juegoquiz.unsaved";

export class Storage {
  // fs: emscripten's FS; idbfs: its IDBFS (getDB, DB_STORE_NAME); folder: the mount point;
  // save: the path of the game's save in it; local: localStorage, or null where the browser
  // refuses it. onStatus(status): told whenever the status changes (the game shows it).
  constructor({ fs, idbfs, folder = "/data", save = `${folder}/datos.dat`, local = null, log = console.warn,
                onStatus = () => {}, setTimer = (f, ms) => setTimeout(f, ms), now = () => Date.now() }) {
    Object.assign(this, { fs, idbfs, folder, save, local, log, onStatus, setTimer, now });
    this.available = false;
    this.status = Status.unavailable;
    this.running = false;       // a write back is under way
    this.again = false;         // a save came in while it ran
    this.waiting = false;       // a retry is scheduled
    this.failures = 0;          // write backs failed in a row
    this.retries = 0;           // retries scheduled, so that one taken early does not run again
    this.writes = 0;            // write backs that were read back whole
    this.lastStamp = 0;
    this.unsaved = new Map();   // path -> the modification time of its copy still to be kept
    this.copied = false;        // localStorage holds every file of `unsaved`
    this.copyRefused = false;   // the last copy could not be kept (said once)
    this.blocked = null;        // why the game cannot replace its save, or null
  }

  // Mounts the folder and loads it from IndexedDB; resolves once the game may start, whether
  // the load succeeded (true) or not.
  async load() {
    if (!this.exists(this.folder)) this.fs.mkdir(this.folder);
    this.fs.mount(this.idbfs, {}, this.folder);
    for (const delay of timing.loadDelaysMs) {
      if (delay) await this.sleep(delay);
      const error = await this.sync(true);
      if (!error) {
        this.available = true;
        this.takeCopy();
        this.blocked = this.placeProblem();
        if (this.blocked) this.log(`storage: the game cannot keep its save: ${this.blocked}`);
        if (this.unsaved.size > 0) this.writeBack();
        this.update();
        return true;
      }
      this.log(`storage: cannot load the saved game from the browser: ${describe(error)}`);
    }
    this.log("storage: the game plays without saving: the browser's storage cannot be read");
    this.update();
    return false;
  }

  // The game replaced `path` in the folder: copy what IndexedDB does not hold yet, then write
  // the folder back.
  persist(path) {
    if (!this.available) {
      this.log("storage: not saved: the browser's storage is not available");
      return;
    }
    if (path) this.unsaved.set(path, this.stamp(path));
    this.keepCopy();
    // A save of the file itself says whether the game can save again; anything else can only
    // show that it cannot.
    if (path === this.save) this.setBlocked(this.placeProblem());
    else this.check();
    if (this.running || this.waiting) {
      this.again = true;
      this.update();
      return;
    }
    this.writeBack();
    this.update();
  }

  // Something may have kept the game from saving (it says so only on the console): the save's
  // place is looked at again. It can only tell that the game cannot save, since saves that are
  // held back make no call here: only a save of the file clears it.
  check() {
    const problem = this.placeProblem();
    if (problem) this.setBlocked(problem);
  }

  async writeBack() {
    this.running = true;
    this.again = false;
    const written = new Map(this.unsaved);
    let error = await this.sync(false);
    if (!error) {
      // A file the game removed since is not there to keep.
      for (const path of written.keys()) {
        if (this.exists(path)) continue;
        written.delete(path);
        this.unsaved.delete(path);
      }
      error = await this.readBack(written);
    }
    this.running = false;
    if (error) {
      this.failures += 1;
      const delay = Math.min(timing.retryMaxMs, timing.retryFirstMs * 2 ** (this.failures - 1));
      this.log(`storage: not saved yet (${describe(error)}); trying again in ${delay / 1000} s`);
      this.waiting = true;
      const retry = ++this.retries;
      this.setTimer(() => {
        if (retry !== this.retries) return;  // flush() took it earlier
        this.waiting = false;
        this.writeBack();
      }, delay);
      this.update();
      return;
    }
    for (const [path, stamp] of written) {
      if (this.unsaved.get(path) === stamp) this.unsaved.delete(path);
    }
    this.failures = 0;
    this.writes += 1;
    if (this.unsaved.size === 0) this.dropCopy();
    if (this.again || this.unsaved.size > 0) this.writeBack();
    this.update();
  }

  // The page is going to the background, where a phone may end it at any time: a write back
  // waiting for its retry is tried now.
  flush() {
    if (!this.waiting || this.running) return;
    this.retries += 1;
    this.waiting = false;
    this.writeBack();
  }

  // IDBFS writes back the files whose modification time differs from the stored copy's, to the
  // millisecond; a file replaced twice within one millisecond would keep its older copy. Each
  // replaced file gets a time later than any given before, and than any the folder held when
  // it was loaded (so that a clock put back still orders the copy after IndexedDB's file),
  // which the read back then looks for.
  stamp(path) {
    const time = Math.max(this.now(), this.lastStamp + 1);
    this.lastStamp = time;
    try {
      this.fs.utime(path, time, time);
    } catch (e) {
      this.log(`storage: cannot mark ${path} as changed: ${describe(e)}`);
    }
    return time;
  }

  // ---- The copy in localStorage ----

  // Every file of `unsaved` that is there (removed ones are not: a removal that IndexedDB
  // misses leaves a file the game no longer needs), or none at all: restoring only some of
  // them could put a save over a file the game kept aside from it (a damaged one) and lose it.
  keepCopy() {
    const files = [];
    for (const [path, stamp] of this.unsaved) {
      const bytes = this.bytesOf(path);
      if (bytes) files.push({ path, stamp, bytes });
    }
    if (files.length === 0) {
      this.dropCopy();
      return;
    }
    try {
      if (!this.local) throw new Error("the browser has no localStorage for this page");
      this.local.setItem(copyKey, encodeCopy(files));
      this.copied = true;
      if (this.copyRefused) this.log("storage: a copy of the save is kept in localStorage again");
      this.copyRefused = false;
    } catch (e) {
      if (!this.copyRefused) {
        this.log(`storage: no copy of the save in localStorage (${describe(e)}): it is kept once IndexedDB holds it`);
      }
      this.copyRefused = true;
      this.dropCopy();  // an older copy would stand for the files it no longer has
    }
  }

  dropCopy() {
    this.copied = false;
    try {
      this.local?.removeItem(copyKey);
    } catch {
      // A localStorage that refuses everything holds no copy either.
    }
  }

  // At start-up, after IndexedDB's files are in the folder: each file of the copy that is newer
  // than IndexedDB's goes in its place, to be written back; the times later saves get start
  // after every one of them.
  takeCopy() {
    for (const name of this.names()) this.lastStamp = Math.max(this.lastStamp, this.mtime(`${this.folder}/${name}`) ?? 0);
    let text = null;
    try {
      text = this.local?.getItem(copyKey) ?? null;
    } catch (e) {
      this.log(`storage: cannot read the copy of the save in localStorage: ${describe(e)}`);
    }
    if (text === null) return;
    const files = decodeCopy(text, this.folder);
    if (!files) {
      this.log("storage: the copy of the save in localStorage is damaged: ignored");
      this.dropCopy();
      return;
    }
    let taken = 0;
    let left = 0;
    for (const { path, stamp, bytes } of files) {
      this.lastStamp = Math.max(this.lastStamp, stamp);
      const held = this.mtime(path);
      if (held !== null && held >= stamp) continue;  // IndexedDB holds this save or a later one
      try {
        this.fs.writeFile(path, bytes);
        this.fs.utime(path, stamp, stamp);
        this.unsaved.set(path, stamp);
        taken += 1;
      } catch (e) {
        left += 1;
        this.log(`storage: cannot put ${path} back from its copy in localStorage: ${describe(e)}`);
      }
    }
    if (taken > 0) {
      this.copied = true;
      this.log(`storage: ${taken} file(s) taken from the copy in localStorage: the page ended before IndexedDB held them`);
    } else if (left === 0) {
      this.dropCopy();
    }
  }

  // ---- The save's place ----

  // Why the game cannot keep its save in the folder, or null.
  placeProblem() {
    const folder = this.statOf(this.folder);
    if (folder && (folder.mode & 0o222) === 0) return `${this.folder} cannot be written`;
    const save = this.statOf(this.save);
    if (!save) return null;
    if ((save.mode & S_IFMT) !== S_IFREG) return `${this.save} is not a file`;
    if ((save.mode & 0o444) === 0) return `${this.save} cannot be read`;
    return null;
  }

  setBlocked(problem) {
    if (problem === this.blocked) return;
    if (problem) this.log(`storage: the game cannot keep its save: ${problem}`);
    else this.log("storage: the game saves again");
    this.blocked = problem;
    this.update();
  }

  // ---- Reading the folder and IndexedDB ----

  // Null when IndexedDB holds each file of `written` (path -> time) at that time or later.
  readBack(written) {
    if (written.size === 0) return Promise.resolve(null);
    return this.bounded((done) => {
      this.idbfs.getDB(this.folder, (error, db) => {
        if (error) return done(error);
        try {
          const transaction = db.transaction([this.idbfs.DB_STORE_NAME], "readonly");
          const store = transaction.objectStore(this.idbfs.DB_STORE_NAME);
          let left = written.size;
          for (const [path, time] of written) {
            const request = store.get(path);
            request.onsuccess = () => {
              const kept = request.result?.timestamp?.getTime?.();
              if (kept === undefined) return done(new Error(`${path} is not in the browser's storage`));
              if (kept < time) return done(new Error(`the browser's storage holds an older ${path}`));
              if (--left === 0) done(null);
            };
            request.onerror = () => done(request.error ?? new Error(`cannot read ${path} back`));
          }
          transaction.onabort = () => done(transaction.error ?? new Error("reading back was aborted"));
        } catch (e) {
          done(e);
        }
      });
    });
  }

  // The bytes of a file of the folder, or null when there is none (or something else has its
  // name, such as a folder).
  read(name) {
    return this.bytesOf(`${this.folder}/${name}`);
  }

  bytesOf(path) {
    const stat = this.statOf(path);
    if (!stat || (stat.mode & S_IFMT) !== S_IFREG) return null;
    return this.fs.readFile(path);
  }

  exists(path) {
    return this.statOf(path) !== null;
  }

  statOf(path) {
    try {
      return this.fs.stat(path);
    } catch {
      return null;
    }
  }

  mtime(path) {
    const time = this.statOf(path)?.mtime;
    return time === undefined ? null : new Date(time).getTime();
  }

  names() {
    try {
      return this.fs.readdir(this.folder).filter((n) => n !== "." && n !== "..");
    } catch {
      return [];
    }
  }

  sync(populate) {
    return this.bounded((done) => this.fs.syncfs(populate, (error) => done(error ?? null)));
  }

  // Runs `start(done)` and resolves with the first value given to done, or with an error when
  // nothing comes within the time limit or start throws.
  bounded(start) {
    return new Promise((resolve) => {
      let settled = false;
      const done = (value) => {
        if (settled) return;
        settled = true;
        resolve(value);
      };
      this.setTimer(() => done(new Error(`no answer from the browser's storage in ${timing.syncTimeoutMs / 1000} s`)),
                    timing.syncTimeoutMs);
      try {
        start(done);
      } catch (e) {
        done(e);
      }
    });
  }

  sleep(ms) {
    return new Promise((resolve) => this.setTimer(resolve, ms));
  }

  update() {
    let status = Status.saved;
    if (!this.available) status = Status.unavailable;
    else if (this.blocked) status = Status.blocked;
    else if (this.failures >= timing.tellAfterFailures && !this.copied) status = Status.failing;
    else if (this.running || this.waiting || this.again || this.unsaved.size > 0) status = Status.pending;
    this.setStatus(status);
  }

  setStatus(status) {
    if (status === this.status) return;
    this.status = status;
    this.onStatus(status);
  }
}

const S_IFMT = 0o170000;
const S_IFREG = 0o100000;

// ---- The copy's format ----
//
// One JSON object: {"files": [{"path", "stamp", "length", "bytes"}], "check"}, where bytes is the
// file in base64, stamp its modification time in milliseconds (the one IndexedDB keeps with it)
// and check the CRC-32, in hexadecimal, of each file's path, stamp and length (one line each)
// followed by its bytes, file after file.

export function encodeCopy(files) {
  return JSON.stringify({
    files: files.map(({ path, stamp, bytes }) => ({ path, stamp, length: bytes.length, bytes: toBase64(bytes) })),
    check: checkOf(files),
  });
}

// The files of a copy, or null when it is not one whole: any field missing or of another kind,
// a path outside `folder`, a length or a check that does not match.
export function decodeCopy(text, folder) {
  try {
    const copy = JSON.parse(text);
    if (!Array.isArray(copy?.files) || copy.files.length === 0 || typeof copy.check !== "string") return null;
    const files = [];
    for (const f of copy.files) {
      if (typeof f?.path !== "string" || !f.path.startsWith(`${folder}/`)) return null;
      const name = f.path.slice(folder.length + 1);
      if (!name || name.includes("/") || name === "." || name === "..") return null;
      if (!Number.isSafeInteger(f.stamp) || f.stamp <= 0 || typeof f.bytes !== "string") return null;
      const bytes = fromBase64(f.bytes);
      if (bytes.length !== f.length) return null;
      files.push({ path: f.path, stamp: f.stamp, bytes });
    }
    return checkOf(files) === copy.check ? files : null;
  } catch {
    return null;
  }
}

function checkOf(files) {
  let crc = 0xffffffff;
  const text = new TextEncoder();
  for (const { path, stamp, bytes } of files) {
    crc = crc32(crc, text.encode(`${path}\n${stamp}\n${bytes.length}\n`));
    crc = crc32(crc, bytes);
  }
  return ((crc ^ 0xffffffff) >>> 0).toString(16).padStart(8, "0");
}

let crcTable = null;

function crc32(crc, bytes) {
  if (!crcTable) {
    crcTable = new Uint32Array(256);
    for (let n = 0; n < 256; ++n) {
      let c = n;
      for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
      crcTable[n] = c >>> 0;
    }
  }
  for (let i = 0; i < bytes.length; ++i) crc = crcTable[(crc ^ bytes[i]) & 0xff] ^ (crc >>> 8);
  return crc >>> 0;
}

function toBase64(bytes) {
  let text = "";
  for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(text);
}

function fromBase64(text) {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

function describe(error) {
  if (!error) return "unknown error";
  if (typeof error === "string") return error;
  return error.message || error.name || (error.errno !== undefined ? `errno ${error.errno}` : String(error));
}
