// What the service worker is checked for, whichever server hands out the site: the local one
// (cases_storage.mjs's offline and first_visit) or a static host's stand-in serving the --dist
// folder, with and without its _headers (dist_test.mjs). Only the checks are here; each caller
// opens the page on its own server.
import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { rectOf } from "./game.mjs";
import { saved, screenshot, sleep, waitStarted } from "./harness.mjs";
import { answerByTouch, assertDiffers, assertLooksLike, desktopSize, header, tapAll } from "./browser_checks.mjs";

// The files the service worker of the site in `dir` keeps (its list, as the build wrote it in).
export function keptFiles(dir) {
  return JSON.parse(readFileSync(join(dir, "sw.js"), "utf8").match(/const files = (\[[^\]]*\]);/s)[1]);
}

// The site's file that a request's path names ("/" and any folder are its index.html).
export function fileOf(path) {
  const name = decodeURIComponent(path.split("?")[0]).slice(1);
  return name === "" || name.endsWith("/") ? `${name}index.html` : name;
}

// Each file the server sent in full (200), by the site's name, from now on: what went over the
// network, whoever asked (the page, the browser, the service worker's install); a copy the
// browser revalidated (304) or took from a cache is not one.
export function countDownloads(server) {
  const downloads = {};
  server.prependListener("request", (request, response) => {
    response.on("finish", () => {
      if (response.statusCode !== 200) return;
      const file = fileOf(request.url);
      downloads[file] = (downloads[file] ?? 0) + 1;
    });
  });
  return downloads;
}

// The service worker's cache holds every file of the site in `dir` with that site's very bytes,
// and the page ("./") as its index.html.
export async function assertKeeps(page, dir, label) {
  const files = keptFiles(dir);
  const kept = await page.evaluate(async (names) => {
    const digests = {};
    for (const name of names) {
      const response = await caches.match(name);
      const digest = response ? await crypto.subtle.digest("SHA-256", await response.arrayBuffer()) : null;
      digests[name] = digest ? [...new Uint8Array(digest)].map((b) => b.toString(16).padStart(2, "0")).join("") : null;
    }
    return digests;
  }, ["./", ...files]);
  const sha256 = (file) => createHash("sha256").update(readFileSync(join(dir, file))).digest("hex");
  const expected = Object.fromEntries([["./", sha256("index.html")], ...files.map((f) => [f, sha256(f)])]);
  assert.deepEqual(kept, expected, `${label}: the worker keeps the site's own bytes`);
}

export const controlled = (page) => page.waitForFunction(() => navigator.serviceWorker.controller !== null,
                                                         { timeout: 20_000 });

// A first visit to the game that `page` has just opened downloads each file of the site in
// `dir` once, the service worker's install included: the install takes what the page has just
// downloaded from the HTTP cache (each file's integrity proves it this build's) and downloads
// only what the page did not load, and it keeps every file. `downloads` counts from before the
// page opened (countDownloads).
export async function downloadsEachOnce(page, dir, downloads) {
  await controlled(page);
  await assertKeeps(page, dir, "first visit");
  await sleep(500);  // what the browser asks for after the page (the manifest's icons) counts too
  const twice = Object.entries(downloads).filter(([, n]) => n > 1).map(([file, n]) => `${file} ${n} times`);
  assert.deepEqual(twice, [], "no file is downloaded twice");
  for (const file of [...keptFiles(dir), "sw.js"]) assert.equal(downloads[file], 1, `${file} is downloaded once`);
}

// Once the service worker is in, the game that `page` has opened starts with no network and no
// server at all (`stopServer` stops the one that served it), with its progress, and plays.
export async function playsOffline(page, stopServer) {
  await page.setViewport(desktopSize);
  await page.reload();
  await waitStarted(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await controlled(page);
  await answerByTouch(page, 1);
  await saved(page);
  await page.reload();
  await waitStarted(page);
  const online = await screenshot(page);

  stopServer();
  await page.setOfflineMode(true);
  const answered = [];
  page.on("response", (r) => answered.push([r.url(), r.fromServiceWorker()]));
  await page.reload();
  await waitStarted(page);
  const fromNetwork = answered.filter(([, worker]) => !worker).map(([url]) => url);
  assert.deepEqual(fromNetwork, [], "every file came from the service worker");
  for (const file of ["juegoquiz.wasm", "juegoquiz.js", "js/app.mjs", "fonts/DejaVuSans.ttf"]) {
    assert.ok(answered.some(([url]) => url.endsWith(file)), `${file} was loaded`);
  }
  const other = await page.evaluate(() => fetch(`not-kept-${Date.now()}`).then(() => "answered", () => "failed"));
  assert.equal(other, "failed", "the network really is gone");
  const offline = await screenshot(page);
  for (const rect of header()) assertLooksLike(offline, online, rect, "offline, the progress");
  await answerByTouch(page, 2);
  await tapAll(page, ["DificultadPrincipianteVolver"]);
  assertDiffers(await screenshot(page), online, rectOf("EstrellasGanadasText"), "offline, a new star");
}
