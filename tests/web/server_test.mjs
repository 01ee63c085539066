// The local server of the browser build (web/serve.mjs): the types browsers insist on, no
// stale caching, and nothing served from outside its folder or that is not a regular file.
import assert from "node:assert/strict";
import { execFileSync, spawn, spawnSync } from "node:child_process";
import { mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync } from "node:fs";
import { request } from "node:http";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";
import { startServer } from "../../web/serve.mjs";

const serve = fileURLToPath(new URL("../../web/serve.mjs", import.meta.url));
const scratch = mkdtempSync(join(process.env.JUEGOQUIZ_SCRATCH ?? tmpdir(), "serve-"));
const root = join(scratch, "site");
let server;

before(async () => {
  mkdirSync(join(root, "js"), { recursive: true });
  mkdirSync(join(root, "sub"), { recursive: true });
  writeFileSync(join(scratch, "secret.txt"), "outside the site");
  for (const [name, text] of [["index.html", "<!doctype html>"], ["juegoquiz.wasm", "\0asm"], ["js/app.mjs", "x"],
                              ["manifest.webmanifest", "{}"], ["sub/index.html", "sub"], ["datos.bin", "?"],
                              ["espa%C3%B1a.txt", "literal percent"], ["españa.txt", "ñ"]]) {
    writeFileSync(join(root, name), text);
  }
  symlinkSync(join(scratch, "secret.txt"), join(root, "link-out.txt"));
  symlinkSync(join(root, "index.html"), join(root, "link-in.html"));
  execFileSync("mkfifo", [join(root, "fifo.txt")]);
  server = await startServer({ root });
});
after(() => {
  server.close();
  rmSync(scratch, { recursive: true, force: true });
});

// A raw request, so that paths reach the server exactly as written (no client normalising).
function get(path, { method = "GET", headers = {} } = {}) {
  return new Promise((resolve, reject) => {
    const r = request({ host: "127.0.0.1", port: server.address().port, path, method, headers }, (response) => {
      const chunks = [];
      response.on("data", (c) => chunks.push(c));
      response.on("end", () => resolve({ status: response.statusCode, headers: response.headers,
                                         body: Buffer.concat(chunks).toString() }));
    });
    r.on("error", reject);
    r.setTimeout(5000, () => r.destroy(new Error(`no answer for ${path}`)));
    r.end();
  });
}

test("each kind of file has the type a browser needs", async () => {
  for (const [path, type] of [
    ["/", "text/html; charset=utf-8"],
    ["/index.html", "text/html; charset=utf-8"],
    ["/juegoquiz.wasm", "application/wasm"],
    ["/js/app.mjs", "text/javascript; charset=utf-8"],
    ["/manifest.webmanifest", "application/manifest+json; charset=utf-8"],
    ["/datos.bin", "application/octet-stream"],
  ]) {
    const r = await get(path);
    assert.equal(r.status, 200, path);
    assert.equal(r.headers["content-type"], type, path);
    assert.equal(r.headers["x-content-type-options"], "nosniff", path);
  }
});

test("every answer makes the browser revalidate, and an unchanged file costs a 304", async () => {
  const first = await get("/juegoquiz.wasm");
  assert.equal(first.headers["cache-control"], "no-cache");
  assert.ok(first.headers.etag);
  const again = await get("/juegoquiz.wasm", { headers: { "If-None-Match": first.headers.etag } });
  assert.equal(again.status, 304);
  assert.equal(again.body, "");
  writeFileSync(join(root, "juegoquiz.wasm"), "\0asm, rebuilt");
  const changed = await get("/juegoquiz.wasm", { headers: { "If-None-Match": first.headers.etag } });
  assert.equal(changed.status, 200, "a rebuilt file is sent again");
  assert.equal(changed.body, "\0asm, rebuilt");
});

test("folders serve their index.html, and names are decoded once", async () => {
  assert.equal((await get("/sub/")).body, "sub");
  assert.equal((await get("/espa%C3%B1a.txt")).body, "ñ");
  assert.equal((await get("/espa%25C3%25B1a.txt")).body, "literal percent");
  assert.equal((await get("/index.html?v=2#top")).status, 200);
});

test("nothing outside the folder, and only regular files", async () => {
  for (const path of ["/../secret.txt", "/%2e%2e/secret.txt", "/sub/..%2f..%2fsecret.txt", "/..%5csecret.txt",
                      "/link-out.txt", "/fifo.txt", "/sub", "/nothing-here", "/index.html%00.txt", "/%zz",
                      "//etc/passwd", "/./index.html"]) {
    const r = await get(path);
    assert.equal(r.status, 404, path);
    assert.doesNotMatch(r.body, /outside the site/, path);
  }
  assert.equal((await get("/link-in.html")).status, 200, "a link that stays inside is followed");
});

test("only GET and HEAD; HEAD sends no body", async () => {
  assert.equal((await get("/index.html", { method: "POST" })).status, 405);
  assert.equal((await get("/index.html", { method: "DELETE" })).status, 405);
  const head = await get("/index.html", { method: "HEAD" });
  assert.equal(head.status, 200);
  assert.equal(head.body, "");
  assert.equal(head.headers["content-length"], String("<!doctype html>".length));
});

test("the command line: a bad port or folder is a usage error; a taken port says so", async () => {
  for (const args of [["--root", root, "--port", "99999"], ["--root", root, "--port", "x"], ["--port", "0"],
                      ["--root", join(scratch, "missing")], ["--root", join(root, "index.html")], ["--bogus"]]) {
    const r = spawnSync(process.execPath, [serve, ...args], { encoding: "utf8", timeout: 10_000 });
    assert.equal(r.status, 2, `${args.join(" ")}: ${r.stderr}`);
    assert.match(r.stderr, /usage: node web\/serve\.mjs/);
  }
  const taken = spawnSync(process.execPath, [serve, "--root", root, "--port", String(server.address().port)],
                          { encoding: "utf8", timeout: 10_000 });
  assert.equal(taken.status, 1);
  assert.match(taken.stderr, /EADDRINUSE .*--port N/);
});

test("the command line prints the address to open and stops on Ctrl-C", async () => {
  const child = spawn(process.execPath, [serve, "--root", root, "--port", "0"], { stdio: ["ignore", "pipe", "pipe"] });
  const line = await new Promise((resolve, reject) => {
    child.stdout.once("data", (d) => resolve(d.toString()));
    child.once("exit", (code) => reject(new Error(`exited ${code}`)));
  });
  const match = line.match(/^JuegoQuiz is at (http:\/\/127\.0\.0\.1:(\d+)\/) \(Ctrl-C stops the server\)\n$/);
  assert.ok(match, line);
  const status = await new Promise((resolve) => {
    request(match[1], (r) => resolve(r.statusCode)).end();
  });
  assert.equal(status, 200);
  child.kill("SIGINT");
  const code = await new Promise((resolve) => child.once("exit", resolve));
  assert.equal(code, 0);
});
