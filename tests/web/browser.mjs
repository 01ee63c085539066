// Headless Chromium for the browser build's tests and benchmarks: where it is, how it is
// started, and the phone it pretends to be.
//
// Chromium comes from the CHROMIUM setting or from PATH; users' browsers live in other places
// than Debian's, so nothing here assumes /usr/bin. The flags keep it off the network (this
// machine and CI have none: without them Chromium tries Google's hosts at every start) and give
// every run a profile of its own, so that no service worker or IndexedDB leaks between runs.
// Without a GPU, WebGL runs on SwiftShader, which Chromium no longer picks by itself: the pages
// driven here are our own, so it is asked for. --no-sandbox only as root, where Chromium
// refuses to start without it.
import { accessSync, constants, mkdirSync, mkdtempSync, rmSync } from "node:fs";
import { delimiter, join } from "node:path";
import { tmpdir } from "node:os";

// A phone in portrait: the viewport of a common 6.1-inch handset, at ratio 2 rather than its
// real 3 (this machine's software GPU spends its time on pixels; the cases that are about
// ratio 3 ask for it).
export const phone = Object.freeze({
  width: 390,
  height: 844,
  deviceScaleFactor: 2,
  isMobile: true,
  hasTouch: true,
});

function executable(path) {
  try {
    accessSync(path, constants.X_OK);
    return true;
  } catch {
    return false;
  }
}

// The browser to drive, or null when there is none.
export function findChromium(env = process.env) {
  if (env.CHROMIUM) return executable(env.CHROMIUM) ? env.CHROMIUM : null;
  for (const dir of (env.PATH ?? "").split(delimiter)) {
    if (!dir) continue;
    for (const name of ["chromium", "chromium-browser"]) {
      const candidate = join(dir, name);
      if (executable(candidate)) return candidate;
    }
  }
  return null;
}

export function chromiumFlags(userDataDir) {
  const flags = [
    "--headless",
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--enable-unsafe-swiftshader",
    `--user-data-dir=${userDataDir}`,
  ];
  if (process.getuid?.() === 0) flags.push("--no-sandbox");
  return flags;
}

// Starts Chromium with a fresh profile under `scratch` (a temporary folder when absent). The
// returned browser's close() also removes the profile.
export async function launchChromium({ scratch, executablePath = findChromium() } = {}) {
  if (!executablePath) throw new Error("no chromium: install Debian's chromium or set CHROMIUM");
  const { default: puppeteer } = await import("puppeteer-core");
  const profile = mkdtempSync(join(scratch ?? tmpdir(), "chromium-profile-"));
  // Chromium keeps a certificate store and caches under HOME, and its sound (PulseAudio) a
  // folder under XDG_RUNTIME_DIR, else one in /tmp at every start: all of them go with the
  // profile.
  const runtime = join(profile, "runtime");
  mkdirSync(runtime, { mode: 0o700 });
  const home = {
    HOME: profile,
    XDG_CONFIG_HOME: join(profile, "config"),
    XDG_CACHE_HOME: join(profile, "cache"),
    XDG_RUNTIME_DIR: runtime,
  };
  const browser = await puppeteer.launch({
    executablePath,
    headless: true,
    args: chromiumFlags(profile),
    userDataDir: profile,
    env: { ...process.env, ...home },
    defaultViewport: phone,
    protocolTimeout: 60_000,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    try {
      await close();
    } finally {
      rmSync(profile, { recursive: true, force: true });
    }
  };
  return browser;
}

// Counts, in window.frameRequests, the animation frames the page asks for from its first
// script on: an idle game asks for none.
export async function countFrameRequests(page) {
  await page.evaluateOnNewDocument(() => {
    window.frameRequests = 0;
    const request = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (f) => {
      window.frameRequests += 1;
      return request(f);
    };
  });
}
