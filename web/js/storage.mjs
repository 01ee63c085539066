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
// When the folder cannot be loaded at start-up, nothing is ever written back: IDBFS makes
// IndexedDB a mirror of the folder in memory, so writing back an empty folder would erase the
// saves the browser still holds. The game then plays without saving and says so.
//
// This module touches no browser global: the file system, IDBFS, timers and the clock come in,
// so the tests drive it with fakes.

export const Status = Object.freeze({ saved: 0, pending: 1, unavailable: 2 });

export const timing = Object.freeze({
  loadDelaysMs: [0, 250, 1000],  // before each try at start-up
  retryFirstMs: 500,
  retryMaxMs: 30_000,
  syncTimeoutMs: 15_000,
});

export class Storage {
  // fs: emscripten's FS; idbfs: its IDBFS (getDB, DB_STORE_NAME); folder: the mount point.
  // onStatus(status): told whenever the status changes (the game shows it).
  constructor({ fs, idbfs, folder = "/data", log = console.warn, onStatus = () => {},
                setTimer = (f, ms) => setTimeout(f, ms), now = () => Date.now() }) {
    Object.assign(this, { fs, idbfs, folder, log, onStatus, setTimer, now });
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
        this.setStatus(Status.saved);
        return true;
      }
      this.log(`storage: cannot load the saved game from the browser: ${describe(error)}`);
    }
    this.log("storage: the game plays without saving: the browser's storage cannot be read");
    this.setStatus(Status.unavailable);
    return false;
  }

  // The game replaced `path` in the folder: write the folder back.
  persist(path) {
    if (!this.available) {
      this.log("storage: not saved: the browser's storage is not available");
      return;
    }
    if (path) this.unsaved.set(path, this.stamp(path));
    this.setStatus(Status.pending);
    if (this.running || this.waiting) {
      this.again = true;
      return;
    }
    this.writeBack();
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
      this.setStatus(Status.pending);
      this.waiting = true;
      const retry = ++this.retries;
      this.setTimer(() => {
        if (retry !== this.retries) return;  // flush() took it earlier
        this.waiting = false;
        this.writeBack();
      }, delay);
      return;
    }
    for (const [path, stamp] of written) {
      if (this.unsaved.get(path) === stamp) this.unsaved.delete(path);
    }
    this.failures = 0;
    this.writes += 1;
    if (this.again || this.unsaved.size > 0) {
      this.writeBack();
      return;
    }
    this.setStatus(Status.saved);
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
  // replaced file gets a time later than any given before, which the read back then looks for.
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

  // The bytes of a file of the folder, or null when there is none.
  read(name) {
    const path = `${this.folder}/${name}`;
    if (!this.exists(path)) return null;
    return this.fs.readFile(path);
  }

  exists(path) {
    try {
      this.fs.stat(path);
      return true;
    } catch {
      return false;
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

  setStatus(status) {
    if (status === this.status) return;
    this.status = status;
    this.onStatus(status);
  }
}

function describe(error) {
  if (!error) return "unknown error";
  if (typeof error === "string") return error;
  return error.message || error.name || (error.errno !== undefined ? `errno ${error.errno}` : String(error));
}
