// The assembled site (build/web/site) as a browser and a launcher read it: the page's head, the
// manifest and its icons, a service worker that keeps every file under a version that changes
// exactly when a file does, and the game's release named where the page and its caches show it.
//
//   JUEGOQUIZ_WEB_SITE=build/web/site [JUEGOQUIZ_PROGRAM=build/default/app/juegoquiz/juegoquiz] \
//     node tests/web/site_test.mjs
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import { createHash } from "node:crypto";
import { cpSync, existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, test } from "node:test";
import { fileURLToPath } from "node:url";
import { needSite, requireWeb } from "./harness.mjs";
import { decodePng } from "./png.mjs";

const site = process.env.JUEGOQUIZ_WEB_SITE;
if (!site) throw new Error("JUEGOQUIZ_WEB_SITE is not set");
needSite(site);
const webDir = fileURLToPath(new URL("../../web", import.meta.url));
const scratch = mkdtempSync(join(process.env.JUEGOQUIZ_SCRATCH ?? tmpdir(), "site-"));
after(() => rmSync(scratch, { recursive: true, force: true }));

function filesOf(dir) {
  return readdirSync(dir, { recursive: true }).map(String)
    .filter((f) => statSync(join(dir, f)).isFile()).map((f) => f.split("\\").join("/")).sort();
}

function workerList(dir) {
  const text = readFileSync(join(dir, "sw.js"), "utf8");
  const version = text.match(/const version = "([^"]*)";/)?.[1];
  const release = text.match(/const release = "([^"]*)";/)?.[1];
  const files = JSON.parse(text.match(/const files = (\[[^\]]*\]);/s)?.[1] ?? "null");
  const integrity = JSON.parse(text.match(/const integrity = (\{[^}]*\});/s)?.[1] ?? "null");
  return { version, release, files, integrity };
}

// The release the page names in its head, or null; every <meta name="version"> there.
function pageRelease(dir) {
  const head = readFileSync(join(dir, "index.html"), "utf8").split("</head>")[0];
  const metas = [...head.matchAll(/<meta name="version" content="([^"]*)">/g)].map((m) => m[1]);
  return { release: metas[0] ?? null, metas };
}

test("the page declares UTF-8 first, a phone's viewport and the manifest", () => {
  const html = readFileSync(join(site, "index.html"), "utf8");
  const head = html.slice(0, 1024);
  assert.match(head, /^<!doctype html>\s*<html lang="es">\s*<head>\s*<meta charset="utf-8">/);
  assert.match(html, /<meta name="viewport" content="width=device-width, initial-scale=1[^"]*">/);
  assert.match(html, /<link rel="manifest" href="manifest.webmanifest">/);
  assert.match(html, /<canvas id="juego"/);
  assert.ok(html.includes("Cargando…"), "the page's own text is UTF-8");
});

test("the manifest makes the game installable: name, portrait, colours, icons of 192 and 512", () => {
  const manifest = JSON.parse(readFileSync(join(site, "manifest.webmanifest"), "utf8"));
  assert.equal(manifest.name, "JuegoQuiz");
  assert.equal(manifest.short_name, "JuegoQuiz");
  assert.equal(manifest.start_url, "./");
  assert.equal(manifest.scope, "./");
  assert.equal(manifest.display, "standalone");
  assert.equal(manifest.orientation, "portrait");
  assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
  assert.match(manifest.background_color, /^#[0-9a-f]{6}$/);
  for (const purpose of ["any", "maskable"]) {
    const sizes = manifest.icons.filter((i) => i.purpose === purpose).map((i) => i.sizes).sort();
    assert.deepEqual(sizes, ["192x192", "512x512"], purpose);
  }
  for (const icon of manifest.icons) {
    const image = decodePng(readFileSync(join(site, icon.src)));
    assert.equal(`${image.width}x${image.height}`, icon.sizes, icon.src);
    assert.equal(icon.type, "image/png");
  }
});

test("an icon keeps all it shows inside the middle 80%, so launchers can cut it to any shape", () => {
  for (const size of [192, 512]) {
    const image = decodePng(readFileSync(join(site, `icons/icon-${size}.png`)));
    const corner = image.at(0, 0).join();
    const c = size / 2;
    let outside = 0;
    for (let y = 0; y < size; ++y) {
      for (let x = 0; x < size; ++x) {
        if ((x + 0.5 - c) ** 2 + (y + 0.5 - c) ** 2 < (0.4 * size) ** 2) continue;
        if (image.at(x, y).join() !== corner) ++outside;
      }
    }
    assert.equal(outside, 0, `icon-${size}: pixels outside the safe zone that are not the background`);
    assert.notEqual(image.at(c, c).join(), corner, `icon-${size}: something is drawn in the middle`);
  }
});

test("the service worker keeps every file of the site, each with its SHA-256 as a fetch's integrity", () => {
  const { version, files, integrity } = workerList(site);
  assert.match(version, /^[0-9a-f]{16}$/);
  assert.deepEqual(files, filesOf(site).filter((f) => f !== "sw.js"));
  for (const needed of ["index.html", "juegoquiz.js", "juegoquiz.wasm", "manifest.webmanifest", "js/app.mjs",
                        "js/updates.mjs", "fonts/DejaVuSans.ttf", "fonts/DejaVuSans-Bold.ttf", "icons/icon-192.png"]) {
    assert.ok(files.includes(needed), needed);
  }
  const sha256 = (file) => `sha256-${createHash("sha256").update(readFileSync(join(site, file))).digest("base64")}`;
  assert.deepEqual(integrity, Object.fromEntries(files.map((f) => [f, sha256(f)])));
});

test("the version is the same for the same files and changes with any byte", () => {
  const inputs = join(scratch, "inputs");
  cpSync(join(site, "fonts"), join(inputs, "fonts"), { recursive: true });
  cpSync(join(site, "icons"), join(inputs, "icons"), { recursive: true });
  cpSync(join(site, "juegoquiz.js"), join(inputs, "juegoquiz.js"));
  cpSync(join(site, "juegoquiz.wasm"), join(inputs, "juegoquiz.wasm"));
  const make = (out) => {
    execFileSync(process.execPath, [join(webDir, "tools/make-site.mjs"), out, webDir, join(inputs, "juegoquiz.js"),
                                    join(inputs, "fonts"), join(inputs, "icons")], { stdio: "pipe" });
    return workerList(out).version;
  };
  const first = make(join(scratch, "a"));
  assert.equal(make(join(scratch, "b")), first);
  assert.equal(first, workerList(site).version, "the build's own site has the same version");
  const font = join(inputs, "fonts", "DejaVuSans.ttf");
  const bytes = readFileSync(font);
  bytes[bytes.length - 1] ^= 1;
  writeFileSync(font, bytes);
  assert.notEqual(make(join(scratch, "c")), first);
  const [before, after] = ["a", "c"].map((out) => workerList(join(scratch, out)).integrity);
  assert.deepEqual(Object.keys(after).filter((f) => after[f] !== before[f]), ["fonts/DejaVuSans.ttf"],
                   "only the changed file's integrity changes");
  // A stale file left in the folder would be kept by the worker; the folder is made anew.
  writeFileSync(join(scratch, "c", "stale.txt"), "old");
  make(join(scratch, "c"));
  assert.equal(filesOf(join(scratch, "c")).includes("stale.txt"), false);
});

const program = process.env.JUEGOQUIZ_PROGRAM;
test("the page and the worker's cache name the game's release, as `juegoquiz --version` says it", {
  skip: !(program && existsSync(program)) && !requireWeb && "no juegoquiz program (JUEGOQUIZ_PROGRAM) to ask",
}, () => {
  const said = execFileSync(program, ["--version"], { encoding: "utf8" }).trim();
  const release = said.match(/^juegoquiz (\S+)$/)?.[1];
  assert.ok(release, `juegoquiz --version: ${said}`);
  assert.deepEqual(pageRelease(site).metas, [release], "one <meta name=\"version\"> in the page's head");
  assert.equal(workerList(site).release, release, "the worker's, which names its cache (web.dist.headers looks)");
});

test("make-site reads the release from the project beside the page folder, or as --release gives it", () => {
  const inputs = join(scratch, "release-inputs");
  cpSync(join(site, "fonts"), join(inputs, "fonts"), { recursive: true });
  cpSync(join(site, "icons"), join(inputs, "icons"), { recursive: true });
  cpSync(join(site, "juegoquiz.js"), join(inputs, "juegoquiz.js"));
  cpSync(join(site, "juegoquiz.wasm"), join(inputs, "juegoquiz.wasm"));
  const project = (name, cmake) => {
    const dir = join(scratch, name);
    cpSync(webDir, join(dir, "web"), { recursive: true });
    if (cmake !== null) writeFileSync(join(dir, "CMakeLists.txt"), cmake);
    return join(dir, "web");
  };
  const make = (pageDir, ...extra) => spawnSync(process.execPath, [
    join(webDir, "tools/make-site.mjs"), join(scratch, "release-out"), pageDir, join(inputs, "juegoquiz.js"),
    join(inputs, "fonts"), join(inputs, "icons"), ...extra], { encoding: "utf8" });
  const versions = new Set();
  for (const [label, pageDir, extra, release] of [
    ["the project's VERSION", project("p1", "cmake_minimum_required(VERSION 3.25)\nproject(juegoquiz VERSION 7.8.9 LANGUAGES CXX)\n"), [], "7.8.9"],
    ["written over lines", project("p2", "project(\n  juegoquiz\n  VERSION 10.0\n  LANGUAGES CXX)\n"), [], "10.0"],
    ["--release over the project's", project("p3", "project(juegoquiz VERSION 7.8.9)\n"), ["--release", "2.0.0-rc1"], "2.0.0-rc1"],
    ["a page folder outside any project", project("p4", null), [], null],
  ]) {
    const r = make(pageDir, ...extra);
    assert.equal(r.status, 0, `${label}: ${r.stderr}`);
    const out = join(scratch, "release-out");
    assert.deepEqual(pageRelease(out).metas, release === null ? [] : [release], label);
    assert.equal(workerList(out).release, release ?? "", label);
    if (release === null) assert.match(r.stderr, /the site names no release/, label);
    versions.add(workerList(out).version);
  }
  assert.equal(versions.size, 4, "the page differs, so the version does");
  for (const [label, pageDir, extra, status, said] of [
    ["a project() without VERSION", project("p5", "project(juegoquiz LANGUAGES CXX)\n"), [], 1, /names no VERSION/],
    ["another project's", project("p6", "project(otro VERSION 1.0)\n"), [], 1, /names no VERSION/],
    ["a release with a space", project("p7", null), ["--release", "1 2"], 2, /usage/],
    ["--release without a value", project("p8", null), ["--release"], 2, /usage/],
  ]) {
    const r = make(pageDir, ...extra);
    assert.equal(r.status, status, `${label}: ${r.stderr}`);
    assert.match(r.stderr, said, label);
  }
});
