// Lighthouse's scores of the web page, as a phone and as a desktop see it, the site served as
// `make serve` serves it (tools/serve-site: gzip, validators, no-cache), in Debian's Chromium.
//
//   node bench/lighthouse/scores.mjs SITE_DIR
import { spawn } from "node:child_process";
import path from "node:path";
import { fileURLToPath } from "node:url";
import * as chromeLauncher from "chrome-launcher";
import lighthouse from "lighthouse";
import desktopConfig from "lighthouse/core/config/desktop-config.js";

const site = process.argv[2];
if (!site) {
  console.error("usage: node scores.mjs SITE_DIR");
  process.exit(2);
}
const here = path.dirname(fileURLToPath(import.meta.url));
const server = spawn(path.join(here, "../../tools/serve-site"), [site, "0"], { stdio: ["ignore", "pipe", "ignore"] });
const address = await new Promise((resolve, reject) => {
  server.stdout.on("data", (d) => {
    const m = String(d).match(/http:\/\/127\.0\.0\.1:\d+\//);
    if (m) resolve(m[0]);
  });
  server.on("exit", () => reject(new Error("the server did not start")));
});

const chrome = await chromeLauncher.launch({
  chromePath: "/usr/bin/chromium",
  chromeFlags: ["--headless=new", "--no-sandbox", "--disable-gpu"],
});
const categories = ["performance", "accessibility", "best-practices", "seo"];
const audits = ["first-contentful-paint", "largest-contentful-paint", "total-blocking-time", "cumulative-layout-shift", "speed-index"];
let failed = false;
try {
  for (const [form, config] of [["mobile", undefined], ["desktop", desktopConfig]]) {
    const result = await lighthouse(address, { port: chrome.port, output: "json", logLevel: "error", onlyCategories: categories }, config);
    const lhr = result.lhr;
    const scores = categories.map((c) => `${lhr.categories[c].title} ${Math.round(lhr.categories[c].score * 100)}`);
    const figures = audits.map((a) => `${lhr.audits[a].title.toLowerCase()} ${lhr.audits[a].displayValue}`);
    console.log(`Lighthouse ${lhr.lighthouseVersion}, ${form}: ${scores.join(", ")}`);
    console.log(`  ${figures.join("; ")}`);
    // What keeps a category from 100: its audits that did not pass.
    for (const c of categories) {
      const short = lhr.categories[c].auditRefs
        .map((ref) => lhr.audits[ref.id])
        .filter((a) => a.score !== null && a.score < 0.9 && !["informative", "manual", "notApplicable", "metricSavings"].includes(a.scoreDisplayMode));
      for (const a of short) console.log(`  ${c}: ${a.title} (${a.displayValue || a.score})`);
    }
    if (lhr.runtimeError) failed = true, console.log(`  error: ${lhr.runtimeError.message}`);
  }
} finally {
  await chrome.kill();
  server.kill();
}
process.exit(failed ? 1 : 0);
