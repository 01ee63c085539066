// The browser's save (web/js/storage.mjs) against a fake IDBFS and localStorage whose faults are
// chosen: a save is reported kept only when IndexedDB holds it, failures are retried with a
// growing delay, an unreadable storage is never overwritten, write backs neither overlap nor get
// lost, a page that ends before IndexedDB holds its save leaves a checked copy that the next
// start takes, and the player is told when nothing keeps the saves.
import assert from "node:assert/strict";
import { test } from "node:test";
import { Status, Storage, copyKey, decodeCopy, encodeCopy, timing } from "../../web/js/storage.mjs";

// Timers that run only when the test says time has passed.
class Clock {
  constructor() {
    this.time = 1_000_000;
    this.timers = [];
  }
  setTimer = (f, ms) => {
    this.timers.push({ at: this.time + ms, f });
  };
  delays() {
    return this.timers.map((t) => t.at - this.time).sort((a, b) => a - b);
  }
  async advance(ms) {
    const end = this.time + ms;
    for (;;) {
      await settle();
      this.timers.sort((a, b) => a.at - b.at);
      const next = this.timers[0];
      if (!next || next.at > end) break;
      this.timers.shift();
      this.time = next.at;
      next.f();
    }
    this.time = end;
    await settle();
  }
}
// Lets every callback and promise chain that is under way run to its next timer.
async function settle() {
  for (let i = 0; i < 20; ++i) await new Promise((resolve) => setImmediate(resolve));
}

// A data folder in memory and an IndexedDB copy of it, with chosen faults:
//   load: "fail" N times; write: "fail" | "stale" (reports done, keeps the old copy) | "silent"
//   (never answers), for the next N write backs.
// A page that ends (die()) answers nothing more, and what it had not written is gone; the
// next page (`stored` and `localStore` carried over) starts from what IndexedDB and
// localStorage hold.
const fileMode = 0o100644;
const folderMode = 0o040755;
const text = (bytes) => new TextDecoder().decode(bytes);
const bytesOf = (value) => (typeof value === "string" ? new TextEncoder().encode(value) : value);

function fakeBrowser({ stored = new Map(), localStore = fakeLocalStorage() } = {}) {
  const local = new Map();   // path -> { bytes, mtime, mode }
  const folder = { mode: folderMode };
  const faults = { load: 0, write: [] };
  const calls = { load: 0, write: 0 };
  const browser = { dead: false };
  const later = (f) => setImmediate(() => {
    if (!browser.dead) f();
  });
  const fs = {
    mkdir: (path) => {
      if (path !== "/data") local.set(path, { bytes: null, mtime: 1, mode: folderMode });
    },
    mount: () => {},
    stat: (path) => {
      if (path === "/data") return { mode: folder.mode, mtime: new Date(1) };
      const file = local.get(path);
      if (!file) throw new Error("ENOENT");
      return { mode: file.mode, mtime: new Date(file.mtime) };
    },
    readdir: () => [".", "..", ...[...local.keys()].map((p) => p.slice("/data/".length))],
    utime: (path, atime, mtime) => {
      local.get(path).mtime = mtime;
    },
    readFile: (path) => local.get(path).bytes,
    writeFile: (path, bytes) => {
      if (local.get(path)?.mode === folderMode) throw new Error("EISDIR");
      local.set(path, { bytes: bytesOf(bytes), mtime: 1, mode: fileMode });
    },
    syncfs: (populate, callback) => {
      if (populate) {
        calls.load += 1;
        later(() => {
          if (faults.load-- > 0) return callback(new Error("IndexedDB is closed"));
          for (const [path, entry] of stored) {
            local.set(path, { bytes: entry.contents, mtime: entry.timestamp.getTime(), mode: entry.mode });
          }
          callback(null);
        });
        return;
      }
      calls.write += 1;
      const fault = faults.write.shift();
      if (fault === "silent") return;
      later(() => {
        if (fault === "fail") return callback(new Error("QuotaExceededError"));
        for (const [path, file] of local) {
          if (fault !== "stale") stored.set(path, { timestamp: new Date(file.mtime), contents: file.bytes, mode: file.mode });
        }
        for (const path of stored.keys()) if (!local.has(path)) stored.delete(path);
        callback(null);
      });
    },
  };
  const idbfs = {
    DB_STORE_NAME: "FILE_DATA",
    getDB: (name, callback) => callback(null, {
      transaction: () => ({
        objectStore: () => ({
          get: (path) => {
            const request = {};
            later(() => {
              request.result = stored.get(path);
              request.onsuccess();
            });
            return request;
          },
        }),
      }),
    }),
  };
  const save = (path, bytes, clock) => local.set(path, { bytes: bytesOf(bytes), mtime: clock.time, mode: fileMode });
  const die = () => {
    browser.dead = true;
  };
  return Object.assign(browser, { fs, idbfs, local, stored, localStore, folder, faults, calls, save, die });
}

// localStorage, as a browser gives it: `fault` "full" refuses every write (a full quota, a
// private mode), "refused" every call (storage switched off for the site).
function fakeLocalStorage(fault = null) {
  const items = new Map();
  const refuse = (what) => {
    if (fault === "refused" || (fault === "full" && what === "write")) {
      throw new DOMException(fault === "full" ? "the quota is used up" : "access is denied",
                             fault === "full" ? "QuotaExceededError" : "SecurityError");
    }
  };
  return {
    items,
    getItem: (key) => {
      refuse("read");
      return items.has(key) ? items.get(key) : null;
    },
    setItem: (key, value) => {
      refuse("write");
      items.set(key, String(value));
    },
    removeItem: (key) => {
      refuse("remove");
      items.delete(key);
    },
  };
}

// A page started on `browser` (a new one when absent): its storage loaded, as far as the load
// goes in two seconds.
async function started({ loadFaults = 0, clock = new Clock(), browser = fakeBrowser(), local = browser.localStore } = {}) {
  browser.faults.load = loadFaults;
  const statuses = [];
  const lines = [];
  const storage = new Storage({
    fs: browser.fs, idbfs: browser.idbfs, local, log: (l) => lines.push(l), onStatus: (s) => statuses.push(s),
    setTimer: clock.setTimer, now: () => clock.time,
  });
  const loading = storage.load();
  await clock.advance(2000);
  const loaded = await loading;
  return { browser, storage, statuses, lines, clock, loaded };
}

// The page ends at once, as a phone ends it, and the game opens again in a new page on what the
// browser kept.
async function reopened(page, clock = page.clock) {
  page.browser.die();
  return started({ browser: fakeBrowser({ stored: page.browser.stored, localStore: page.browser.localStore }), clock });
}

// The game saves `value` as datos.dat (or `path`), as its save does: the file replaced, then persist.
function gameSaves({ browser, storage, clock }, value, path = "/data/datos.dat") {
  browser.save(path, value, clock);
  storage.persist(path);
}

const held = (browser, path = "/data/datos.dat") => (browser.local.has(path) ? text(browser.local.get(path).bytes) : null);
const inIndexedDB = (browser, path = "/data/datos.dat") => (browser.stored.has(path) ? text(browser.stored.get(path).contents) : null);

test("a save is kept once IndexedDB holds it, and only then reported saved", async () => {
  const { browser, storage, statuses, clock } = await started();
  assert.deepEqual(statuses, [Status.saved]);
  browser.save("/data/datos.dat", "uno", clock);
  storage.persist("/data/datos.dat");
  assert.equal(storage.status, Status.pending);
  await clock.advance(0);
  assert.equal(storage.status, Status.saved);
  assert.deepEqual(statuses, [Status.saved, Status.pending, Status.saved]);
  assert.equal(browser.stored.get("/data/datos.dat").timestamp.getTime(), browser.local.get("/data/datos.dat").mtime);
});

for (const fault of ["fail", "stale", "silent"]) {
  test(`a write back that does not keep the save (${fault}) is retried, never reported saved`, async () => {
    const { browser, storage, statuses, lines, clock } = await started();
    browser.faults.write = [fault, fault, fault];
    browser.save("/data/datos.dat", "dos", clock);
    storage.persist("/data/datos.dat");
    // Silent write backs end at the time limit; the others at once.
    const wait = fault === "silent" ? timing.syncTimeoutMs : 0;
    const expectedDelays = [timing.retryFirstMs, timing.retryFirstMs * 2, timing.retryFirstMs * 4];
    for (const delay of expectedDelays) {
      await clock.advance(wait);
      assert.equal(storage.status, Status.pending);
      assert.ok(clock.delays().includes(delay), `a retry in ${delay} ms, among ${clock.delays()}`);
      await clock.advance(delay);
    }
    await clock.advance(wait);
    assert.equal(storage.status, Status.saved);
    assert.equal(browser.calls.write, 4);
    assert.deepEqual(statuses, [Status.saved, Status.pending, Status.saved], "nothing claimed saved in between");
    assert.equal(lines.filter((l) => l.startsWith("storage: not saved yet")).length, 3);
  });
}

test("the retry delay doubles up to 30 s and starts again after a success", async () => {
  const { browser, storage, lines, clock } = await started();
  const delays = () => lines.map((l) => l.match(/trying again in ([\d.]+) s$/)?.[1]).filter(Boolean).map(Number);
  browser.faults.write = Array(9).fill("fail");
  browser.save("/data/datos.dat", "x", clock);
  storage.persist("/data/datos.dat");
  await clock.advance(10 * 60_000);
  assert.deepEqual(delays(), [0.5, 1, 2, 4, 8, 16, 30, 30, 30]);
  assert.equal(storage.status, Status.saved);
  browser.faults.write = ["fail"];
  browser.save("/data/datos.dat", "y", clock);
  storage.persist("/data/datos.dat");
  await clock.advance(0);
  assert.equal(delays().at(-1), 0.5);
});

test("storage that cannot be read at start-up is never written back over", async () => {
  // A copy the page before left: with nothing to hold it against, it is neither taken nor dropped.
  const before = fakeBrowser();
  const copy = encodeCopy([{ path: "/data/datos.dat", stamp: 7, bytes: bytesOf("la última") }]);
  before.localStore.setItem(copyKey, copy);
  const { browser, storage, statuses, lines, loaded, clock } = await started({ loadFaults: 99, browser: before });
  assert.equal(held(browser), null, "the copy is not taken");
  assert.equal(loaded, false);
  assert.equal(browser.calls.load, timing.loadDelaysMs.length);
  assert.deepEqual(statuses, []);  // unavailable from the start
  assert.equal(storage.status, Status.unavailable);
  browser.save("/data/datos.dat", "tres", clock);
  storage.persist("/data/datos.dat");
  await clock.advance(60_000);
  assert.equal(browser.calls.write, 0, "the saves the browser holds are not replaced by an empty folder");
  assert.ok(lines.includes("storage: the game plays without saving: the browser's storage cannot be read"));
  assert.equal(browser.localStore.getItem(copyKey), copy, "the copy is left for a start that can read the storage");
});

test("a load that fails once is tried again before the game starts", async () => {
  const { browser, loaded, storage } = await started({ loadFaults: 1 });
  assert.equal(loaded, true);
  assert.equal(browser.calls.load, 2);
  assert.equal(storage.status, Status.saved);
});

test("saves made while a write back runs are taken by one more write back", async () => {
  const { browser, storage, clock } = await started();
  for (let i = 0; i < 4; ++i) {
    browser.save("/data/datos.dat", `v${i}`, clock);
    storage.persist("/data/datos.dat");
  }
  await clock.advance(0);
  assert.equal(browser.calls.write, 2);
  assert.equal(storage.status, Status.saved);
});

test("a file replaced twice in one millisecond is still written back the second time", async () => {
  const { browser, storage, clock } = await started();
  browser.save("/data/datos.dat", "a", clock);
  storage.persist("/data/datos.dat");
  await clock.advance(0);
  const first = browser.stored.get("/data/datos.dat").timestamp.getTime();
  browser.save("/data/datos.dat", "b", clock);  // the same clock.time as the first
  storage.persist("/data/datos.dat");
  await clock.advance(0);
  const second = browser.stored.get("/data/datos.dat").timestamp.getTime();
  assert.ok(second > first, `the second copy is newer (${first} then ${second})`);
  assert.equal(storage.status, Status.saved);
});

test("a file removed after its save is not waited for", async () => {
  const { browser, storage, clock } = await started();
  browser.save("/data/datos.dat.tmp", "t", clock);
  storage.persist("/data/datos.dat.tmp");
  browser.local.delete("/data/datos.dat.tmp");
  await clock.advance(0);
  assert.equal(storage.status, Status.saved);
  assert.equal(browser.stored.has("/data/datos.dat.tmp"), false);
});

test("read gives a file's bytes, or null when there is none or a folder has its name", async () => {
  const { browser, storage, clock } = await started();
  assert.equal(storage.read("datos.dat"), null);
  browser.save("/data/datos.dat", "bytes", clock);
  assert.equal(text(storage.read("datos.dat")), "bytes");
  browser.fs.mkdir("/data/otra");
  assert.equal(storage.read("otra"), null);
});

test("going to the background tries a waiting write back at once, and only once", async () => {
  const { browser, storage, clock } = await started();
  browser.faults.write = ["fail"];
  browser.save("/data/datos.dat", "z", clock);
  storage.persist("/data/datos.dat");
  await clock.advance(0);
  assert.equal(storage.status, Status.pending);
  storage.flush();
  await clock.advance(0);
  assert.equal(storage.status, Status.saved);
  assert.equal(browser.calls.write, 2);
  await clock.advance(60_000);
  assert.equal(browser.calls.write, 2, "the retry that was due later does not run as well");
  storage.flush();
  await clock.advance(0);
  assert.equal(browser.calls.write, 2, "nothing waiting, nothing to do");
});

// ---- A copy in localStorage, for a page that ends before IndexedDB holds its save ----

test("a save is copied into localStorage before persist returns, and the copy goes once IndexedDB holds it", async () => {
  const page = await started();
  gameSaves(page, "una respuesta");
  const files = decodeCopy(page.browser.localStore.getItem(copyKey), "/data");
  assert.ok(files, "the copy is there, whole, before any write back has run");
  assert.deepEqual(files.map((f) => [f.path, text(f.bytes), f.stamp]),
                   [["/data/datos.dat", "una respuesta", page.browser.local.get("/data/datos.dat").mtime]]);
  await page.clock.advance(0);
  assert.equal(page.storage.status, Status.saved);
  assert.equal(page.browser.localStore.getItem(copyKey), null, "IndexedDB holds it: the copy is dropped");
});

// Each row: what the browser held, what the page did before it ended; the next start finds the
// files as the game last wrote them, writes them back and drops the copy once IndexedDB holds them.
for (const { name, before = [], then } of [
  { name: "the first save", then: [["/data/datos.dat", "la primera"]] },
  { name: "a save over one IndexedDB holds", before: [["/data/datos.dat", "antes"]],
    then: [["/data/datos.dat", "después"]] },
  { name: "two saves, the second while the first was written back", before: [["/data/datos.dat", "antes"]],
    then: [["/data/datos.dat", "uno"], ["/data/datos.dat", "dos"]] },
  // The first save over a file that did not load keeps its bytes aside first: both come back,
  // or the save would go over the only copy of them.
  { name: "a damaged save kept aside, then the save over it", before: [["/data/datos.dat", "dañado"]],
    then: [["/data/datos.dat.damaged-1", "dañado"], ["/data/datos.dat", "nuevo"]] },
]) {
  test(`a page that ends before IndexedDB holds its save: the next start has it (${name})`, async () => {
    const first = await started();
    for (const [path, value] of before) gameSaves(first, value, path);
    await first.clock.advance(0);
    assert.equal(first.storage.status, Status.saved);
    for (const [path, value] of then) gameSaves(first, value, path);
    const expected = new Map([...before, ...then]);

    const next = await reopened(first);
    assert.equal(next.loaded, true);
    for (const [path, value] of expected) assert.equal(held(next.browser, path), value, `${path} in the folder at start`);
    assert.ok(next.lines.some((l) => l.includes("taken from the copy in localStorage")), "said on the console");
    await next.clock.advance(0);
    assert.equal(next.storage.status, Status.saved);
    for (const [path, value] of expected) assert.equal(inIndexedDB(next.browser, path), value, `${path} written back`);
    assert.equal(next.browser.localStore.getItem(copyKey), null, "the copy is dropped");
    const third = await reopened(next);
    for (const [path, value] of expected) assert.equal(held(third.browser, path), value, `${path}, once more`);
  });
}

// A copy that is not whole, or not newer than what IndexedDB holds, is never taken: the start
// keeps IndexedDB's save, drops the copy and writes nothing back.
for (const { name, damaged = true, change } of [
  { name: "cut short", change: ({ copy }) => ({ copy: copy.slice(0, copy.length - 20) }) },
  { name: "a byte of the save changed", change: ({ copy }) => {
    const c = JSON.parse(copy);
    c.files[0].bytes = Buffer.from("dEspués").toString("base64");
    return { copy: JSON.stringify(c) };
  } },
  { name: "a file left out", change: ({ copy }) => {
    const c = JSON.parse(copy);
    c.files[0].length += 1;
    return { copy: JSON.stringify(c) };
  } },
  // Whole by its check, but not the folder's: the game's files are in the folder, never beside it.
  { name: "of a file outside the folder", change: ({ stamp }) => ({
    copy: encodeCopy([{ path: "/data/../datos.dat", stamp, bytes: bytesOf("después") }]),
  }) },
  { name: "not a copy at all", change: () => ({ copy: "{}" }) },
  { name: "older than IndexedDB's save", damaged: false, change: ({ stamp }) => ({ indexedDB: ["más nuevo", stamp + 1000] }) },
  { name: "the save IndexedDB holds", damaged: false, change: ({ stamp }) => ({ indexedDB: ["después", stamp] }) },
]) {
  test(`a copy that is ${name} is not taken`, async () => {
    const first = await started();
    gameSaves(first, "antes");
    await first.clock.advance(0);
    gameSaves(first, "después");
    const stamp = first.browser.local.get("/data/datos.dat").mtime;
    const { copy, indexedDB } = change({ copy: first.browser.localStore.getItem(copyKey), stamp });
    if (copy) first.browser.localStore.setItem(copyKey, copy);
    if (indexedDB) {
      first.browser.stored.set("/data/datos.dat", { timestamp: new Date(indexedDB[1]), contents: bytesOf(indexedDB[0]), mode: fileMode });
    }
    const kept = inIndexedDB(first.browser);

    const next = await reopened(first);
    assert.equal(held(next.browser), kept, "the save is IndexedDB's");
    assert.equal(next.browser.localStore.getItem(copyKey), null, "the copy is dropped");
    assert.equal(next.lines.some((l) => l.includes("is damaged: ignored")), damaged);
    await next.clock.advance(0);
    assert.equal(next.browser.calls.write, 0, "nothing is written back");
    assert.equal(next.storage.status, Status.saved);
  });
}

// Every save gets a time after those the browser holds, so the copy of one made with a clock put
// back is still newer than IndexedDB's save, and is taken.
test("a save made after the clock was put back is still taken from its copy", async () => {
  const clock = new Clock();
  const first = await started({ clock });
  gameSaves(first, "ayer");
  await clock.advance(0);
  const next = await reopened(first, Object.assign(new Clock(), { time: clock.time - 3_600_000 }));
  gameSaves(next, "hoy");
  const third = await reopened(next);
  assert.equal(held(third.browser), "hoy");
});

// localStorage refused or full: saves still go to IndexedDB, said once on the console, and the
// player is told nothing until IndexedDB fails too, with nothing else keeping the save; a
// working localStorage keeps the player from being told while IndexedDB fails, since the copy
// keeps the save.
for (const { name, local, copied } of [
  { name: "no localStorage", local: () => null, copied: false },
  { name: "a full localStorage", local: () => fakeLocalStorage("full"), copied: false },
  { name: "a localStorage that refuses every call", local: () => fakeLocalStorage("refused"), copied: false },
  { name: "a working localStorage", local: () => fakeLocalStorage(), copied: true },
]) {
  test(`with ${name}, saves go to IndexedDB, and the player is told only when nothing keeps them`, async () => {
    const browser = fakeBrowser();
    const page = await started({ browser, local: local() });
    gameSaves(page, "uno");
    await page.clock.advance(0);
    assert.equal(page.storage.status, Status.saved);
    assert.equal(inIndexedDB(browser), "uno");
    gameSaves(page, "dos");
    await page.clock.advance(0);
    const refusals = page.lines.filter((l) => l.startsWith("storage: no copy of the save in localStorage"));
    assert.equal(refusals.length, copied ? 0 : 1, "said once");

    browser.faults.write = Array(timing.tellAfterFailures + 1).fill("fail");
    gameSaves(page, "tres");
    // After each failed write back, until the retry: told from the one that makes it too many.
    const statuses = [];
    for (let n = 0; n <= timing.tellAfterFailures; ++n) {
      await page.clock.advance(n === 0 ? 0 : timing.retryFirstMs * 2 ** (n - 1));
      statuses.push(page.storage.status);
    }
    const told = copied ? Status.pending : Status.failing;
    assert.deepEqual(statuses, [...Array(timing.tellAfterFailures - 1).fill(Status.pending),
                                ...Array(2).fill(told)]);
    await page.clock.advance(60_000);
    assert.equal(page.storage.status, Status.saved, "IndexedDB works again");
    assert.equal(inIndexedDB(browser), "tres");
  });
}

// Something in the save's place that the game cannot replace holds back or refuses every save,
// and nothing takes it away: the player is told at once, and until a save of the file comes.
for (const { name, atStart, make } of [
  { name: "a folder loaded from IndexedDB", atStart: true,
    make: (b) => b.stored.set("/data/datos.dat", { timestamp: new Date(5), contents: undefined, mode: folderMode }) },
  { name: "a save that may not be read, loaded from IndexedDB", atStart: true,
    make: (b) => b.stored.set("/data/datos.dat", { timestamp: new Date(5), contents: bytesOf("x"), mode: 0o100000 }) },
  { name: "a folder made while the game plays", atStart: false, make: (b) => {
    b.local.delete("/data/datos.dat");
    b.fs.mkdir("/data/datos.dat");
  } },
  { name: "a data folder that may not be written", atStart: false, make: (b) => {
    b.folder.mode = 0o040555;
  } },
]) {
  test(`the player is told at once when the save cannot be made: ${name}`, async () => {
    const first = await started();
    gameSaves(first, "antes");
    await first.clock.advance(0);
    let page = first;
    if (atStart) {
      make(first.browser);
      page = await reopened(first);
    } else {
      make(first.browser);
      assert.equal(page.storage.status, Status.saved, "nothing has told the page yet");
      page.storage.check();  // the game said on the console that it could not save
    }
    assert.equal(page.storage.status, Status.blocked);
    assert.ok(page.statuses.includes(Status.blocked));
    assert.ok(page.lines.some((l) => l.startsWith("storage: the game cannot keep its save")));
    page.storage.persist("/data/datos.dat.tmp-1-1");  // other files it keeps say nothing of the save
    await page.clock.advance(0);
    assert.equal(page.storage.status, Status.blocked, "still told");

    // Taken away (the game would still hold back its saves until a load reads the file): only
    // a save of the file says it saves again.
    page.browser.local.delete("/data/datos.dat");
    page.browser.folder.mode = folderMode;
    page.storage.check();
    assert.equal(page.storage.status, Status.blocked);
    gameSaves(page, "después");
    await page.clock.advance(0);
    assert.equal(page.storage.status, Status.saved);
  });
}
