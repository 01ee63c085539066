// The local web server of the browser build: serves one folder (build/web/site) on 127.0.0.1,
// for ./scripts/web, the browser tests and the budget script.
//
//   node web/serve.mjs --root DIR [--port N]      (port 0 takes a free one)
//
// What a browser needs from it and a generic file server gets wrong: application/wasm for the
// WebAssembly (streaming compilation refuses anything else), application/manifest+json for the
// manifest, UTF-8 on every text type, and no caching surprises: every answer says no-cache, so
// the browser revalidates each file (an ETag makes that cheap) and a rebuild is seen at the next
// reload; offline use is the service worker's job, not the HTTP cache's.
//
// Only GET and HEAD, only regular files inside the root (a path that leaves it, through "..",
// an encoded slash or a symbolic link, is 404, as is anything that is not a regular file), and
// only on the loopback address: this is a developer's server, not a public one.
import { createServer } from "node:http";
import { createReadStream } from "node:fs";
import { realpath, stat } from "node:fs/promises";
import { extname, join, sep } from "node:path";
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
  const file = await resolveFile(root, request.url ?? "/");
  if (!file) {
    send(response, 404, "not found\n");
    return;
  }
  const etag = `"${file.size.toString(16)}-${Math.floor(file.mtimeMs).toString(16)}"`;
  const headers = {
    "Content-Type": mimeTypes[extname(file.path)] ?? "application/octet-stream",
    "Cache-Control": "no-cache",
    ETag: etag,
    "X-Content-Type-Options": "nosniff",
  };
  if (request.headers["if-none-match"] === etag) {
    response.writeHead(304, headers);
    response.end();
    return;
  }
  response.writeHead(200, { ...headers, "Content-Length": file.size });
  if (request.method === "HEAD") {
    response.end();
    return;
  }
  const stream = createReadStream(file.path);
  stream.on("error", () => response.destroy());
  stream.pipe(response);
}

// Serves `root` on 127.0.0.1:`port`; resolves to the listening server once it listens, with
// `url` set to its address.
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

function usage(message) {
  if (message) console.error(`serve: ${message}`);
  console.error("usage: node web/serve.mjs --root DIR [--port N]");
  process.exit(2);
}

async function main(argv) {
  let root = null;
  let port = 8080;
  for (let i = 0; i < argv.length; ++i) {
    const [flag, inline] = argv[i].split(/=(.*)/s, 2);
    const value = () => (inline !== undefined ? inline : argv[++i]);
    if (flag === "--root") root = value();
    else if (flag === "--port") {
      const text = value();
      if (!/^\d{1,5}$/.test(text ?? "") || Number(text) > 65535) usage(`bad port: ${text}`);
      port = Number(text);
    } else usage(`unknown argument: ${argv[i]}`);
  }
  if (!root) usage("--root is missing");
  try {
    if (!(await stat(root)).isDirectory()) usage(`not a folder: ${root}`);
  } catch {
    usage(`no such folder: ${root}`);
  }
  let server;
  try {
    server = await startServer({ root, port });
  } catch (e) {
    console.error(`serve: cannot listen on 127.0.0.1:${port}: ${e.code ?? e.message}` +
                  (e.code === "EADDRINUSE" ? " (another program has it; try --port N)" : ""));
    process.exit(1);
  }
  console.log(`JuegoQuiz is at ${server.url} (Ctrl-C stops the server)`);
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
