// The service worker from the page's side: it keeps the game for offline play, and it is how a
// new version arrives. A new build installs beside the one that runs and waits (sw.js), so a
// game in progress never changes under the player; this module says when one waits, and
// apply() hands over to it when the player asks (the game's own control): the waiting worker
// takes over, and the page reloads into the new version once it has.
//
// The browser looks for a new sw.js when a page opens; an installed game may stay open for
// days without that, so it also looks each time the page comes back to the front.
//
// navigatorObject and windowObject are the browser's, or stand-ins in the tests.

// Registers sw.js when the browser can (a secure context with service workers); calls onReady()
// once a new version has installed and waits (also when one already waited as the page opened);
// apply() makes the waiting worker take over, and the page reloads when it has. `ready` says
// whether one waits.
export function watchForUpdates({ log, onReady, navigatorObject = navigator, windowObject = window }) {
  const state = { ready: false, apply: () => false };
  const workers = navigatorObject.serviceWorker;
  if (!workers || !windowObject.isSecureContext) return state;

  // A page that a worker ran when it opened runs an older build's files once another worker
  // takes over (the new one, taken in another tab): it reloads too, or the files it has yet to
  // load (the WebAssembly, while it waits for the other tab) would come from another build.
  const controlledAtStart = workers.controller != null;
  let applying = false;
  let reloading = false;
  workers.addEventListener("controllerchange", () => {
    if (reloading || (!applying && !controlledAtStart)) return;
    reloading = true;
    windowObject.location.reload();
  });

  let registration = null;
  let offered = null;
  // A worker that has installed while an older one is active waits: that is a new version. The
  // very first worker passes through "installed" too, with none active, and takes over itself.
  const offer = (worker) => {
    state.ready = registration.waiting != null && registration.active != null;
    if (worker.state !== "installed" || registration.waiting !== worker || !registration.active) return;
    if (offered === worker) return;
    offered = worker;
    onReady();
  };
  const follow = (worker) => {
    if (!worker) return;
    worker.addEventListener("statechange", () => offer(worker));
    offer(worker);
  };

  state.apply = () => {
    const waiting = registration?.waiting;
    if (!waiting || !registration.active) {
      log("update: no new version is waiting");
      return false;
    }
    applying = true;
    waiting.postMessage("takeOver");
    return true;
  };

  workers.register("sw.js").then((r) => {
    registration = r;
    follow(r.waiting);
    follow(r.installing);
    r.addEventListener("updatefound", () => follow(r.installing));
    windowObject.document?.addEventListener("visibilitychange", () => {
      // Offline there is nothing to find: the next time will do.
      if (windowObject.document.visibilityState === "visible") r.update().catch(() => {});
    });
  }, (e) => log(`offline: no service worker: ${e.message}`));
  return state;
}
