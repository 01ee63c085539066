// Assembles the site the browser loads, in one folder that is served as it is:
//
//   node web/tools/make-site.mjs OUT PAGE_DIR MODULE_JS FONT_DIR ICON_DIR [--release VERSION]
//
//   OUT/index.html, manifest.webmanifest, js/*.mjs     the page, from PAGE_DIR (web/)
//   OUT/juegoquiz.js, juegoquiz.wasm                   the WebAssembly module and its loader
//   OUT/fonts/*.ttf, OUT/icons/*.png                   the fonts and icons the build made
//   OUT/sw.js                                          the service worker, with the list of
//                                                      every other file, each file's SHA-256
//                                                      and their hash
//
// OUT is emptied first: the service worker keeps every file in it, so nothing stale may stay.
// The version is a hash of every file's name and bytes, the same for the same files. Each
// file's SHA-256 is written as a fetch's integrity (sha256-BASE64), which lets the worker take
// the copy the page has just downloaded from the HTTP cache, since it proves the copy current.
//
// The game's release (the CMake project's VERSION, which `juegoquiz --version` prints) goes into
// the page as <meta name="version"> and into the worker's cache name, so that a player's page
// and a player's caches both say which release they are. It is read from the project's
// CMakeLists.txt beside PAGE_DIR unless --release gives it; a page folder outside the project
// (a test's copy of web/) names none, and make-site says so.
import { createHash } from "node:crypto";
import { copyFileSync, existsSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { dirname, join, relative } from "node:path";

const usage = "usage: node web/tools/make-site.mjs OUT PAGE_DIR MODULE_JS FONT_DIR ICON_DIR [--release VERSION]";
const args = process.argv.slice(2);
let release = null;
const releaseAt = args.indexOf("--release");
if (releaseAt >= 0) [, release] = args.splice(releaseAt, 2);
const [out, pageDir, moduleJs, fontDir, iconDir, ...extra] = args;
if (!iconDir || extra.length || (releaseAt >= 0 && !/^[0-9A-Za-z.+~-]+$/.test(release ?? ""))) {
  console.error(usage);
  process.exit(2);
}

// The project's VERSION, as CMake reads it from project(juegoquiz VERSION x.y.z ...).
function projectRelease(file) {
  if (!existsSync(file)) return null;
  const found = readFileSync(file, "utf8").match(/^\s*project\s*\(\s*juegoquiz\b[^)]*?\bVERSION\s+([0-9][0-9.]*)/im);
  if (!found) throw new Error(`make-site: ${file} names no VERSION in its project()`);
  return found[1];
}
release ??= projectRelease(join(pageDir, "..", "CMakeLists.txt"));
if (release === null) console.error(`make-site: no CMakeLists.txt beside ${pageDir}: the site names no release`);

// The page as the browser gets it: its release in a <meta> after the title.
function pageWithRelease(html) {
  if (release === null) return html;
  const meta = `<meta name="version" content="${release}">`;
  if (/<meta name="version"[^>]*>/.test(html)) return html.replace(/<meta name="version"[^>]*>/, meta);
  if (!html.includes("</title>\n")) throw new Error("make-site: the page has no <title> line to put the release after");
  return html.replace("</title>\n", `</title>\n${meta}\n`);
}

const listed = (dir, suffix) => readdirSync(dir).filter((name) => name.endsWith(suffix)).sort();
const copies = [
  [join(pageDir, "index.html"), "index.html"],
  [join(pageDir, "manifest.webmanifest"), "manifest.webmanifest"],
  ...listed(join(pageDir, "js"), ".mjs").map((name) => [join(pageDir, "js", name), `js/${name}`]),
  [moduleJs, "juegoquiz.js"],
  [moduleJs.replace(/\.js$/, ".wasm"), "juegoquiz.wasm"],
  ...listed(fontDir, ".ttf").map((name) => [join(fontDir, name), `fonts/${name}`]),
  ...listed(iconDir, ".png").map((name) => [join(iconDir, name), `icons/${name}`]),
];

rmSync(out, { recursive: true, force: true });
for (const [from, to] of copies) {
  if (!statSync(from).isFile()) throw new Error(`make-site: not a file: ${from}`);
  mkdirSync(dirname(join(out, to)), { recursive: true });
  if (to === "index.html") writeFileSync(join(out, to), pageWithRelease(readFileSync(from, "utf8")));
  else copyFileSync(from, join(out, to));
}

const files = copies.map(([, to]) => to).sort();
const hash = createHash("sha256");
const integrity = {};
for (const file of files) {
  const digest = createHash("sha256").update(readFileSync(join(out, file))).digest();
  hash.update(`${file}\0`);
  hash.update(digest);
  integrity[file] = `sha256-${digest.toString("base64")}`;
}
const version = hash.digest("hex").slice(0, 16);
const worker = readFileSync(join(pageDir, "sw.js"), "utf8")
  .replace("@VERSION@", version)
  .replace("@RELEASE@", release ?? "")
  .replace("@FILES@", JSON.stringify(files, null, 2))
  .replace("@INTEGRITY@", JSON.stringify(integrity, null, 2));
writeFileSync(join(out, "sw.js"), worker);
console.log(`make-site: ${files.length + 1} files in ${relative(process.cwd(), out) || out}, ` +
            `release ${release ?? "(none)"}, version ${version}`);
