// The browser's save (web/js/storage.mjs) against a fake IDBFS whose faults are chosen: a save is
// reported kept only when IndexedDB holds it, failures are retried with a growing delay, an
// unreadable storage is never overwritten, and write backs neither overlap nor get lost.
import assert from "node:assert/strict";
import { test } from "node:test";
import { Status, Storage, timing } from "../../web/js/storage.mjs";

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
function fakeBrowser() {
  const local = new Map();   // path -> { bytes, mtime }
  const stored = new Map();  // path -> { timestamp: Date }
  const faults = { load: 0, write: [] };
  const calls = { load: 0, write: 0 };
  const fs = {
    mkdir: () => {},
    mount: () => {},
    stat: (path) => {
      if (path === "/data" || local.has(path)) return {};
      throw new Error("ENOENT");
    },
    utime: (path, atime, mtime) => {
      local.get(path).mtime = mtime;
    },
    readFile: (path) => local.get(path).bytes,
    syncfs: (populate, callback) => {
      if (populate) {
        calls.load += 1;
        setImmediate(() => callback(faults.load-- > 0 ? new Error("IndexedDB is closed") : null));
        return;
      }
      calls.write += 1;
      const fault = faults.write.shift();
      if (fault === "silent") return;
      setImmediate(() => {
        if (fault === "fail") return callback(new Error("QuotaExceededError"));
        for (const [path, file] of local) {
          if (fault !== "stale") stored.set(path, { timestamp: new Date(file.mtime) });
        }
        for (const path of stored.keys()) if (!local.has(path)) stored.delete(path);
        callback(null);
      });
    },
  };
  const idbfs = {
    DB_STORE_NAME: "FILE_DATA",
    getDB: (name, callback) => callback(null, {
      transaction: () => {
        const transaction = {
          objectStore: () => ({
            get: (path) => {
              const request = {};
              setImmediate(() => {
                request.result = stored.get(path);
                request.onsuccess();
              });
              return request;
            },
          }),
        };
        return transaction;
      },
    }),
  };
  const save = (path, bytes, clock) => local.set(path, { bytes, mtime: clock.time });
  return { fs, idbfs, local, stored, faults, calls, save };
}

async function started({ loadFaults = 0, clock = new Clock() } = {}) {
  const browser = fakeBrowser();
  browser.faults.load = loadFaults;
  const statuses = [];
  const lines = [];
  const storage = new Storage({
    fs: browser.fs, idbfs: browser.idbfs, log: (l) => lines.push(l), onStatus: (s) => statuses.push(s),
    setTimer: clock.setTimer, now: () => clock.time,
  });
  const loading = storage.load();
  await clock.advance(2000);
  const loaded = await loading;
  return { browser, storage, statuses, lines, clock, loaded };
}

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
  const { browser, storage, statuses, lines, loaded, clock } = await started({ loadFaults: 99 });
  assert.equal(loaded, false);
  assert.equal(browser.calls.load, timing.loadDelaysMs.length);
  assert.deepEqual(statuses, []);  // unavailable from the start
  assert.equal(storage.status, Status.unavailable);
  browser.save("/data/datos.dat", "tres", clock);
  storage.persist("/data/datos.dat");
  await clock.advance(60_000);
  assert.equal(browser.calls.write, 0, "the saves the browser holds are not replaced by an empty folder");
  assert.ok(lines.includes("storage: the game plays without saving: the browser's storage cannot be read"));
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

test("read gives a file's bytes, or null when there is none", async () => {
  const { browser, storage, clock } = await started();
  assert.equal(storage.read("datos.dat"), null);
  browser.save("/data/datos.dat", "bytes", clock);
  assert.equal(storage.read("datos.dat"), "bytes");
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
