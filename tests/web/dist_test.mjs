// The folder for a static host (./scripts/web --dist DIR, web/tools/make-dist.mjs) and the page
// served from it as such a host serves it.
//
//   node tests/web/dist_test.mjs files SITE SCRATCH     the folder: the site as it is, each
//       compressible file beside its brotli and gzip copies, _headers as Netlify and Cloudflare
//       Pages read it, the zip; refusing to empty a folder it did not make
//   node tests/web/dist_test.mjs headers SITE SCRATCH   the page from the folder, served by a
//   node tests/web/dist_test.mjs plain SITE SCRATCH     plain static server that applies its
//       _headers (headers) or knows nothing of them (plain): a first visit downloads each file
//       once, and the game then plays offline with its progress, as from the local server
//   node tests/web/dist_test.mjs plain_http SITE SCRATCH   the page on an address that is not a
//       secure context (a LAN address, a host without HTTPS): no service worker, and the game
//       plays and keeps its progress all the same
//
// The stand-in host listens on 127.0.0.1 only; the plain-HTTP address is a name that Chromium
// is told resolves to 127.0.0.1 (--host-resolver-rules), so nothing leaves the machine.
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import { randomBytes } from "node:crypto";
import { chmodSync, cpSync, existsSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { brotliCompressSync, brotliDecompressSync, constants, gunzipSync, gzipSync, inflateRawSync } from "node:zlib";
import { findChromium, launchChromium } from "./browser.mjs";
import { answerByTouch, assertLooksLike, header } from "./browser_checks.mjs";
import { answers, desktopScreenshot, needPrograms, saveAfter } from "./game.mjs";
import { cannotRun, needBrowser, needSite, openGame, saved, screenshot, waitStarted } from "./harness.mjs";
import { countDownloads, downloadsEachOnce, playsOffline } from "./offline_checks.mjs";

const [caseName, site, scratch] = process.argv.slice(2);
const repo = fileURLToPath(new URL("../..", import.meta.url));
const makeDistTool = join(repo, "web/tools/make-dist.mjs");

const filesOf = (dir) => readdirSync(dir, { recursive: true }).map(String)
  .filter((f) => statSync(join(dir, f)).isFile()).map((f) => f.split("\\").join("/")).sort();

function makeDist(out, from = site) {
  return spawnSync(process.execPath, [makeDistTool, from, out], { encoding: "utf8" });
}

function needTools() {
  for (const tool of ["brotli", "gzip", "zip"]) {
    if (spawnSync(tool, ["--help"], { stdio: "ignore" }).error) cannotRun(`no ${tool} on PATH (scripts/setup.sh web installs it)`);
  }
}

// ---- _headers as Netlify and Cloudflare Pages read it ----

// The rules of a _headers file: a path (with * for any run of characters) on a line of its own,
// then its headers indented as "Name: value"; lines starting with # are comments.
export function parseHeaders(text) {
  const rules = [];
  for (const [n, line] of text.split("\n").entries()) {
    if (line.trim() === "" || line.trim().startsWith("#")) continue;
    if (!/^\s/.test(line)) {
      assert.match(line, /^\/\S*$/, `_headers line ${n + 1}: a path`);
      rules.push({ path: line, headers: [] });
      continue;
    }
    const header = line.trim().match(/^([A-Za-z0-9-]+):\s*(.+)$/);
    assert.ok(header && rules.length, `_headers line ${n + 1}: a header under a path: ${line}`);
    rules.at(-1).headers.push([header[1].toLowerCase(), header[2]]);
  }
  return rules;
}

// What a request for `path` gets: every matching rule's headers, a name that several give with
// their values joined by ", " (as Cloudflare Pages does; Netlify takes one, which is why a header
// must never come from two rules).
export function headersFor(rules, path) {
  const got = {};
  for (const rule of rules) {
    const pattern = new RegExp(`^${rule.path.split("*").map((p) => p.replace(/[.+?^${}()|[\]\\]/g, "\\$&")).join(".*")}$`);
    if (!pattern.test(path)) continue;
    for (const [name, value] of rule.headers) got[name] = got[name] ? `${got[name]}, ${value}` : value;
  }
  return got;
}

// ---- A zip, read as an unzip program would ----

// Each entry of a zip file: its name and its bytes (stored or deflated), from the central directory.
function readZip(file) {
  const zip = readFileSync(file);
  const end = zip.lastIndexOf(Buffer.from([0x50, 0x4b, 0x05, 0x06]));
  assert.ok(end >= 0, "a zip's end record");
  const count = zip.readUInt16LE(end + 10);
  let at = zip.readUInt32LE(end + 16);
  const entries = new Map();
  for (let i = 0; i < count; ++i) {
    assert.equal(zip.readUInt32LE(at), 0x02014b50, "a central directory entry");
    const method = zip.readUInt16LE(at + 10);
    const [compressedSize, size] = [20, 24].map((o) => zip.readUInt32LE(at + o));
    const [nameLength, extraLength, commentLength] = [28, 30, 32].map((o) => zip.readUInt16LE(at + o));
    const local = zip.readUInt32LE(at + 42);
    const name = zip.toString("utf8", at + 46, at + 46 + nameLength);
    const dataAt = local + 30 + zip.readUInt16LE(local + 26) + zip.readUInt16LE(local + 28);
    const data = zip.subarray(dataAt, dataAt + compressedSize);
    entries.set(name, method === 0 ? data : inflateRawSync(data));
    assert.equal(entries.get(name).length, size, `${name}: its size`);
    at += 46 + nameLength + extraLength + commentLength;
  }
  return entries;
}

// ---- A static host's stand-in ----

// What a generic file server knows of types: no .webmanifest, no fonts.
const genericTypes = { ".html": "text/html", ".js": "text/javascript", ".mjs": "text/javascript",
                       ".wasm": "application/wasm", ".png": "image/png", ".json": "application/json" };

// Serves `root` on 127.0.0.1 as a plain static host: its files (a folder's index.html for the
// folder), a generic type, Last-Modified and If-Modified-Since, nothing else. With `honour`, the
// headers that root/_headers gives each path are added over those, and _headers itself is not
// served, as Netlify and Cloudflare Pages do.
function staticHost(root, honour) {
  const rules = honour ? parseHeaders(readFileSync(join(root, "_headers"), "utf8")) : [];
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://host").pathname);
    const file = join(root, path.endsWith("/") ? `${path}index.html` : path);
    if (path.includes("..") || (honour && path === "/_headers") || !existsSync(file) || !statSync(file).isFile()) {
      response.writeHead(404, { "Content-Type": "text/plain" });
      response.end("not found\n");
      return;
    }
    const modified = new Date(Math.floor(statSync(file).mtimeMs / 1000) * 1000);
    // Names in lower case, as headersFor gives them, so that a rule's header replaces the host's.
    const headers = { "content-type": genericTypes[extname(file)] ?? "application/octet-stream",
                      "last-modified": modified.toUTCString(), ...headersFor(rules, path) };
    const since = Date.parse(request.headers["if-modified-since"] ?? "");
    if (since >= modified.getTime()) {
      response.writeHead(304, headers);
      response.end();
      return;
    }
    response.writeHead(200, headers);
    response.end(request.method === "HEAD" ? undefined : readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => {
    server.url = `http://127.0.0.1:${server.address().port}/`;
    resolve(server);
  }));
}

const stop = (server) => () => {
  server.close();
  server.closeAllConnections?.();
};

// ---- The cases ----

const compressedAlready = new Set([".png"]);

const cases = {
  // The folder holds the site as it is, each compressible file's brotli and gzip copies (at the
  // highest levels: no larger than Node's zlib makes at those), _headers and, beside it, the zip.
  files() {
    needTools();
    // The site, and two files that do not compress (noise, and a few bytes): no copies for them.
    const input = join(scratch, "site");
    cpSync(site, input, { recursive: true });
    writeFileSync(join(input, "noise.bin"), randomBytes(4096));
    writeFileSync(join(input, "tiny.txt"), "ok\n");
    const out = join(scratch, "dist");
    const made = makeDist(out, input);
    assert.equal(made.status, 0, made.stderr);
    const siteFiles = filesOf(input);
    const expected = [...siteFiles, "_headers"];
    for (const file of siteFiles) {
      const bytes = readFileSync(join(input, file));
      assert.deepEqual(readFileSync(join(out, file)), bytes, `${file}: the site's own bytes`);
      if (compressedAlready.has(extname(file))) continue;
      const [br, gz] = [".br", ".gz"].map((s) => join(out, file + s));
      if (existsSync(join(site, file))) assert.ok(existsSync(br) && existsSync(gz), `${file}: both copies`);
      if (existsSync(br)) {
        const copy = readFileSync(br);
        assert.deepEqual(brotliDecompressSync(copy), bytes, `${file}.br decodes to the file`);
        assert.ok(copy.length < bytes.length, `${file}.br is smaller than the file`);
        const best = brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
        assert.ok(copy.length <= best * 1.02 + 16, `${file}.br: ${copy.length} bytes, brotli -q 11 makes ${best}`);
        expected.push(`${file}.br`);
      }
      if (existsSync(gz)) {
        const copy = readFileSync(gz);
        assert.deepEqual(gunzipSync(copy), bytes, `${file}.gz decodes to the file`);
        assert.ok(copy.length < bytes.length, `${file}.gz is smaller than the file`);
        const best = gzipSync(bytes, { level: 9 }).length;
        assert.ok(copy.length <= best * 1.02 + 16, `${file}.gz: ${copy.length} bytes, gzip -9 makes ${best}`);
        assert.equal(copy.readUInt32LE(4), 0, `${file}.gz carries no time, so the same site makes the same copy`);
        expected.push(`${file}.gz`);
      }
    }
    assert.deepEqual(filesOf(out), expected.sort(), "nothing else in the folder");
    for (const file of siteFiles.filter((f) => compressedAlready.has(extname(f)))) {
      assert.ok(!existsSync(join(out, `${file}.br`)) && !existsSync(join(out, `${file}.gz`)), `${file}: no copies`);
    }
    assert.ok(existsSync(join(out, "juegoquiz.wasm.br")), "the WebAssembly has its brotli copy");
    for (const file of ["noise.bin", "tiny.txt"]) {
      assert.ok(!existsSync(join(out, `${file}.br`)) && !existsSync(join(out, `${file}.gz`)), `${file}: no copy larger than it`);
    }

    // _headers: every file revalidated, by one rule each (a header two rules give is joined, or
    // one of them dropped, depending on the host); the strict types; no Content-Encoding, since
    // these hosts compress by themselves.
    const text = readFileSync(join(out, "_headers"), "utf8");
    const rules = parseHeaders(text);
    assert.ok(rules.length <= 100, "Cloudflare Pages takes at most 100 rules");
    assert.ok(text.split("\n").every((l) => l.length <= 2000), "and lines of at most 2000 characters");
    const strict = { ".wasm": "application/wasm", ".js": "text/javascript; charset=utf-8",
                     ".mjs": "text/javascript; charset=utf-8",
                     ".webmanifest": "application/manifest+json; charset=utf-8" };
    for (const path of ["/", ...siteFiles.map((f) => `/${f}`)]) {
      const got = headersFor(rules, path);
      assert.equal(got["cache-control"], "no-cache", `${path}: revalidated every time, by one rule`);
      assert.equal(got["x-content-type-options"], "nosniff", path);
      assert.equal(got["content-type"], strict[extname(path)], `${path}: its type`);
      assert.equal(got["content-encoding"], undefined, `${path}: no Content-Encoding`);
    }

    // The zip: every file of the folder at its root, with the same bytes.
    const zip = readZip(`${out}.zip`);
    assert.deepEqual([...zip.keys()].sort(), filesOf(out));
    for (const file of filesOf(out)) assert.deepEqual(zip.get(file), readFileSync(join(out, file)), `the zip's ${file}`);

    // Again over an earlier output: made anew, nothing stale kept, in the folder or the zip.
    writeFileSync(join(out, "stale.txt"), "from before");
    execFileSync("zip", ["-q", "-j", `${out}.zip`, join(out, "stale.txt")]);
    const again = makeDist(out, input);
    assert.equal(again.status, 0, again.stderr);
    assert.equal(existsSync(join(out, "stale.txt")), false);
    assert.equal(readZip(`${out}.zip`).has("stale.txt"), false);

    // A folder of something else is never emptied; a missing site is said.
    const other = join(scratch, "other");
    mkdirSync(other, { recursive: true });
    writeFileSync(join(other, "notes.txt"), "mine");
    for (const [folder, from, said] of [[other, site, /holds other files/], [join(scratch, "x"), join(scratch, "none"), /no site in/]]) {
      const r = spawnSync(process.execPath, [makeDistTool, from, folder], { encoding: "utf8" });
      assert.equal(r.status, 1, r.stderr);
      assert.match(r.stderr, said);
    }
    assert.equal(readFileSync(join(other, "notes.txt"), "utf8"), "mine");

    // ./scripts/web refuses what it cannot do before it sets anything up.
    for (const args of [["--dist"], ["--dist", ""], ["--dist", out, "--lan"], ["--address"], ["--bogus"]]) {
      const r = spawnSync(join(repo, "scripts/web"), args, { encoding: "utf8", timeout: 10_000 });
      assert.equal(r.status, 2, `./scripts/web ${args.join(" ")}: ${r.stderr}`);
      assert.doesNotMatch(r.stderr, /setup:|build:/, "nothing set up or built");
    }
  },

  async headers({ browser }) {
    await servedFromTheFolder(browser, true);
  },

  async plain({ browser }) {
    await servedFromTheFolder(browser, false);
  },

  // On plain HTTP at an address other than the loopback the browser gives the page no service
  // worker (nor Web Locks, nor the storage manager); the page starts all the same, plays, keeps
  // its progress in IndexedDB, and finds it after a reload.
  async plain_http({ browser, dist }) {
    const server = await staticHost(dist, false);
    try {
      const url = `http://juegoquiz.test:${server.address().port}/`;
      const page = await openGame(browser, url);
      assert.deepEqual(await page.evaluate(() => [window.isSecureContext, "serviceWorker" in navigator]), [false, false],
                       "not a secure context: no service worker");
      await answerByTouch(page, 1);
      await saved(page);
      await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
      await page.reload();
      await waitStarted(page);
      const desktop = desktopScreenshot(["frames 2"], { scratch, save: saveAfter(answers(1, 1), scratch) });
      for (const rect of header()) assertLooksLike(await screenshot(page), desktop, rect, "the progress after a reload");
      const log = await page.evaluate(() => window.juegoquiz.log);
      assert.ok(!log.some((l) => l.startsWith("offline:") || l.startsWith("juegoquiz: stopped")), log.join(" | "));
    } finally {
      stop(server)();
    }
  },
};

// The game from the folder on the stand-in host, with or without its _headers: each file once on
// a first visit, what the host sent as it should, the release in the page and the worker's
// cache, and then offline with the progress.
async function servedFromTheFolder(browser, honour) {
  const dist = join(scratch, "dist");
  const server = await staticHost(dist, honour);
  try {
    const downloads = countDownloads(server);
    const sent = new Map();
    const page = await browser.newPage();
    page.on("response", (r) => sent.set(new URL(r.url()).pathname, r.headers()));
    await openGame(browser, server.url, page);
    await downloadsEachOnce(page, dist, downloads);
    const log = await page.evaluate(() => window.juegoquiz.log);
    assert.ok(!log.some((l) => l.includes("streaming compile failed")), `the WebAssembly compiled as it came: ${log.join(" | ")}`);
    const wasm = sent.get("/juegoquiz.wasm");
    assert.equal(wasm["cache-control"], honour ? "no-cache" : undefined, "the host's Cache-Control");
    assert.equal(wasm["content-type"], "application/wasm", "one type, which streaming compilation takes");
    assert.equal(sent.get("/manifest.webmanifest")?.["content-type"],
                 honour ? "application/manifest+json; charset=utf-8" : "application/octet-stream");
    const release = readFileSync(join(site, "index.html"), "utf8").match(/<meta name="version" content="([^"]+)">/)?.[1];
    assert.ok(release, "the page names its release");
    const caches = await page.evaluate(() => caches.keys());
    assert.equal(caches.length, 1);
    assert.ok(caches[0].startsWith(`juegoquiz-${release}-`), `the worker's cache names the release: ${caches[0]}`);
    await playsOffline(page, stop(server));
  } finally {
    stop(server)();
  }
}

const run = cases[caseName];
if (!run) {
  console.error(`usage: node tests/web/dist_test.mjs CASE SITE SCRATCH; cases: ${Object.keys(cases).join(", ")}`);
  process.exit(2);
}
needSite(site);
rmSync(scratch, { recursive: true, force: true });
mkdirSync(scratch, { recursive: true });
if (caseName === "files") {
  run();
} else {
  needTools();
  await needBrowser(site);
  needPrograms();
  const made = makeDist(join(scratch, "dist"));
  assert.equal(made.status, 0, made.stderr);
  let executablePath = findChromium();
  if (caseName === "plain_http") {
    // The same browser, told that this name is the loopback: the page's address is plain HTTP
    // on a name, as on a LAN, while every connection still goes to 127.0.0.1.
    executablePath = join(scratch, "chromium");
    writeFileSync(executablePath, `#!/bin/sh\nexec "${findChromium()}" --host-resolver-rules="MAP juegoquiz.test 127.0.0.1" "$@"\n`);
    chmodSync(executablePath, 0o755);
  }
  const browser = await launchChromium({ scratch, executablePath });
  try {
    await run({ browser, dist: join(scratch, "dist") });
  } finally {
    await browser.close();
  }
}
console.log(`web.dist.${caseName}: passed`);
