// The page's side of a new version (web/js/updates.mjs) in plain Node, on a stand-in for the
// browser's service worker objects that moves a worker through its states in the order the
// browser does (the registration's slots first, then the worker's state): what the page is told
// and when, what it asks of the waiting worker, and when it reloads.
import assert from "node:assert/strict";
import { test } from "node:test";
import { watchForUpdates } from "../../web/js/updates.mjs";

class Events {
  listeners = {};
  addEventListener(type, f) {
    (this.listeners[type] ??= []).push(f);
  }
  emit(type) {
    for (const f of this.listeners[type] ?? []) f();
  }
}

class Worker extends Events {
  constructor(name, state) {
    super();
    this.name = name;
    this.state = state;
    this.messages = [];
  }
  postMessage(message) {
    this.messages.push(message);
  }
}

function fakeBrowser({ secure = true, serviceWorker = true, controlled = false, active = null, waiting = null,
                       installing = null, refuse = null, update = () => Promise.resolve() } = {}) {
  const registration = Object.assign(new Events(), { active, waiting, installing, updates: 0 });
  registration.update = () => {
    registration.updates += 1;
    return update();
  };
  const container = Object.assign(new Events(), { controller: controlled ? active : null, registered: [] });
  container.register = (url) => {
    container.registered.push(url);
    return refuse ? Promise.reject(new Error(refuse)) : Promise.resolve(registration);
  };
  const document = Object.assign(new Events(), { visibilityState: "visible" });
  const window = { isSecureContext: secure, reloads: 0, document };
  window.location = { reload: () => (window.reloads += 1) };
  const browser = {
    registration, container, window, log: [], ready: [],
    navigator: serviceWorker ? { serviceWorker: container } : {},
    watch() {
      return watchForUpdates({ log: (l) => browser.log.push(l), onReady: () => browser.ready.push(registration.waiting?.name),
                               navigatorObject: browser.navigator, windowObject: window });
    },
    found(worker) {
      registration.installing = worker;
      registration.emit("updatefound");
    },
    installed(worker) {
      registration.installing = null;
      registration.waiting = worker;
      browser.state(worker, "installed");
    },
    // The worker takes over; the pages the registration serves now have it as their controller.
    activated(worker) {
      registration.waiting = null;
      registration.active = worker;
      browser.state(worker, "activating");
      container.controller = worker;
      container.emit("controllerchange");
    },
    redundant(worker) {
      if (registration.installing === worker) registration.installing = null;
      if (registration.waiting === worker) registration.waiting = null;
      browser.state(worker, "redundant");
    },
    state(worker, state) {
      worker.state = state;
      worker.emit("statechange");
    },
  };
  return browser;
}

const registered = () => new Promise((resolve) => setImmediate(resolve));

test("no worker where the browser cannot have one: nothing registered, nothing to take", async () => {
  for (const [what, options] of [["not a secure context", { secure: false }], ["no service workers", { serviceWorker: false }]]) {
    const browser = fakeBrowser(options);
    const updates = browser.watch();
    await registered();
    assert.deepEqual(browser.container.registered, [], what);
    assert.equal(updates.ready, false, what);
    assert.equal(updates.apply(), false, what);
    assert.equal(browser.window.reloads, 0, what);
  }
});

test("the first worker takes over by itself: no new version to offer, and no reload", async () => {
  const browser = fakeBrowser();
  const first = new Worker("first", "installing");
  browser.registration.installing = first;
  const updates = browser.watch();
  await registered();
  assert.deepEqual(browser.container.registered, ["sw.js"]);
  browser.installed(first);
  assert.equal(updates.ready, false, "installed with none active: about to take over, not waiting");
  browser.activated(first);
  assert.deepEqual(browser.ready, []);
  assert.equal(updates.ready, false);
  assert.equal(browser.window.reloads, 0, "the page the first worker claims goes on");
});

// A page opened past the worker (a forced reload) is not run by it, and takes a new version
// all the same.
test("a new version beside the one that runs: offered once, taken when asked, one reload once it has", async () => {
  for (const controlled of [true, false]) {
    const what = controlled ? "a page the old worker runs" : "a page opened past it";
    const old = new Worker("old", "activated");
    const browser = fakeBrowser({ controlled, active: old });
    const updates = browser.watch();
    await registered();
    assert.equal(updates.ready, false, what);
    assert.equal(updates.apply(), false, `${what}: nothing waits yet`);
    assert.deepEqual(browser.log, ["update: no new version is waiting"], what);

    const next = new Worker("next", "installing");
    browser.found(next);
    assert.deepEqual(browser.ready, [], `${what}: still installing`);
    browser.installed(next);
    assert.deepEqual(browser.ready, ["next"], what);
    assert.equal(updates.ready, true, what);
    browser.state(next, "installed");
    assert.deepEqual(browser.ready, ["next"], `${what}: told once`);
    assert.deepEqual(next.messages, [], `${what}: it waits until the player takes it`);
    assert.equal(browser.window.reloads, 0, what);

    assert.equal(updates.apply(), true, what);
    assert.deepEqual(next.messages, ["takeOver"], what);
    assert.equal(browser.window.reloads, 0, `${what}: not before the new worker has taken over`);
    browser.activated(next);
    assert.equal(browser.window.reloads, 1, what);
    assert.equal(updates.ready, false, what);
    browser.container.emit("controllerchange");
    assert.equal(browser.window.reloads, 1, `${what}: one reload`);
  }
});

test("a new version that waits already when the page opens is offered at once", async () => {
  for (const [what, setUp] of [
    ["waiting", (b) => (b.registration.waiting = new Worker("next", "installed"))],
    ["installing", (b) => (b.registration.installing = new Worker("next", "installing"))],
  ]) {
    const browser = fakeBrowser({ controlled: true, active: new Worker("old", "activated") });
    const worker = setUp(browser);
    const updates = browser.watch();
    await registered();
    if (what === "installing") browser.installed(worker);
    assert.deepEqual(browser.ready, ["next"], what);
    assert.equal(updates.ready, true, what);
    updates.apply();
    assert.deepEqual(worker.messages, ["takeOver"], what);
  }
});

test("a newer build while one waits: the newest is offered, and is the one taken", async () => {
  const browser = fakeBrowser({ controlled: true, active: new Worker("old", "activated") });
  const updates = browser.watch();
  await registered();
  const second = new Worker("second", "installing");
  browser.found(second);
  browser.installed(second);
  const third = new Worker("third", "installing");
  browser.found(third);
  browser.redundant(second);
  browser.installed(third);
  assert.deepEqual(browser.ready, ["second", "third"]);
  updates.apply();
  assert.deepEqual([second.messages, third.messages], [[], ["takeOver"]]);
});

test("an install that fails offers nothing", async () => {
  const browser = fakeBrowser({ controlled: true, active: new Worker("old", "activated") });
  const updates = browser.watch();
  await registered();
  const broken = new Worker("broken", "installing");
  browser.found(broken);
  browser.redundant(broken);
  assert.deepEqual(browser.ready, []);
  assert.equal(updates.ready, false);
  assert.equal(updates.apply(), false);
});

test("another tab takes the new version: a page the old one ran reloads too, an uncontrolled one does not", async () => {
  for (const [controlled, reloads] of [[true, 1], [false, 0]]) {
    const old = new Worker("old", "activated");
    const browser = fakeBrowser({ controlled, active: old });
    browser.watch();
    await registered();
    const next = new Worker("next", "installing");
    browser.found(next);
    browser.installed(next);
    browser.activated(next);
    assert.equal(browser.window.reloads, reloads, `controlled at start: ${controlled}`);
  }
});

test("a refused registration is logged, and the page goes on", async () => {
  const browser = fakeBrowser({ refuse: "the script is not JavaScript" });
  const updates = browser.watch();
  await registered();
  assert.deepEqual(browser.log, ["offline: no service worker: the script is not JavaScript"]);
  assert.equal(updates.ready, false);
  assert.equal(updates.apply(), false);
});

test("back at the front, the page looks for a new build; offline that finds nothing, quietly", async () => {
  const browser = fakeBrowser({ active: new Worker("old", "activated"), update: () => Promise.reject(new TypeError("offline")) });
  browser.watch();
  await registered();
  const document = browser.window.document;
  for (const [visibility, updates] of [["hidden", 0], ["visible", 1], ["hidden", 1], ["visible", 2]]) {
    document.visibilityState = visibility;
    document.emit("visibilitychange");
    assert.equal(browser.registration.updates, updates, visibility);
  }
  await registered();
  assert.deepEqual(browser.log, [], "a failed look is not news");
});
