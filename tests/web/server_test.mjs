// The local server of the browser build (web/serve.mjs): the types browsers insist on, no
// stale caching, precompressed copies for the browsers that take them, nothing served from
// outside its folder or that is not a regular file; and serving a phone on the local network
// (--lan): the address it chooses and prints, and that it listens there and nowhere else. Every
// connection goes to the loopback: what --lan chooses here comes from a stand-in for `ip`.
import assert from "node:assert/strict";
import { execFileSync, spawn, spawnSync } from "node:child_process";
import { chmodSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, symlinkSync, writeFileSync } from "node:fs";
import { request } from "node:http";
import { tmpdir } from "node:os";
import { delimiter, join } from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";
import { brotliCompressSync, brotliDecompressSync, gunzipSync, gzipSync } from "node:zlib";
import { acceptedEncodings, chooseAddress, lanLines, startServer } from "../../web/serve.mjs";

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
function get(path, { method = "GET", headers = {}, host = "127.0.0.1", port = server.address().port } = {}) {
  return new Promise((resolve, reject) => {
    const r = request({ host, port, path, method, headers }, (response) => {
      const chunks = [];
      response.on("data", (c) => chunks.push(c));
      response.on("end", () => resolve({ status: response.statusCode, headers: response.headers,
                                         bytes: Buffer.concat(chunks), body: Buffer.concat(chunks).toString() }));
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

// ---- Precompressed copies ----

test("the encodings a browser accepts, by its Accept-Encoding", () => {
  for (const [header, accepted] of [
    ["gzip, deflate, br, zstd", ["br", "gzip"]],
    ["gzip", ["gzip"]],
    ["br;q=1.0, gzip;q=0.8", ["br", "gzip"]],
    ["br;q=0, gzip", ["gzip"]],
    ["BR, GZip", ["br", "gzip"]],
    ["*", ["br", "gzip"]],
    ["*;q=0.5, br;q=0", ["gzip"]],
    ["identity", []],
    ["", []],
    [undefined, []],
  ]) {
    assert.deepEqual([...acceptedEncodings(header)].sort(), accepted, `Accept-Encoding: ${header}`);
  }
});

test("a file with .br and .gz beside it goes out as the copy the browser takes, brotli first", async () => {
  const text = "<!doctype html>\n<title>JuegoQuiz</title>\n".repeat(50);
  mkdirSync(join(root, "packed"), { recursive: true });
  writeFileSync(join(root, "packed", "index.html"), text);
  writeFileSync(join(root, "packed", "index.html.br"), brotliCompressSync(text));
  writeFileSync(join(root, "packed", "index.html.gz"), gzipSync(text));
  writeFileSync(join(root, "packed", "only-gz.mjs"), text);
  writeFileSync(join(root, "packed", "only-gz.mjs.gz"), gzipSync(text));
  const decoded = { br: brotliDecompressSync, gzip: gunzipSync, none: (b) => b };
  for (const [path, acceptEncoding, sent, type] of [
    ["/packed/index.html", "gzip, deflate, br", "br", "text/html; charset=utf-8"],
    ["/packed/", "gzip, deflate, br", "br", "text/html; charset=utf-8"],
    ["/packed/index.html", "gzip, deflate", "gzip", "text/html; charset=utf-8"],
    ["/packed/index.html", "br;q=0, gzip", "gzip", "text/html; charset=utf-8"],
    ["/packed/index.html", "identity", "none", "text/html; charset=utf-8"],
    ["/packed/only-gz.mjs", "br", "none", "text/javascript; charset=utf-8"],
    ["/packed/only-gz.mjs", "br, gzip", "gzip", "text/javascript; charset=utf-8"],
  ]) {
    const label = `${path} for ${acceptEncoding}`;
    const r = await get(path, { headers: { "Accept-Encoding": acceptEncoding } });
    assert.equal(r.status, 200, label);
    assert.equal(r.headers["content-encoding"] ?? "none", sent, label);
    assert.equal(r.headers["content-type"], type, `${label}: the type is the file's, not the copy's`);
    assert.equal(r.headers.vary, "Accept-Encoding", `${label}: caches keep one copy an encoding`);
    assert.equal(Number(r.headers["content-length"]), r.bytes.length, label);
    assert.equal(decoded[sent](r.bytes).toString(), text, `${label}: the file's own bytes, decoded`);
  }
  const [br, gzip] = await Promise.all(["br", "gzip"].map((e) => get("/packed/index.html", { headers: { "Accept-Encoding": e } })));
  assert.notEqual(br.headers.etag, gzip.headers.etag, "each copy has its own ETag");
  const again = await get("/packed/index.html", { headers: { "Accept-Encoding": "gzip", "If-None-Match": gzip.headers.etag } });
  assert.equal(again.status, 304);
  const head = await get("/packed/index.html", { method: "HEAD", headers: { "Accept-Encoding": "br" } });
  assert.equal(head.headers["content-length"], br.headers["content-length"], "HEAD says what GET would send");
  const plain = await get("/juegoquiz.wasm", { headers: { "Accept-Encoding": "gzip, br" } });
  assert.equal(plain.headers["content-encoding"], undefined, "a file without copies goes out as it is");
  assert.equal(plain.headers.vary, undefined);
});

test("a copy is looked for inside the folder only", async () => {
  writeFileSync(join(scratch, "outside.txt.gz"), gzipSync("outside the site"));
  writeFileSync(join(root, "inside.txt"), "inside");
  symlinkSync(join(scratch, "outside.txt.gz"), join(root, "inside.txt.gz"));
  const r = await get("/inside.txt", { headers: { "Accept-Encoding": "gzip" } });
  assert.equal(r.headers["content-encoding"], undefined);
  assert.equal(r.body, "inside");
});

// ---- A phone on the local network ----

const interfaces = (list) => () => list;
const wifi = { address: "192.168.1.20", family: "IPv4", internal: false };
const docker = { address: "172.17.0.1", family: "IPv4", internal: false };
const loopback = { address: "127.0.0.1", family: "IPv4", internal: true };
const v6 = { address: "fe80::1", family: "IPv6", internal: false };

test("the address for a phone: the default route's source, else the first that is not the loopback", () => {
  for (const [label, routeSource, list, expected] of [
    ["the default route's source", () => "10.0.0.7", { lo: [loopback], wlan0: [wifi] }, "10.0.0.7"],
    ["no default route: the first non-loopback IPv4", () => null, { lo: [loopback], eth0: [v6, wifi], docker0: [docker] }, "192.168.1.20"],
    ["ip says something that is no address", () => "dev", { lo: [loopback], docker0: [docker], wlan0: [wifi] }, "172.17.0.1"],
    ["Node before 18.4 numbers the family", () => null, { wlan0: [{ ...wifi, family: 4 }] }, "192.168.1.20"],
    ["only the loopback and IPv6", () => null, { lo: [loopback], eth0: [v6] }, null],
    ["nothing at all", () => null, {}, null],
  ]) {
    assert.equal(chooseAddress({ routeSource, interfaces: interfaces(list) })?.address ?? null, expected, label);
  }
  assert.match(chooseAddress({ routeSource: () => "10.0.0.7", interfaces: interfaces({}) }).how, /default route/);
  assert.match(chooseAddress({ routeSource: () => null, interfaces: interfaces({ wlan0: [wifi] }) }).how, /wlan0/);
});

test("what --lan prints: the address, its QR code, and that offline and install need HTTPS", () => {
  const url = "http://192.168.1.20:8080/";
  const lines = lanLines({ url, address: "192.168.1.20", how: "the default route's", qr: "QR-CODE" });
  assert.equal(lines[0], `JuegoQuiz is at ${url} (Ctrl-C stops the server)`);
  assert.equal(lines[1], "QR-CODE");
  const text = lines.join("\n");
  assert.ok(text.includes(`open ${url}`), text);
  assert.match(text, /the default route's address/);
  assert.match(text, /does not work offline\s+and cannot be installed: browsers allow both only on HTTPS/);
  assert.match(text, /--dist DIR/);
  const own = lanLines({ url: "http://127.0.0.2:8080/", address: "127.0.0.2", how: null, qr: "QR" }).join("\n");
  assert.match(own, /127\.0\.0\.2 is this machine's own address: a phone cannot open it/);
  assert.doesNotMatch(own, /HTTPS/, "the loopback is a secure context: nothing to say about it");
});

// A folder of stand-ins for `ip` (whose route leaves from `source`) and qrencode (which prints
// what it was asked to draw), first on PATH.
function standIns(source) {
  const bin = mkdtempSync(join(scratch, "bin-"));
  writeFileSync(join(bin, "ip"), `#!/bin/sh\necho "$*" > "${bin}/ip-args"\n` +
                `echo "1.1.1.1 via 10.9.8.1 dev wlan9 src ${source} uid 1000"\necho "    cache"\n`);
  writeFileSync(join(bin, "qrencode"), '#!/bin/sh\nprintf "QR[%s]\\n" "$*"\n');
  for (const tool of ["ip", "qrencode"]) chmodSync(join(bin, tool), 0o755);
  return bin;
}

// `node web/serve.mjs ARGS` until it prints its address; its output so far and the child.
async function serveUntilListening(args, env = process.env) {
  const child = spawn(process.execPath, [serve, ...args], { stdio: ["ignore", "pipe", "pipe"], env });
  let out = "";
  let err = "";
  child.stderr.on("data", (d) => (err += d));
  await new Promise((resolve, reject) => {
    child.stdout.on("data", (d) => {
      out += d;
      if (/\n\S.*\n/s.test(out.split("JuegoQuiz is at")[1] ?? "")) resolve();
    });
    child.once("exit", (code) => reject(new Error(`exited ${code}: ${err}`)));
  });
  await new Promise((r) => setTimeout(r, 200));  // the rest of what it prints
  return { child, out, err };
}

const refused = (host, port) => get("/", { host, port }).then(() => false, (e) => e.code === "ECONNREFUSED");

test("--lan serves on the address the default route leaves from, there only, and prints it with its code", async () => {
  const bin = standIns("127.0.0.2");
  const env = { ...process.env, PATH: `${bin}${delimiter}${process.env.PATH}` };
  const { child, out } = await serveUntilListening(["--root", root, "--port", "0", "--lan"], env);
  try {
    assert.equal(readFileSync(join(bin, "ip-args"), "utf8").trim(), "-4 route get 1.1.1.1");
    const url = out.match(/^JuegoQuiz is at (http:\/\/127\.0\.0\.2:(\d+)\/) \(Ctrl-C stops the server\)$/m);
    assert.ok(url, out);
    const port = Number(url[2]);
    assert.ok(out.includes(`QR[-t ANSIUTF8 -o - ${url[1]}]`), `the code is of the address: ${out}`);
    assert.equal((await get("/index.html", { host: "127.0.0.2", port })).status, 200, "it serves there");
    assert.equal(await refused("127.0.0.1", port), true, "and nowhere else");
  } finally {
    child.kill("SIGINT");
  }
  // The same with --address, which chooses instead of ip.
  const chosen = await serveUntilListening(["--root", root, "--port", "0", "--address", "127.0.0.3"], env);
  try {
    const port = Number(chosen.out.match(/http:\/\/127\.0\.0\.3:(\d+)\//)?.[1]);
    assert.equal((await get("/index.html", { host: "127.0.0.3", port })).status, 200, chosen.out);
    assert.equal(await refused("127.0.0.2", port), true);
  } finally {
    chosen.child.kill("SIGINT");
  }
});

test("the QR code that qrencode draws is a block of half-block characters", { skip: !existsSync("/usr/bin/qrencode") &&
     process.env.JUEGOQUIZ_REQUIRE_WEB !== "1" && "qrencode is not installed" }, async () => {
  const bin = standIns("127.0.0.2");
  rmSync(join(bin, "qrencode"));
  const env = { ...process.env, PATH: `${bin}${delimiter}${process.env.PATH}` };
  const { child, out } = await serveUntilListening(["--root", root, "--port", "0", "--lan"], env);
  child.kill("SIGINT");
  // eslint-disable-next-line no-control-regex
  const rows = out.split("\n").slice(1).map((l) => l.replace(/\x1b\[[0-9;]*m/g, "")).filter((l) => /^[ █▀▄]+$/.test(l));
  assert.ok(rows.length >= 10, `a code of at least ten rows: ${out}`);
  assert.equal(new Set(rows.map((r) => [...r].length)).size, 1, "every row as wide");
});

test("an --address that this machine does not have, or that is no IPv4 address, says so", () => {
  const bad = spawnSync(process.execPath, [serve, "--root", root, "--port", "0", "--address", "198.51.100.7"],
                        { encoding: "utf8", timeout: 10_000 });
  assert.equal(bad.status, 1, bad.stderr);
  assert.match(bad.stderr, /cannot listen on 198\.51\.100\.7:0: EADDRNOTAVAIL \(this machine has no such address/);
  for (const address of ["192.168.1", "localhost", "::1", ""]) {
    const r = spawnSync(process.execPath, [serve, "--root", root, "--address", address], { encoding: "utf8", timeout: 10_000 });
    assert.equal(r.status, 2, `--address ${address}: ${r.stderr}`);
    assert.match(r.stderr, /not an IPv4 address/);
  }
});
