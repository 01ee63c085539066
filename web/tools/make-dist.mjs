// Makes the site a folder that any static host serves as it is, and a zip of that folder:
//
//   node web/tools/make-dist.mjs SITE OUT        (./scripts/web --dist OUT runs it on build/web/site)
//
//   OUT/...            every file of SITE, as it is (the service worker's list and SHA-256s hold)
//   OUT/FILE.br, .gz   beside each file that compresses (not the PNGs, which are compressed
//                      already): brotli -q 11 and gzip -9, Debian's, for a server that sends
//                      precompressed copies (nginx's brotli_static and gzip_static, Apache's
//                      rewrite rules, Caddy's precompressed); kept only when smaller
//   OUT/_headers       response headers for the hosts that read this file (Netlify, Cloudflare
//                      Pages): revalidation, and the types a browser is strict about
//   OUT.zip            all of OUT, its files at the zip's root, for a host's upload form
//
// The zip sits beside the folder, not in it: inside, it would be uploaded with the site it holds.
// OUT is made anew; it has to be absent, empty, or a folder this tool made before (so that a
// mistyped OUT never empties a folder of something else).
import { execFileSync } from "node:child_process";
import { cpSync, existsSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { extname, join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { mimeTypes } from "../serve.mjs";

// Files whose bytes are compressed already: another layer only costs the browser time.
const compressed = new Set([".png", ".jpg", ".jpeg", ".gif", ".webp", ".avif", ".woff2", ".br", ".gz", ".zip"]);
// The types that a browser refuses or misreads when a host names them otherwise: streaming
// WebAssembly compilation needs application/wasm, a module script a JavaScript type (with
// nosniff, which every answer carries), the manifest its own.
const strictTypes = new Set([".wasm", ".js", ".mjs", ".webmanifest"]);
export const headersMark = "# JuegoQuiz's response headers";

const filesOf = (dir) => readdirSync(dir, { recursive: true }).map(String)
  .filter((f) => statSync(join(dir, f)).isFile()).map((f) => f.split("\\").join("/")).sort();

export function headersFile(files) {
  const lines = [
    `${headersMark}, for the static hosts that read this file (Netlify, Cloudflare Pages);`,
    "# other hosts ignore it (web/README.md has nginx and Apache examples). Written by",
    "# web/tools/make-dist.mjs; the paths assume the site at the host's root.",
    "#",
    "# Every file is revalidated before each use (no-cache: kept, and checked with the host's ETag).",
    "# None has a version in its name, and a page that no service worker controls (a first visit, a",
    "# browser without service workers, the page on a plain-HTTP address) must not take an older",
    "# juegoquiz.js or juegoquiz.wasm from the HTTP cache than the page it runs: both halves of the",
    "# module have to be of one build. Once the worker controls the page the HTTP cache is never asked;",
    "# its install takes the copies the page has just downloaded (force-cache, whatever their age) and",
    "# keeps each only if its SHA-256 is the build's, else downloads it again.",
    "# No Content-Encoding: these hosts compress by themselves, and ignore the .br and .gz copies.",
    "/*",
    "  Cache-Control: no-cache",
    "  X-Content-Type-Options: nosniff",
  ];
  for (const file of files.filter((f) => strictTypes.has(extname(f)))) {
    lines.push("", `/${file}`, `  Content-Type: ${mimeTypes[extname(file)]}`);
  }
  return `${lines.join("\n")}\n`;
}

// An earlier output of this tool: its own _headers, and the site's worker.
function madeBefore(dir) {
  try {
    return readFileSync(join(dir, "_headers"), "utf8").startsWith(headersMark) && existsSync(join(dir, "sw.js"));
  } catch {
    return false;
  }
}

function run(program, args, options = {}) {
  try {
    const stdin = options.input === undefined ? "ignore" : "pipe";
    return execFileSync(program, args, { stdio: [stdin, "pipe", "pipe"], maxBuffer: 1 << 30, ...options });
  } catch (e) {
    const why = e.code === "ENOENT" ? `${program} is not installed (scripts/setup.sh web installs it)`
                                    : `${program} failed: ${e.stderr?.toString().trim() || e.message}`;
    throw new Error(`make-dist: ${why}`);
  }
}

export function makeDist(site, out) {
  if (!existsSync(join(site, "sw.js"))) throw new Error(`make-dist: no site in ${site} (scripts/build.sh web builds it)`);
  out = resolve(out);
  if (existsSync(out) && readdirSync(out).length > 0 && !madeBefore(out)) {
    throw new Error(`make-dist: ${out} holds other files; give an empty or new folder`);
  }
  rmSync(out, { recursive: true, force: true });
  const files = filesOf(site);
  cpSync(site, out, { recursive: true });
  const rows = [];
  for (const file of files) {
    const path = join(out, file);
    const size = statSync(path).size;
    const row = { file, bytes: size };
    if (!compressed.has(extname(file))) {
      for (const [kind, program, args] of [["br", "brotli", ["-q", "11", "-c", path]],
                                           ["gz", "gzip", ["-9", "-n", "-c", path]]]) {
        const bytes = run(program, args);
        if (bytes.length < size) {
          writeFileSync(`${path}.${kind}`, bytes);
          row[kind] = bytes.length;
        }
      }
    }
    rows.push(row);
  }
  writeFileSync(join(out, "_headers"), headersFile(files));
  const zip = `${out}.zip`;
  rmSync(zip, { force: true });
  // -X: no extra attributes (uid, times beyond the DOS one); the names in a fixed order.
  run("zip", ["-q", "-X", "-9", "-@", zip], { cwd: out, input: `${filesOf(out).join("\n")}\n` });
  return { out, zip, rows };
}

if (import.meta.url === pathToFileURL(process.argv[1] ?? "").href) {
  const [site, out, ...extra] = process.argv.slice(2);
  if (!out || extra.length) {
    console.error("usage: node web/tools/make-dist.mjs SITE OUT");
    process.exit(2);
  }
  try {
    const { zip, rows } = makeDist(site, out);
    const kb = (n) => `${(n / 1024).toFixed(1)} KB`;
    const sum = (key) => rows.reduce((t, r) => t + (r[key] ?? r.bytes), 0);
    console.log(`make-dist: ${rows.length} files of the site in ${out}, ${kb(sum("bytes"))}; ` +
                `as brotli ${kb(sum("br"))}, as gzip ${kb(sum("gz"))}`);
    console.log(`make-dist: ${join(out, "_headers")} for Netlify and Cloudflare Pages; all of it zipped in ${zip} ` +
                `(${kb(statSync(zip).size)})`);
  } catch (e) {
    console.error(e.message);
    process.exit(1);
  }
}
