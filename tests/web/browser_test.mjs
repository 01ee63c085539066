// The browser build in headless Chromium, as a phone (390 x 844 CSS pixels at a ratio of 3,
// touch) or at the desktop screenshot's own size (540 x 960 at a ratio of 1) where the page's
// pixels are compared with the desktop's: one case per run, each with its own server,
// browser and profile. Where the scene places things comes from the desktop's driver
// (tests/web/game.mjs), so the taps and pixel checks follow the scene as it is generated.
//
//   node tests/web/browser_test.mjs CASE SITE_DIR SCRATCH_DIR
// The cases are in cases_play.mjs, cases_storage.mjs, cases_durability.mjs, cases_phone.mjs and
// cases_touch.mjs, what they share in browser_checks.mjs.
import { mkdirSync, rmSync } from "node:fs";
import { caseName as name, scratch, site } from "./browser_checks.mjs";
import { durabilityCases } from "./cases_durability.mjs";
import { phoneCases } from "./cases_phone.mjs";
import { playCases } from "./cases_play.mjs";
import { storageCases } from "./cases_storage.mjs";
import { longTouchCases, touchCases } from "./cases_touch.mjs";
import { needPrograms } from "./game.mjs";
import { needBrowser, withBrowser } from "./harness.mjs";

const cases = { ...playCases, ...storageCases, ...durabilityCases, ...phoneCases, ...touchCases };

const run = cases[name];
if (!run) {
  console.error(`usage: node tests/web/browser_test.mjs CASE SITE SCRATCH; cases: ${Object.keys(cases).join(", ")}`);
  process.exit(2);
}
if (longTouchCases.has(name) && process.env.JUEGOQUIZ_LONG_TESTS !== "1") {
  console.log(`SKIPPED: web.browser.${name} is a long case: it runs with JUEGOQUIZ_LONG_TESTS=1`);
  process.exit(77);
}
await needBrowser(site);
needPrograms();
rmSync(scratch, { recursive: true, force: true });
mkdirSync(scratch, { recursive: true });
await withBrowser(site, scratch, (context) => run(context));
console.log(`web.${name}: passed`);

