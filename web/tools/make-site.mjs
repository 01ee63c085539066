// Assembles the site the browser loads, in one folder that is served as it is:
//
//   node web/tools/make-site.mjs OUT PAGE_DIR MODULE_JS FONT_DIR ICON_DIR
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
import { createHash } from "node:crypto";
import { copyFileSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { dirname, join, relative } from "node:path";

const [out, pageDir, moduleJs, fontDir, iconDir] = process.argv.slice(2);
if (!iconDir) {
  console.error("usage: node web/tools/make-site.mjs OUT PAGE_DIR MODULE_JS FONT_DIR ICON_DIR");
  process.exit(2);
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
  copyFileSync(from, join(out, to));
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
  .replace("@FILES@", JSON.stringify(files, null, 2))
  .replace("@INTEGRITY@", JSON.stringify(integrity, null, 2));
writeFileSync(join(out, "sw.js"), worker);
console.log(`make-site: ${files.length + 1} files in ${relative(process.cwd(), out) || out}, version ${version}`);
