// The local web server of the browser build: serves one folder (build/web/site, or a folder
// that ./scripts/web --dist wrote) on 127.0.0.1, for ./scripts/web, the browser tests and the
// budget script; or on this machine's address on the local network, for a phone on the same
// Wi-Fi (--lan).
//
//   node web/serve.mjs --root DIR [--port N] [--lan [--address A]]      (port 0 takes a free one)
//
// What a browser needs from it and a generic file server gets wrong: application/wasm for the
// WebAssembly (streaming compilation refuses anything else), application/manifest+json for the
// manifest, UTF-8 on every text type, and no caching surprises: every answer says no-cache, so
// the browser revalidates each file (an ETag makes that cheap) and a rebuild is seen at the next
// reload; offline use is the service worker's job, not the HTTP cache's.
//
// A file with a precompressed copy beside it (FILE.br, FILE.gz, as the --dist folder has them)
// is sent as that copy to a browser that accepts its encoding, brotli first, as nginx's
// brotli_static and gzip_static do; so the budget script measures what such a host sends.
//
// Only GET and HEAD, only regular files inside the root (a path that leaves it, through "..",
// an encoded slash or a symbolic link, is 404, as is anything that is not a regular file), and
// only on the loopback address, or on the one address that --lan chooses: this is a
// developer's server, not a public one.
//
// --lan serves on the address of the interface that the default route leaves by (what
// `ip route get` says its source is: no packet is sent), else on the first IPv4 address that is
// not the loopback; --address A chooses another. It prints that address, a QR code of it
// (qrencode) for the phone's camera, and what the page can do there: a LAN address is not a
// secure context, so the browser offers no service worker (no offline play) and no install;
// the game plays and saves all the same.
import { execFileSync, spawnSync } from "node:child_process";
import { createServer } from "node:http";
import { createReadStream, existsSync } from "node:fs";
import { realpath, stat } from "node:fs/promises";
import { isIPv4 } from "node:net";
import { networkInterfaces } from "node:os";
import { delimiter, extname, join, sep } from "node:path";
import { pathToFileURL } from "node:url";

export const mimeTypes = Object.freeze({
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".webmanifest": "application/manifest+json; charset=utf-8",
  ".json": "application/json; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".png": "image/png",
  ".svg": "image/svg+xml",
  ".ttf": "font/ttf",
  ".txt": "text/plain; charset=utf-8",
});

// The file under `root` that `urlPath` names, or null when it names none that may be served.
export async function resolveFile(root, urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath.split("?")[0].split("#")[0]);
  } catch {
    return null;
  }
  if (!decoded.startsWith("/") || decoded.includes("\0") || decoded.includes("\\")) return null;
  const parts = decoded.split("/").filter((p) => p !== "");
  if (parts.some((p) => p === "." || p === "..")) return null;
  if (decoded.endsWith("/")) parts.push("index.html");
  const realRoot = await realpath(root);
  let real;
  try {
    real = await realpath(join(realRoot, ...parts));
  } catch {
    return null;
  }
  if (real !== realRoot && !real.startsWith(realRoot + sep)) return null;
  const info = await stat(real);
  if (!info.isFile()) return null;
  return { path: real, size: info.size, mtimeMs: info.mtimeMs };
}

// The precompressed copies a host may send instead of a file, best first, by the suffix the
// copy's name adds and the Content-Encoding it is sent with.
export const encodings = Object.freeze([["br", ".br"], ["gzip", ".gz"]]);

// The encodings that an Accept-Encoding header accepts (q above zero; "*" accepts all).
export function acceptedEncodings(header = "") {
  const accepted = new Map();
  for (const part of header.split(",")) {
    const [name, ...params] = part.trim().toLowerCase().split(";").map((t) => t.trim());
    if (!name) continue;
    const q = params.find((p) => p.startsWith("q="));
    accepted.set(name, q === undefined ? 1 : Number(q.slice(2)) || 0);
  }
  return new Set(encodings.map(([name]) => name)
    .filter((name) => (accepted.get(name) ?? (accepted.has("*") ? accepted.get("*") : 0)) > 0));
}

function send(response, status, text, headers = {}) {
  response.writeHead(status, {
    "Content-Type": "text/plain; charset=utf-8",
    "Cache-Control": "no-store",
    ...headers,
  });
  response.end(text);
}

async function answer(root, request, response) {
  if (request.method !== "GET" && request.method !== "HEAD") {
    send(response, 405, "only GET and HEAD\n", { Allow: "GET, HEAD" });
    return;
  }
  const url = request.url ?? "/";
  const file = await resolveFile(root, url);
  if (!file) {
    send(response, 404, "not found\n");
    return;
  }
  // The copy to send: a precompressed one when there is one and the browser takes its encoding.
  let path = url.split(/[?#]/)[0];
  if (path.endsWith("/")) path += "index.html";
  const copies = await Promise.all(encodings.map(async ([encoding, suffix]) => {
    const copy = await resolveFile(root, path + encodeURIComponent(suffix));
    return copy && { ...copy, encoding };
  }));
  const accepted = acceptedEncodings(request.headers["accept-encoding"]);
  const sent = copies.find((c) => c && accepted.has(c.encoding)) ?? file;
  const etag = `"${sent.size.toString(16)}-${Math.floor(sent.mtimeMs).toString(16)}${sent.encoding ? `-${sent.encoding}` : ""}"`;
  const headers = {
    "Content-Type": mimeTypes[extname(file.path)] ?? "application/octet-stream",
    "Cache-Control": "no-cache",
    ETag: etag,
    "X-Content-Type-Options": "nosniff",
    ...(sent.encoding ? { "Content-Encoding": sent.encoding } : {}),
    ...(copies.some(Boolean) ? { Vary: "Accept-Encoding" } : {}),
  };
  // Set one by one rather than through writeHead, so that whoever watches the server (the budget
  // script) can read them back with getHeader.
  for (const [name, value] of Object.entries(headers)) response.setHeader(name, value);
  if (request.headers["if-none-match"] === etag) {
    response.writeHead(304);
    response.end();
    return;
  }
  response.setHeader("Content-Length", sent.size);
  response.writeHead(200);
  if (request.method === "HEAD") {
    response.end();
    return;
  }
  const stream = createReadStream(sent.path);
  stream.on("error", () => response.destroy());
  stream.pipe(response);
}

// Serves `root` on `host`:`port` (127.0.0.1 unless told); resolves to the listening server once
// it listens, with `url` set to its address.
export function startServer({ root, port = 0, host = "127.0.0.1" }) {
  const server = createServer((request, response) => {
    answer(root, request, response).catch(() => send(response, 500, "server error\n"));
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, host, () => {
      server.off("error", reject);
      server.url = `http://${host}:${server.address().port}/`;
      resolve(server);
    });
  });
}

// ---- The local network ----

// The program `name` on PATH, or in the system folders that a user's PATH often lacks (Debian
// keeps ip in /usr/sbin), or null.
function program(name, path = process.env.PATH ?? "") {
  for (const dir of [...path.split(delimiter).filter(Boolean), "/usr/sbin", "/sbin"]) {
    if (existsSync(join(dir, name))) return join(dir, name);
  }
  return null;
}

// The source address of the default route, as `ip route get` gives it ("1.1.1.1 via 192.168.1.1
// dev wlan0 src 192.168.1.20 uid 1000"): the address that the phone's network reaches this
// machine on. Asking sends no packet; null when there is no default route or no ip.
export function defaultRouteSource() {
  const ip = program("ip");
  if (!ip) return null;
  try {
    const said = execFileSync(ip, ["-4", "route", "get", "1.1.1.1"], { encoding: "utf8", timeout: 5000,
                                                                       stdio: ["ignore", "pipe", "ignore"] });
    return said.match(/\bsrc\s+(\S+)/)?.[1] ?? null;
  } catch {
    return null;
  }
}

// The address to serve a phone on: the default route's source, else the first IPv4 address of an
// interface that is not the loopback (in the order the system lists them); with `how` saying
// which. Null when the machine is on no network.
export function chooseAddress({ routeSource = defaultRouteSource, interfaces = networkInterfaces } = {}) {
  const routed = routeSource();
  if (routed && isIPv4(routed)) return { address: routed, how: "the default route's" };
  for (const [name, addresses] of Object.entries(interfaces())) {
    for (const a of addresses ?? []) {
      if ((a.family === "IPv4" || a.family === 4) && !a.internal && isIPv4(a.address)) {
        return { address: a.address, how: `${name}'s, the first that is not the loopback` };
      }
    }
  }
  return null;
}

const isLoopback = (address) => address.startsWith("127.");

// A QR code of `text` for the terminal (qrencode's ANSIUTF8: half blocks, in colours of its own,
// so it scans on a dark terminal as on a light one), or a line saying why there is none.
export function qrCode(text, qrencode = program("qrencode")) {
  const why = "(no QR code: qrencode is not installed; scripts/setup.sh web installs it)";
  if (!qrencode) return why;
  const made = spawnSync(qrencode, ["-t", "ANSIUTF8", "-o", "-", text], { encoding: "utf8", timeout: 10_000 });
  return made.status === 0 && made.stdout ? made.stdout.replace(/\n+$/, "") : `(no QR code: qrencode failed: ${made.stderr?.trim()})`;
}

// What --lan prints once the server listens on `url` (an address that `how` says how it was
// chosen): the address, the code to scan, and what the page can and cannot do there.
export function lanLines({ url, address, how, qr }) {
  const lines = [`JuegoQuiz is at ${url} (Ctrl-C stops the server)`, qr];
  if (isLoopback(address)) {
    lines.push(`${address} is this machine's own address: a phone cannot open it (--address A chooses another).`);
    return lines;
  }
  lines.push(
    `On a phone on the same network (Wi-Fi), scan the code or open ${url}`,
    `(${how ? `${how} address` : "the address given"}; --address A chooses another).`,
    "There the game plays and keeps its progress in the phone's browser, but it does not work offline",
    "and cannot be installed: browsers allow both only on HTTPS (or on 127.0.0.1), and this address is",
    "plain HTTP. For those, put the site on an HTTPS host: ./scripts/web --dist DIR (web/README.md).",
  );
  return lines;
}

function usage(message) {
  if (message) console.error(`serve: ${message}`);
  console.error("usage: node web/serve.mjs --root DIR [--port N] [--lan [--address A]]");
  process.exit(2);
}

async function main(argv) {
  let root = null;
  let port = 8080;
  let lan = false;
  let address = null;
  for (let i = 0; i < argv.length; ++i) {
    const [flag, inline] = argv[i].split(/=(.*)/s, 2);
    const value = () => (inline !== undefined ? inline : argv[++i]);
    if (flag === "--root") root = value();
    else if (flag === "--port") {
      const text = value();
      if (!/^\d{1,5}$/.test(text ?? "") || Number(text) > 65535) usage(`bad port: ${text}`);
      port = Number(text);
    } else if (flag === "--lan" && inline === undefined) lan = true;
    else if (flag === "--address") {
      address = value();
      if (!isIPv4(address ?? "")) usage(`not an IPv4 address: ${address}`);
      lan = true;
    } else usage(`unknown argument: ${argv[i]}`);
  }
  if (!root) usage("--root is missing");
  try {
    if (!(await stat(root)).isDirectory()) usage(`not a folder: ${root}`);
  } catch {
    usage(`no such folder: ${root}`);
  }
  let how = null;
  if (lan && !address) {
    const chosen = chooseAddress();
    if (!chosen) {
      console.error("serve: this machine is on no network (no address but the loopback): " +
                    "connect it to the phone's Wi-Fi, or give an address with --address A");
      process.exit(1);
    }
    ({ address, how } = chosen);
  }
  const host = address ?? "127.0.0.1";
  let server;
  try {
    server = await startServer({ root, port, host });
  } catch (e) {
    console.error(`serve: cannot listen on ${host}:${port}: ${e.code ?? e.message}` +
                  (e.code === "EADDRINUSE" ? " (another program has it; try --port N)" : "") +
                  (e.code === "EADDRNOTAVAIL" ? " (this machine has no such address; --address A chooses another)" : ""));
    process.exit(1);
  }
  if (lan) console.log(lanLines({ url: server.url, address: host, how, qr: qrCode(server.url) }).join("\n"));
  else console.log(`JuegoQuiz is at ${server.url} (Ctrl-C stops the server)`);
  const stop = () => {
    server.close();
    server.closeAllConnections?.();
    console.error("serve: stopped");
    process.exit(0);
  };
  process.on("SIGINT", stop);
  process.on("SIGTERM", stop);
}

if (import.meta.url === pathToFileURL(process.argv[1] ?? "").href) await main(process.argv.slice(2));
