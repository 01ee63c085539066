// Runs the browser build's check of the POSIX file system on emscripten's POSIX layer
// (web/check/FileSystemCheck.cpp, built by the web preset) under node.
//   node tests/web/posix_check.mjs CHECK.cjs
import { spawnSync } from "node:child_process";
import { existsSync } from "node:fs";
import { cannotRun } from "./harness.mjs";

const [check] = process.argv.slice(2);
if (!existsSync(check)) cannotRun(`no ${check}: build the browser version with scripts/build.sh web`);
const run = spawnSync(process.execPath, [check], { stdio: "inherit" });
process.exit(run.status ?? 1);
