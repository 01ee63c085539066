// The web README's screenshots: the page as a phone shows it (390 x 844 CSS pixels at ratio 2,
// the canvas letterboxed in the page), taken by Debian's chromium from the built site on
// 127.0.0.1.
//
//   node web/tools/phone-screenshots.mjs [SITE] [OUT]   (build/web/site, web/ by default)
//
// Run from the repository's root after scripts/build.sh web: the menu upright, and on its side.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import puppeteer from "puppeteer-core";
import { startServer } from "../serve.mjs";

const [site = "build/web/site", out = "web"] = process.argv.slice(2);
const phone = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const profile = mkdtempSync(join(tmpdir(), "juegoquiz-shots-"));
const server = await startServer({ root: site });
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
  args: ["--headless", "--disable-gpu", "--enable-unsafe-swiftshader", "--no-first-run",
         `--user-data-dir=${profile}`, ...(process.getuid?.() === 0 ? ["--no-sandbox"] : [])],
});
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
try {
  const page = await browser.newPage();
  await page.setViewport(phone);
  await page.goto(server.url);
  await page.waitForFunction(() => window.juegoquiz?.drawn?.().includes("MenuPrincipal"), { timeout: 30_000 });
  await sleep(800);
  await page.screenshot({ path: join(out, "screenshot-phone-menu.png") });
  // The same phone on its side: the wide arrangement.
  await page.setViewport({ ...phone, width: phone.height, height: phone.width });
  await sleep(800);
  await page.screenshot({ path: join(out, "screenshot-phone-wide.png") });
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
