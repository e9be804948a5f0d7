// The web page (build-web/site/) in Debian's Chromium, driven over the DevTools protocol: what
// the page costs to load; the picks of a set time on every load; phones, a tablet and any ratio
// of device pixels (the picture's share of the room, buttons a finger can hit); the whole run by
// keys, by mouse and by taps alone, the canvas against the headless PC's VGA picture at every
// quiet screen; the end; refused addresses; the CPU of a waiting and of a hidden page against
// blank tabs; the tune on the audio clock; the page offline, as an app, and updated over files
// two days old; the run as a blind user hears it, and axe-core's verdict; and, with real key
// presses, the keys the page keeps from the browser and those it leaves, and 200 % zoom.
//
//   node page_test.mjs --site DIR --scenario NUMORA_SCENARIO --checker NUMORA_WINDOW_CHECK
//                      --numora NUMORA --work DIR [--screenshot FILE]
// Exits 77 (skipped) when Chromium or puppeteer-core is missing, 1 when a check fails.
import { execFileSync, spawn, spawnSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";

const options = {};
for (let i = 2; i < process.argv.length; i += 2) options[process.argv[i].replace(/^--/, "")] = process.argv[i + 1];
const chromium = "/usr/bin/chromium";
if (!fs.existsSync(chromium)) {
  console.log("skipped: no Chromium at /usr/bin/chromium (Debian package chromium)");
  process.exit(77);
}
let puppeteer;
try {
  puppeteer = (await import("puppeteer-core")).default;
} catch {
  console.log("skipped: puppeteer-core is not installed (npm ci in tests/e2e/web)");
  process.exit(77);
}
if (!fs.existsSync(path.join(options.site, "numora.wasm"))) {
  console.log(`not ok - the page is built (no ${options.site}/numora.wasm: make web)`);
  process.exit(1);
}
fs.mkdirSync(options.work, { recursive: true });

// A non-default clock, so that picks seeded from the headless PC's noon could not pass.
const timeOfDay = "21:07:53";
let failed = false;
function check(name, ok, detail) {
  console.log(`${ok ? "ok" : "not ok"} - ${name}`);
  if (!ok) {
    failed = true;
    if (detail) console.log(String(detail).replace(/^/gm, "# "));
  }
  return ok;
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The site on a server of the test's own, from a copy of its own (so that the test can update
// it), which counts what it sends and can be taken away as a network that is gone. It answers as
// Python's http.server does, the README's example: a Last-Modified date, "304 Not Modified" to a
// browser that has the file, and no Cache-Control; the files are two days old, so that a
// browser may keep them on a guess for hours.
const siteCopy = fs.mkdtempSync(path.join(os.tmpdir(), "numora-site-"));
const twoDaysAgo = new Date(Date.now() - 2 * 24 * 3600 * 1000);
for (const file of fs.readdirSync(options.site)) {
  fs.copyFileSync(path.join(options.site, file), path.join(siteCopy, file));
  fs.utimesSync(path.join(siteCopy, file), twoDaysAgo, twoDaysAgo);
}
const types = {
  ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".css": "text/css",
  ".png": "image/png", ".webmanifest": "application/manifest+json",
};
let bytesSent = 0;
let serverGone = false;
const server = http.createServer((request, response) => {
  if (serverGone) return request.socket.destroy();
  const name = new URL(request.url, "http://page").pathname.replace(/^\/$/, "/index.html");
  const file = path.join(siteCopy, path.normalize(name));
  if (!file.startsWith(path.resolve(siteCopy) + path.sep) || !fs.existsSync(file)) {
    response.writeHead(404);
    return response.end();
  }
  const modified = new Date(Math.floor(fs.statSync(file).mtimeMs / 1000) * 1000);
  const since = Date.parse(request.headers["if-modified-since"] || "");
  if (!Number.isNaN(since) && modified.getTime() <= since) {
    response.writeHead(304, { "Last-Modified": modified.toUTCString() });
    return response.end();
  }
  const body = fs.readFileSync(file);
  bytesSent += body.length;
  response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream", "Last-Modified": modified.toUTCString() });
  response.end(body);
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const site = `http://127.0.0.1:${server.address().port}/`;

const scenario = (...args) => execFileSync(options.scenario, args, { encoding: "utf8" });
const steps = (variant) =>
  scenario("steps", variant)
    .trim()
    .split("\n")
    .map((line) => {
      const [name, compared, screen, text, row, column, gone, inputs] = line.split("|");
      return { name, compared: compared === "1", screen, text, row: +row, column: +column, gone, inputs };
    });

// The browser's profiles and its home (its configuration, caches, the sound server's folders) in
// a folder of the test's own, removed at its end.
const browserHome = fs.mkdtempSync(path.join(os.tmpdir(), "numora-browser-"));
fs.mkdirSync(path.join(browserHome, "run"), { mode: 0o700 });
async function launch(extra = [], env = undefined, headless = true) {
  return puppeteer.launch({
    executablePath: chromium,
    headless,
    userDataDir: fs.mkdtempSync(path.join(browserHome, "profile-")),
    env: {
      ...(env ?? process.env),
      HOME: browserHome,
      XDG_CONFIG_HOME: path.join(browserHome, "config"),
      XDG_CACHE_HOME: path.join(browserHome, "cache"),
      XDG_RUNTIME_DIR: path.join(browserHome, "run"),
    },
    args: ["--no-sandbox", "--disable-gpu", "--no-first-run", "--window-size=900,560", ...extra],
  });
}

async function open(browser, query = `?time=${timeOfDay}`, viewport = { width: 760, height: 460 }) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  page.errors = errors;
  await page.goto(site + query);
  await page.waitForFunction(() => window.NumoraPage && NumoraPage.firstFrameMs !== null, { timeout: 10000 });
  return page;
}

const screenText = (page) => page.evaluate(() => NumoraPage.screenText);

function shows(text, step) {
  const rows = text.split("\n");
  if (step.gone && text.includes(step.gone)) return false;
  if (step.row > 0) return (rows[step.row - 1] || "").slice(step.column - 1).startsWith(step.text);
  return text.includes(step.text);
}

async function waitFor(page, step, seconds = 30) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    if (shows(await screenText(page), step)) return true;
    if (Date.now() > until) return false;
    await sleep(50);
  }
}

// Whether the canvas comes to show the headless PC's picture of the screen.
async function canvasShows(page, shot, file, allowCells) {
  const until = Date.now() + 20000;
  let result;
  for (;;) {
    const url = await page.evaluate(() => document.getElementById("vga").toDataURL("image/png"));
    fs.writeFileSync(file, Buffer.from(url.split(",")[1], "base64"));
    result = spawnSync(options.checker, ["--shot", shot, "--time-of-day", timeOfDay, "--allow-cells", String(allowCells), file], { encoding: "utf8" });
    if (result.status === 0 || Date.now() > until) break;
    await sleep(100);
  }
  return { ok: result.status === 0, detail: result.stdout + result.stderr };
}

const keyNames = { Down: "ArrowDown", Up: "ArrowUp", Left: "ArrowLeft", Right: "ArrowRight", Esc: "Escape" };
const modifierNames = { Ctrl: "Control", Shift: "Shift", Alt: "Alt" };

async function press(page, name) {
  const parts = name.split("+");
  const key = parts.pop();
  for (const m of parts) await page.keyboard.down(modifierNames[m]);
  await page.keyboard.press(keyNames[key] || key);
  for (const m of parts.reverse()) await page.keyboard.up(modifierNames[m]);
}

// The middle of a cell (1-based) on the canvas, in the page's pixels.
async function cellPoint(page, column, row) {
  const box = await page.evaluate(() => NumoraPage.picturePlace());
  return {
    x: box.left + (((column - 1) * 9 + 4.5) * box.width) / 720,
    y: box.top + (((row - 1) * 16 + 8) * box.height) / 400,
  };
}

// The screens the headless PC has a picture of. The menu after the picks window has its highlight on
// Pick 'Em, which no picture shows.
const shots = ["splash", "title", "main-menu", "about", "picks", "exit", "environment", "farewell"];
const pictured = (step) => step.compared && shots.includes(step.screen) && step.name !== "menu after picks";

// The whole run of the variant; by mouse the PC's pointer stands on one cell, which the headless
// PC has no mouse to show. With `taps`, a touch screen's: clicks are taps, keys the bar's buttons.
// With `pause`, each screen is left to stand that long (ms) before its keys, as a person would.
async function run(page, variant, taps = false, pause = 0) {
  const allowCells = variant === "mouse" || taps ? 1 : 0;  // by taps the PC's pointer shows where it starts
  for (const step of steps(variant)) {
    const label = `${variant}${taps ? " by taps" : ""}: ${step.name}`;
    if (!check(`${label}: the ${step.screen} screen shows`, await waitFor(page, step), await screenText(page))) return;
    if (pictured(step)) {
      const file = path.join(options.work, `${variant}-${step.name}.png`.replace(/ /g, "-"));
      const shot = await canvasShows(page, step.screen, file, allowCells);
      if (!check(`${label}: the canvas is the headless PC's picture`, shot.ok, shot.detail)) return;
    }
    if (pause) await sleep(pause);
    for (const input of step.inputs ? step.inputs.split(" ") : []) {
      const click = input.match(/^click:(\d+),(\d+)$/);
      if (click && taps) {
        const at = await cellPoint(page, +click[1], +click[2]);
        await page.touchscreen.tap(at.x, at.y);
      } else if (taps) {
        const button = { Space: "#key-enter", Enter: "#key-enter", Esc: "#key-esc", Tab: "#key-tab", Up: "#key-up", Down: "#key-down",
                         Left: "#key-left", Right: "#key-right", "Ctrl+F5": "#move" }[input];
        await page.tap(button);
      } else if (click) {
        const at = await cellPoint(page, +click[1], +click[2]);
        await page.mouse.move(at.x, at.y);
        await page.mouse.down();
        await sleep(100);
        await page.mouse.up();
      } else {
        await press(page, input);
      }
      await sleep(100);
    }
  }
  const end = await page.waitForFunction(() => NumoraPage.ended, { timeout: 10000 }).then(() => page.evaluate(barState), () => null);
  check(`${variant}${taps ? " by taps" : ""}: the run ends with status 0, the bar says so and offers only to run again`,
        end && end.status === 0 && end.note === "Numora Lite has ended." && end.buttons.join() === "Run again" && end.focused === "again",
        JSON.stringify(end));
  check(`${variant}: no script errors`, page.errors.length === 0, page.errors.join("\n"));
}

// What the bar says and offers.
function barState() {
  const shown = (e) => !e.hidden && e.offsetParent !== null;
  return {
    ...NumoraPage.ended,
    note: document.getElementById("sound-note").textContent,
    buttons: [...document.querySelectorAll("#bar button")].filter(shown).map((b) => b.textContent),
    focused: document.activeElement && document.activeElement.id,
  };
}

async function toMainMenu(page) {
  const [splash, menu] = steps("keys");
  await waitFor(page, splash);
  await press(page, "Space");
  return waitFor(page, menu);
}

try {
  // Loading: what it sends (the worker's keeping of the files for offline included), and the
  // first frame.
  {
    const browser = await launch();
    const firsts = [];
    for (let i = 0; i < 3; ++i) {
      bytesSent = 0;
      const context = await browser.createBrowserContext();  // a cold cache each time
      const page = await open(context);
      firsts.push(await page.evaluate(() => NumoraPage.firstFrameMs));
      if (i === 0) {
        await page.evaluate(() => navigator.serviceWorker.ready);
        await sleep(500);
        const files = fs.readdirSync(options.site).map((f) => `${f} ${fs.statSync(path.join(options.site, f)).size}`);
        console.log(`# site: ${bytesSent} bytes sent for a load, ${(bytesSent / 1024).toFixed(1)} KB (${files.join(", ")})`);
        check("the site is under 400 KB", bytesSent < 400 * 1024);
      }
      await context.close();
    }
    firsts.sort((a, b) => a - b);
    console.log(`# navigation to first frame, three cold loads: ${firsts.map((t) => t.toFixed(1)).join(", ")} ms; median ${firsts[1].toFixed(1)} ms`);
    // A figure to report (the goal is under 300 ms here), not a check: times belong to benches.
    console.log(`# goal for the first frame: under 300 ms; ${firsts[1] < 300 ? "within it" : "NOT within it"}`);
    await browser.close();
  }

  // A set time of day gives the command line's picks on every load: cold or warm, on a slow
  // network, on a slow machine.
  {
    const native = execFileSync(options.numora, ["--pick"], { encoding: "utf8", env: { ...process.env, NUMORA_TIME_OF_DAY: timeOfDay } }).trim();
    const browser = await launch();
    const got = [];
    const ways = ["cold", "warm", "cold, slow network", "cold, CPU 6x slower", "warm, CPU 6x slower", "cold", "warm", "cold, slow network and CPU"];
    let warm = null;
    for (const way of ways) {
      const context = way.startsWith("warm") ? (warm = warm || (await browser.createBrowserContext())) : await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport({ width: 760, height: 460 });
      const cdp = await page.target().createCDPSession();
      if (way.includes("network")) {
        await cdp.send("Network.enable");
        await cdp.send("Network.emulateNetworkConditions", { offline: false, latency: 300, downloadThroughput: 200 * 1024, uploadThroughput: 50 * 1024 });
      }
      if (way.includes("CPU")) await cdp.send("Emulation.setCPUThrottlingRate", { rate: 6 });
      await page.goto(site + `?time=${timeOfDay}&nomouse`);
      const keys = steps("keys");
      let numbers = "";
      for (const step of keys) {
        if (!(await waitFor(page, step, 60))) break;
        if (step.screen === "picks") {
          numbers = ((await screenText(page)).match(/\b\d{1,2}( \d{1,2}){5}\b/) || [""])[0];
          break;
        }
        for (const input of step.inputs ? step.inputs.split(" ") : []) await press(page, input);
      }
      got.push(`${way}: ${numbers}`);
      await page.close();
      if (!way.startsWith("warm")) await context.close();
    }
    console.log(`# ?time=${timeOfDay}, the picks of ${ways.length} loads against the command line's ${native}:\n${got.map((g) => "#   " + g).join("\n")}`);
    check("?time gives the command line's picks on every load", got.every((g) => g.endsWith(": " + native)), got.join("\n"));
    await browser.close();
  }

  // Any window: phones held either way, monitors of any ratio, the ratio changing under the page.
  {
    const browser = await launch();
    // Whether the picture is every dot a square of whole device pixels (the canvas enlarged dot
    // for dot, to the pixel, in a screenshot), and the largest whole factor that fits.
    const dots = (page) =>
      page.screenshot({ encoding: "base64" }).then((png) =>
        page.evaluate(async (png) => {
          const image = new Image();
          image.src = "data:image/png;base64," + png;
          await image.decode();
          const shot = document.createElement("canvas");
          shot.width = image.width;
          shot.height = image.height;
          const context = shot.getContext("2d");
          context.drawImage(image, 0, 0);
          const seen = context.getImageData(0, 0, image.width, image.height).data;
          const vga = document.getElementById("vga");
          const dot = vga.getContext("2d").getImageData(0, 0, vga.width, vga.height).data;
          const place = NumoraPage.picturePlace(), ratio = window.devicePixelRatio;
          const left = Math.round(place.left * ratio), top = Math.round(place.top * ratio);
          const scale = Math.round((place.width * ratio) / vga.width);
          let differ = 0;
          for (let y = 0; y < vga.height * scale; ++y)
            for (let x = 0; x < vga.width * scale; ++x) {
              const a = ((top + y) * image.width + left + x) * 4, b = (Math.floor(y / scale) * vga.width + Math.floor(x / scale)) * 4;
              if (Math.abs(seen[a] - dot[b]) + Math.abs(seen[a + 1] - dot[b + 1]) + Math.abs(seen[a + 2] - dot[b + 2]) > 6) ++differ;
            }
          const main = document.querySelector("main").getBoundingClientRect();
          const room = { width: Math.round(main.width * ratio), height: Math.round(main.height * ratio) };
          const fits = Math.min(room.width / vga.width, room.height / vga.height), largest = Math.floor(fits);
          const share = Math.max((place.width * ratio) / room.width, (place.height * ratio) / room.height);
          return { whole: place.whole, scale, largest, fits, share, differ, exact: Math.abs(place.width * ratio - vga.width * scale) < 0.01 };
        }, png));
    const page = await open(browser);
    // Settled: the same placement twice, a little apart.
    const settled = async () => {
      let last = "";
      for (let i = 0; i < 20; ++i) {
        await sleep(100);
        const now = JSON.stringify(await page.evaluate(() => [NumoraPage.picturePlace(), document.getElementById("bar").offsetHeight]));
        if (now === last) return;
        last = now;
      }
    };
    // Each dot a square of whole device pixels, the largest whole factor, where that fills the
    // room or nearly (9/10), or where device pixels are large (under 1.5 a pixel); elsewhere the
    // picture takes the room, smoothed.
    const picture = async (width, height, ratio) => {
      const d = await dots(page);
      const sharp = d.largest >= 1 && (d.largest >= 0.9 * d.fits || ratio < 1.5);
      const said = sharp ? `every dot is ${d.largest}x${d.largest} device pixels, the largest that fits` : "the picture takes the room, smoothed";
      check(`at ${width}x${height}, ${ratio} device pixels a pixel, ${said} (${(d.share * 100).toFixed(1)} % of the room)`,
            sharp ? d.whole && d.differ === 0 && d.exact && d.scale === d.largest : !d.whole && d.share > 0.995, JSON.stringify(d));
      return d;
    };
    // Ratios one after another on the same page, as when the window goes to another monitor.
    for (const [width, height, ratio] of [[760, 460, 1], [1000, 600, 1.25], [900, 560, 1], [1100, 700, 2], [800, 500, 3], [1500, 900, 2],
                                          [1100, 700, 1.5], [900, 500, 1], [1100, 700, 2.5]]) {
      await page.setViewport({ width, height, deviceScaleFactor: ratio });
      await settled();
      await picture(width, height, ratio);
    }
    await page.close();

    // Phones and a tablet: the whole picture and the bar on the screen, nothing wider than it;
    // the picture as large as the room lets it be; the keys a run needs as buttons a finger can
    // hit (44x44 CSS pixels at least); a whole run by taps on them alone.
    const figures = [];
    for (const [width, height, ratio] of [[360, 640, 3], [390, 844, 3], [412, 915, 3], [412, 915, 2.625], [640, 360, 3], [844, 390, 3], [768, 1024, 2]]) {
      const phone = await open(browser, `?time=${timeOfDay}`, { width, height, deviceScaleFactor: ratio, isMobile: true, hasTouch: true });
      await sleep(300);
      const shown = await (async () => {
        const d = await dots(phone);
        const sharp = d.largest >= 1 && d.largest >= 0.9 * d.fits;
        check(`at ${width}x${height} (${ratio}), ${sharp ? `every dot ${d.largest}x${d.largest} device pixels` : "the picture takes the room, smoothed"}`,
              sharp ? d.whole && d.differ === 0 && d.exact : !d.whole && d.share > 0.995, JSON.stringify(d));
        return d;
      })();
      const seen = await phone.evaluate(() => {
        const place = NumoraPage.picturePlace();
        const buttons = [...document.querySelectorAll("#bar button")].filter((b) => b.offsetParent !== null).map((b) => b.getBoundingClientRect());
        return { viewport: [window.innerWidth, window.innerHeight], scroll: [document.documentElement.scrollWidth, document.documentElement.scrollHeight],
                 place, buttons: buttons.map((b) => [b.left, b.top, b.right, b.bottom]), barTop: document.getElementById("bar").getBoundingClientRect().top };
      });
      const within = (l, t, r, b) => l >= 0 && t >= 0 && r <= width + 0.01 && b <= height + 0.01;
      check(`at ${width}x${height}: the page is as wide as the screen, the whole picture and every button of the bar on it`,
            seen.viewport[0] === width && seen.scroll[0] <= width && seen.scroll[1] <= height &&
            within(seen.place.left, seen.place.top, seen.place.left + seen.place.width, seen.place.top + seen.place.height) &&
            seen.buttons.length >= 9 && seen.buttons.every((b) => within(...b)), JSON.stringify(seen));
      const sizes = seen.buttons.map(([l, t, r, b]) => [r - l, b - t]);
      const smallest = [Math.min(...sizes.map((s) => s[0])), Math.min(...sizes.map((s) => s[1]))];
      check(`at ${width}x${height}: all ${sizes.length} buttons are at least 44x44 CSS pixels (the smallest ${smallest.map((v) => v.toFixed(0)).join("x")})`,
            smallest[0] >= 44 && smallest[1] >= 44, JSON.stringify(sizes));
      figures.push(`${width}x${height}@${ratio}: picture ${seen.place.width.toFixed(0)}x${seen.place.height.toFixed(0)} CSS px, ` +
                   `${(shown.share * 100).toFixed(1)} % of the room, ${shown.whole ? "whole dots" : "smoothed"}; smallest button ${smallest.map((v) => v.toFixed(0)).join("x")}`);
      // By taps alone: the keys by the bar's buttons; at one size also by taps on the picture,
      // which act where they land.
      await run(phone, "keys", true);
      if (width === 390) {
        await phone.close();
        const again = await open(browser, `?time=${timeOfDay}`, { width, height, deviceScaleFactor: ratio, isMobile: true, hasTouch: true });
        await run(again, "mouse", true);
        await again.close();
      } else {
        await phone.close();
      }
    }
    console.log(figures.map((f) => "# " + f).join("\n"));
    await browser.close();
  }

  // The whole run by keys, the sound waiting for the first key; by mouse; the end; bad addresses.
  {
    const browser = await launch();
    let page;
    page = await open(browser, `?time=${timeOfDay}&nomouse`);
    await run(page, "keys");
    // The farewell stays, its cursor blinking; with less motion asked for, shown and still.
    const pictures = async (ms) => {
      const seen = new Set();
      for (const until = Date.now() + ms; Date.now() < until; await sleep(40)) seen.add(await page.evaluate(() => document.getElementById("vga").toDataURL()));
      return seen.size;
    };
    check("after the end the farewell's cursor blinks", (await pictures(1200)) === 2);
    await page.emulateMediaFeatures([{ name: "prefers-reduced-motion", value: "reduce" }]);
    await sleep(200);
    check("with less motion asked for, the cursor stands", (await pictures(1200)) === 1);
    if (options.screenshot) {
      await page.close();
      page = await open(browser);
      await page.setViewport({ width: 1480, height: 860 });
      await toMainMenu(page);
      await sleep(300);
      await page.screenshot({ path: options.screenshot });
      console.log(`# the page at the main menu: ${options.screenshot}`);
    }
    await page.close();

    page = await open(browser);
    await run(page, "mouse");
    const cursor = await page.evaluate(() => document.getElementById("screen").style.cursor);
    check("after the run the desktop pointer shows over the canvas again", cursor === "default", cursor);
    await page.close();

    // The buttons under the picture send keys: Enter past the splash, Ctrl+F5 to move the
    // picks window for a browser that keeps the key.
    page = await open(browser, `?time=${timeOfDay}&nomouse`);
    const screen = (name) => steps("keys").find((step) => step.screen === name);
    await waitFor(page, screen("splash"));
    await page.click("#key-enter");
    const passed = await waitFor(page, screen("main-menu"), 10);
    check("the Enter button takes the splash away as the key does", passed, await screenText(page));
    if (passed) {
      await press(page, "Down");
      await press(page, "Enter");
      await waitFor(page, screen("picks"), 10);
      await page.click("#move");
      await press(page, "Right");
      await press(page, "Right");
      await press(page, "Enter");
      check("the Ctrl+F5 button moves the picks window as the key does", await waitFor(page, screen("picks-moved"), 10),
            await screenText(page));
    }
    await page.close();

    const refusal = async (query) => {
      const refused = await browser.newPage();
      await refused.goto(site + query);
      const said = await refused
        .waitForFunction(() => window.NumoraPage && NumoraPage.ended, { timeout: 10000 })
        .then(() => refused.evaluate(() => (document.getElementById("screen").hidden ? "" : "the canvas shows; ") +
                                           document.getElementById("end-text").textContent), () => "");
      await refused.close();
      return said;
    };
    const bad = await refusal("?time=25:00:00");
    check("a bad ?time says what is wrong on the page, in place of the screen", bad.startsWith("\"time\" must be a time of day"), bad);
    const long = await refusal("?" + "mono&".repeat(500));
    check("an address too long to be options is refused, not cut", long.startsWith("The address is too long"), long);
    const known = ": it takes ?time=HH:MM:SS, ?mono, ?nomouse and ?mute.";
    for (const [query, name] of [["?a%00b", "a%00b"], ["?" + "a".repeat(39) + "%C3%A9%C3%A9", "a".repeat(39) + "\u00e9\u2026"]]) {
      const said = await refusal(query);
      check(`a name the page does not know is shown whole (${query.slice(0, 12)}...)`, said === `The page does not know "${name}"${known}`, said);
    }

    page = await browser.newPage();
    await page.evaluateOnNewDocument(() => delete window.WebAssembly);
    await page.goto(site);
    const missing = await page.evaluate(() => document.getElementById("end").hidden ? "" : document.getElementById("end-text").textContent);
    check("without WebAssembly the page says so", missing.startsWith("This browser cannot run WebAssembly"), missing);
    await page.close();
    await browser.close();
  }

  // The main menu waiting: the browser's own accounting of the page's tasks, and the CPU of all
  // the browser's processes, with sound, muted, and a blank tab in the same browser.
  {
    const browser = await launch(["--autoplay-policy=no-user-gesture-required"]);
    // Nanoseconds on the CPU of each thread of the browser and every process under it.
    const cpuTimes = () => {
      const parents = new Map(), times = new Map();
      for (const pid of fs.readdirSync("/proc").filter((p) => /^\d+$/.test(p))) {
        try {
          const stat = fs.readFileSync(`/proc/${pid}/stat`, "utf8");
          parents.set(+pid, +stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
          for (const task of fs.readdirSync(`/proc/${pid}/task`))
            times.set(`${pid}/${task}`, +fs.readFileSync(`/proc/${pid}/task/${task}/schedstat`, "utf8").split(" ")[0]);
        } catch {}
      }
      const root = browser.process().pid, ours = new Map();
      for (const [task, time] of times) {
        for (let p = +task.split("/")[0]; p > 1; p = parents.get(p) || 0) if (p === root) { ours.set(task, time); break; }
      }
      return ours;
    };
    // A thread that ends within the spell takes its last share with it: a little less, never
    // a process's whole past subtracted.
    const cpu = async (seconds) => {
      const t0 = cpuTimes();
      await sleep(seconds * 1000);
      let ns = 0;
      for (const [task, time] of cpuTimes()) ns += time - (t0.get(task) || 0);
      return (ns / 1e9 / seconds) * 100;  // % of a core
    };
    // The least of three spells: the other work on a shared machine only ever adds.
    const quiet = async (seconds) => Math.min(await cpu(seconds), await cpu(seconds), await cpu(seconds));
    // A blank tab; with `behind`, a second one hidden behind it, the peer of a page in the
    // background.
    const blankTab = async (behind = false) => {
      const hidden = behind ? await browser.newPage() : null;
      const blank = await browser.newPage();
      await blank.goto("about:blank");
      await blank.bringToFront();
      await sleep(4000);  // past the closing of the pages before
      const share = await quiet(5);
      await blank.close();
      if (hidden) await hidden.close();
      return share;
    };
    const figures = { blank: await blankTab(), blankBehind: await blankTab(true) };
    for (const query of [`?time=${timeOfDay}`, `?time=${timeOfDay}&mute`]) {
      const page = await open(browser, query);
      const muted = query.endsWith("mute");
      if (!check(`the main menu shows for the idle measurement${muted ? ", muted" : ""}`, await toMainMenu(page))) continue;
      await sleep(2500);  // the tune is over and the audio engine at rest
      if (!muted) {
        const state = await page.evaluate(() => NumoraPage.soundState());
        check("at the waiting main menu the audio engine is at rest", state === "suspended", state);
        const cdp = await page.target().createCDPSession();
        await cdp.send("Performance.enable");
        const taskSeconds = async () => (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
        const wakes0 = await page.evaluate(() => NumoraPage.wakes);
        const t0 = await taskSeconds();
        figures.sound = await quiet(5);
        const t1 = await taskSeconds();
        const wakes = (await page.evaluate(() => NumoraPage.wakes)) - wakes0;
        const share = ((t1 - t0) / 15) * 100;
        console.log(`# main menu, 15 s: ${((t1 - t0) * 1000).toFixed(1)} ms of the page's tasks, ${share.toFixed(3)} % of a core; ${wakes} wakes of the program`);
        check("the waiting main menu's tasks take under 1 % of a core", share < 1);
        // A tone after the rest wakes the engine; its notes keep their spacing on the audio clock.
        const woken = await page.evaluate(async () => {
          const at = NumoraPage.clockUs(), n = NumoraPage.toneLog.length;
          NumoraPage.tone(at, 440);
          NumoraPage.tone(at + 12000, 880);
          NumoraPage.tone(at + 24000, 0);
          await new Promise((resolve) => setTimeout(resolve, 500));
          const log = NumoraPage.toneLog.slice(n);
          return { state: NumoraPage.soundState(), times: log.map((e) => e.time) };
        });
        const [a, b, c] = woken.times;
        check("a tone wakes the resting engine, the notes 12 ms apart on the audio clock as on the PC's",
              woken.state === "running" && a !== null && Math.abs((b - a) * 1000 - 12) < 1e-6 && Math.abs((c - b) * 1000 - 12) < 1e-6,
              JSON.stringify(woken));
        await sleep(1800);
        const again = await page.evaluate(() => NumoraPage.soundState());
        check("and goes back to rest after the silence", again === "suspended", again);
      } else {
        figures.muted = await quiet(5);
        // In the background, behind a blank tab: the page's clock stands and nothing wakes it.
        const front = await browser.newPage();
        await front.goto("about:blank");
        await front.bringToFront();
        await sleep(4000);
        const hidden = await page.evaluate(() => [document.hidden, NumoraPage.wakes]);
        figures.hidden = await quiet(5);
        const wakes = (await page.evaluate(() => NumoraPage.wakes)) - hidden[1];
        check("a page in the background is hidden and the program is not woken", hidden[0] === true && wakes === 0, JSON.stringify({ hidden, wakes }));
        await front.close();
      }
      await page.close();
    }
    figures.blankAgain = await blankTab();
    figures.blankBehindAgain = await blankTab(true);
    const blank = (figures.blank + figures.blankAgain) / 2, blankBehind = (figures.blankBehind + figures.blankBehindAgain) / 2;
    console.log(`# CPU of all the browser's processes, the least of three 5 s spells, % of a core: blank tab ${figures.blank.toFixed(3)} ` +
                `(${figures.blankAgain.toFixed(3)} at the end), main menu with sound ${figures.sound?.toFixed(3)}, muted ${figures.muted?.toFixed(3)}, ` +
                `hidden behind a blank tab ${figures.hidden?.toFixed(3)} against a blank tab behind one ${blankBehind.toFixed(3)} ` +
                `(${figures.blankBehind.toFixed(3)}, ${figures.blankBehindAgain.toFixed(3)})`);
    console.log(`# against a blank tab: the waiting main menu ${(figures.sound / blank).toFixed(2)}x (muted ${(figures.muted / blank).toFixed(2)}x), ` +
                `hidden ${(figures.hidden / blankBehind).toFixed(2)}x`);
    await browser.close();
  }

  // The tune's opening on the audio clock, where the browser lets the page sound from the start.
  {
    const browser = await launch(["--autoplay-policy=no-user-gesture-required"]);
    const count = 40;
    const expected = scenario("tones", String(count))
      .trim()
      .split("\n")
      .map((line) => line.split(" ").map(Number));
    // What is wrong with the first changes the page scheduled, against the headless PC's.
    const opening = async (page) => {
      await page.waitForFunction((n) => NumoraPage.toneLog.length >= n, { timeout: 10000 }, count).catch(() => {});
      const log = (await page.evaluate(() => NumoraPage.toneLog)).slice(0, count);
      const problems = [];
      for (let i = 0; i < count; ++i) {
        const [at, hertz] = expected[i], got = log[i];
        if (!got) { problems.push(`change ${i} missing`); break; }
        if (Math.abs(got.hertz - hertz) > 1e-6) problems.push(`change ${i}: ${got.hertz} Hz where ${hertz} was meant`);
        if (got.hertz > 0 && Math.abs(1193182 / Math.round(1193182 / got.hertz) - got.hertz) > 1e-9)
          problems.push(`change ${i}: ${got.hertz} Hz is not 1193182 / a divisor`);
        if (got.time === null) { problems.push(`change ${i} was not put on the audio clock`); continue; }
        const apart = (got.time - log[0].time) * 1e6, meant = at - expected[0][0];
        if (Math.abs(apart - meant) > 1) problems.push(`change ${i}: ${apart.toFixed(1)} us after the first on the audio clock, not ${meant}`);
      }
      const starts = log.filter((e) => e.hertz > 0 && e.time !== null).map((e) => e.time);
      const gaps = starts.slice(1).map((t, i) => (t - starts[i]) * 1000);
      if (!gaps.every((g) => Math.abs(g - 12) < 0.001)) problems.push(`note starts ${gaps.map((g) => g.toFixed(3)).join(" ")} ms apart`);
      console.log(`# the tune's first ${starts.length} notes: ${[...new Set(log.filter((e) => e.hertz > 0).map((e) => e.hertz.toFixed(2)))].join(", ")} Hz; ` +
                  `gaps ${Math.min(...gaps).toFixed(4)} to ${Math.max(...gaps).toFixed(4)} ms on the audio clock`);
      return problems;
    };
    // A stall of the page longer than the sound's lead (0.1 s) starts the audio clock's mapping
    // afresh, as it should; a busy machine may do that once, so a second load may show it.
    let page = await open(browser);
    let problems = await opening(page);
    if (problems.length > 0) {
      console.log(`# first load: ${problems[0]}; once more`);
      await page.close();
      page = await open(browser);
      problems = await opening(page);
    }
    check("the tune's opening is scheduled at 1193182 / divisor Hz, as the PC played it, 12 ms apart on the audio clock",
          problems.length === 0, problems.slice(0, 8).join("\n"));

    // Put in the background, the page pauses: its clock and the tune stand still, then go on
    // where they were, the notes on the 12 ms grid across the pause.
    const state = () => page.evaluate(() => ({ clock: NumoraPage.clockUs(), tones: NumoraPage.toneLog.length }));
    const other = await browser.newPage();
    await other.bringToFront();
    await sleep(200);
    const hidden = await state();
    await sleep(2000);
    const later = await state();
    await page.bringToFront();
    await sleep(500);
    const back = await page.evaluate((n) => NumoraPage.toneLog.slice(n - 1).filter((e) => e.hertz > 0).map((e) => e.at), hidden.tones);
    const across = back.slice(1).map((t, i) => t - back[i]);
    check("in the background the page pauses, and the tune goes on from where it was",
          later.clock - hidden.clock < 50000 && later.tones === hidden.tones && across.length > 5 && across.every((g) => g > 0 && g % 12000 === 0),
          JSON.stringify({ hidden, later, across: across.slice(0, 8) }));
    await browser.close();
  }

  // Offline and as an app: once loaded, the page starts and runs again with the server gone;
  // its manifest makes it installable; an update of the site shows at the next load.
  {
    const browser = await launch();
    const page = await open(browser, `?time=${timeOfDay}&nomouse`);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 10000 }).catch(() => {});
    const cdp = await page.target().createCDPSession();
    const manifest = await cdp.send("Page.getAppManifest");
    const installable = await cdp.send("Page.getInstallabilityErrors").catch((e) => ({ installabilityErrors: [{ errorId: e.message }] }));
    check("the page has a web app manifest with its icons, and Chromium can install it",
          manifest.errors.length === 0 && /"icons"/.test(manifest.data) && installable.installabilityErrors.length === 0,
          JSON.stringify({ errors: manifest.errors, installable: installable.installabilityErrors }));
    serverGone = true;
    const started = async (what) => {
      await page.waitForFunction(() => window.NumoraPage && NumoraPage.firstFrameMs !== null, { timeout: 15000 }).catch(() => {});
      return page.evaluate(() => (window.NumoraPage && NumoraPage.firstFrameMs !== null ? "" : document.body.innerText.slice(0, 200))).catch((e) => e.message).then((why) =>
        check(`with the server gone, ${what} starts the page`, why === "", why));
    };
    await page.reload();
    await started("a reload");
    await run(page, "keys");
    await page.click("#again").catch(() => {});
    await started("\"Run again\"");
    const [splash] = steps("keys");
    check("and the run begins again", await waitFor(page, splash, 15), await screenText(page));
    // An update of the page and its script (new files, the old ones two days old): the next
    // load, and a new tab, show the whole new site, never the new page with the old script.
    serverGone = false;
    const edit = (file, change) => fs.writeFileSync(path.join(siteCopy, file), change(fs.readFileSync(path.join(siteCopy, file), "utf8")));
    // A new build: the page names the new program by a new digest.
    edit("index.html", (text) => text.replace("<title>", "<meta name=\"numora-update\" content=\"2\">\n<title>")
                                     .replace(/numoraVersion = "([0-9a-f]+)"/, "numoraVersion = \"$1f\""));
    edit("numora.js", (text) => text + "\nwindow.numoraScriptUpdate = 2;\n");
    const versions = async (p) => {
      await p.waitForFunction(() => window.NumoraPage && NumoraPage.firstFrameMs !== null, { timeout: 15000 }).catch(() => {});
      return p.evaluate(() => `page ${document.querySelector("meta[name=numora-update]") ? "new" : "old"}, script ${window.numoraScriptUpdate === 2 ? "new" : "old"}`);
    };
    await page.reload();
    const reloaded = await versions(page);
    const tab = await browser.newPage();
    await tab.goto(site + `?time=${timeOfDay}&nomouse`);
    const newTab = await versions(tab);
    console.log(`# after an update (files two days old, no Cache-Control): the reload has ${reloaded}; a new tab ${newTab}`);
    check("an update of the site shows whole at the next load and in a new tab", reloaded === "page new, script new" && newTab === reloaded,
          JSON.stringify({ reloaded, newTab }));
    for (const file of ["index.html", "numora.js"]) {
      fs.copyFileSync(path.join(options.site, file), path.join(siteCopy, file));
      fs.utimesSync(path.join(siteCopy, file), twoDaysAgo, twoDaysAgo);
    }
    await browser.close();
  }

  // Assistive technology, from Chromium's accessibility tree and its live region: the whole run
  // by keys as a blind user hears it, announcement by announcement, to the exit through the exit
  // box and the end; the screen's words once in the tree, the highlighted item marked, no close
  // box read; the sound's one state; and axe-core on the splash, the menu, the picks window and
  // the exit box, which fails the test on any violation.
  {
    const browser = await launch();
    const page = await open(browser, `?time=${timeOfDay}&nomouse`);
    const cdp = await page.target().createCDPSession();
    await cdp.send("Accessibility.enable");
    const tree = async () => (await cdp.send("Accessibility.getFullAXTree")).nodes.filter((n) => !n.ignored);
    const value = (node, name) => (node.properties || []).find((p) => p.name === name)?.value?.value;
    const spoken = async () => {
      const nodes = await tree();
      const byId = new Map(nodes.map((n) => [n.nodeId, n]));
      const textUnder = (node) => !node ? "" : (node.role?.value === "StaticText" ? node.name?.value || "" : (node.childIds || []).map((id) => textUnder(byId.get(id))).join("\n"));
      const status = nodes.find((n) => n.role?.value === "status");
      const screen = nodes.find((n) => n.name?.value === "The screen of Numora Lite");
      const focused = nodes.find((n) => value(n, "focused") === true && n.role?.value !== "RootWebArea");
      return { news: textUnder(status), polite: status && value(status, "live") === "polite", screen: textUnder(screen),
               all: nodes.filter((n) => n.role?.value === "StaticText").map((n) => n.name?.value || "").join("\n"),
               focus: focused ? `${focused.name?.value}, ${focused.role?.value}` : "", nodes };
    };
    // What the live region says, each time it says something new, and where the focus goes, as
    // the tree has them, while the run goes on.
    const heard = [];
    let listening = true, polite = true;
    const listen = (async () => {
      let news = "", focus = "";
      while (listening) {
        const now = await spoken().catch(() => null);
        if (now) {
          if (now.news && now.news !== news) heard.push(now.news), (polite = polite && now.polite);
          if (now.focus && now.focus !== focus) heard.push(`(focus) ${now.focus}`);
          news = now.news;
          focus = now.focus;
        }
        await sleep(50);
      }
    })();
    await run(page, "keys", false, 800);
    await sleep(2000);
    listening = false;
    await listen;
    const picks = execFileSync(options.numora, ["--pick"], { encoding: "utf8", env: { ...process.env, NUMORA_TIME_OF_DAY: timeOfDay } }).trim();
    const picksWindow = `Your Lottery Numbers\nSPECIAL MEGABLOOM LOTTERY PICKS\n${picks}\nWrite these numbers down. They will be\neventual winning numbers.\n`;
    const splash = "Numora Lite - Megabloom Edition\nNumora Lite\nZiduroDevi's Lottery Number Generator\nMegabloom Edition - v.1.0\n" +
      "Copyright (c) 1994-1995 ZiduroDevi\n◄ The\n◄ Vexil's Home of ZiduroDevi\n◄ Quarn BBS (555) 014-2290\n" +
      "Numora Lite 1.0 ZiduroDevi Music: ON\nPress any key to go on.\n";
    const aboutBox = "About Numora\nNumora Lite\nZiduroDevi's Lottery Number Generator\nMegabloom Edition, v1.0\n" +
      "Copyright (c) 1994-1995 ZiduroDevi\nAll Rights Reserved.\nOK\nHighlighted: OK\n";
    const menu = "About\nPick 'Em\nQuit\nAbout this Program.\nHighlighted: About\n";
    const rest = [
      `Your Lottery Numbers\nSPECIAL MEGABLOOM LOTTERY PICKS\n${picks}\nWrite these numbers down. They will be\neventual winning numbers.\n`,
      // Moved by Ctrl+F5 the window says nothing new; closed, it leaves the highlight it came from.
      "Pick 'Em\nHave Numora Lite Work its Magic.\n",
      "Exit Numora Lite\nAre you sure you want to exit?\nExit Cancel\nHighlighted: Exit\n",
      "Save the Quorvas\nSorry for the annoying Environmental message, but\nwe here at ZiduroDevi just wanted to let you know\n" +
        "that we fully support the effort to halt reckless\ndeforestation, especially of the Tropical Rain Forests,\n" +
        "where a great many quorvas like to make their home.\nPlease do your part in saving our planet. Write to your\n" +
        "House Representative and Senator. May the Quorvas Run Free!\nOK\nHighlighted: OK\n",
      "Hey, thanks for using Numora Lite, Megabloom Edition v1.0.\nGive us a call at The Vexil's Quarn BBS - (555) 014-2290 - 14,400 baud\n" +
        "Numora Lite has ended.\n",
      "(focus) Run again, button",
    ];
    // The menu, the About box its Enter opens, and the item the box leaves highlighted.
    const expected = [splash, "Main Menu\n" + menu, aboutBox, "About\n", ...rest];
    console.log(`# the run by keys as a blind user hears it:\n${heard.map((h, i) => `#  ${i + 1}. ${h.trim().replace(/\n/g, " / ")}`).join("\n")}`);
    check("a blind user hears the run by keys announcement by announcement as it should be, politely",
          polite && JSON.stringify(heard) === JSON.stringify(expected), JSON.stringify({ heard, expected }, null, 1));
    // The last screen read: its words once in the tree (the live region has let go of the news),
    // without the close box.
    const last = await spoken();
    const once = (text, word) => text.split(word).length - 1;
    check("once told, the news leaves the tree, so that reading the page says the screen once",
          last.news === "" && once(last.all, "Hey, thanks for using") === 1, JSON.stringify({ news: last.news, all: last.all.slice(0, 300) }));
    await page.close();

    // The screens axe-core judges, on a page of their own: each settled, the news gone.
    const judged = await open(browser, `?time=${timeOfDay}&nomouse`);
    const judgedCdp = await judged.target().createCDPSession();
    await judgedCdp.send("Accessibility.enable");
    const axeSource = fs.readFileSync(path.join(path.dirname(new URL(import.meta.url).pathname), "node_modules/axe-core/axe.min.js"), "utf8");
    const axe = async (what) => {
      await sleep(2500);  // read out half a second after it settles, the news gone 1.5 s later
      await judged.evaluate(axeSource);
      const result = await judged.evaluate(() => axe.run(document, { resultTypes: ["violations"] }).then((r) => ({
        violations: r.violations.map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`),
        passes: r.passes.length,
      })));
      check(`axe-core finds no violation on ${what} (${result.passes} rules pass)`, result.violations.length === 0, result.violations.join("\n"));
    };
    const treeText = async () => {
      const nodes = (await judgedCdp.send("Accessibility.getFullAXTree")).nodes.filter((n) => !n.ignored);
      return nodes.filter((n) => n.role?.value === "StaticText").map((n) => n.name?.value || "").join("\n");
    };
    const keys = steps("keys");
    const step = (name) => keys.find((s) => s.name === name);
    await waitFor(judged, step("splash"));
    await axe("the splash");
    await press(judged, "Space");
    await waitFor(judged, step("menu"));
    await axe("the main menu");
    await press(judged, "Enter");
    await waitFor(judged, step("about"));
    await press(judged, "Enter");
    await waitFor(judged, step("menu after about"));
    await sleep(400);
    await press(judged, "Down");
    await sleep(400);
    await press(judged, "Enter");
    await waitFor(judged, step("picks"));
    await axe("the picks window");
    const inTree = await treeText();
    check("in the tree the screen's words come once, the highlighted item marked and no close box read",
          once(inTree, "SPECIAL MEGABLOOM LOTTERY PICKS") === 1 && inTree.includes("Pick 'Em (highlighted)") && !inTree.includes("[■]"),
          inTree.slice(0, 600));
    await press(judged, "Esc");
    await sleep(500);
    await press(judged, "Down");
    await sleep(500);
    await press(judged, "Enter");
    await waitFor(judged, step("exit"));
    await axe("the exit box");
    const sound = (await judgedCdp.send("Accessibility.getFullAXTree")).nodes.find((n) => n.name?.value === "Sound");
    check("the Sound button has one state: pressed while the sound is on", sound && value(sound, "pressed") === "true", JSON.stringify(sound));
    const canvasNodes = (await judgedCdp.send("Accessibility.getFullAXTree")).nodes.filter((n) => !n.ignored && n.role?.value === "canvas");
    check("the drawn picture itself is not in the tree (its words are)", canvasNodes.length === 0, JSON.stringify(canvasNodes));
    await browser.close();
  }

  // On a desktop of its own (Xvfb, xdotool), with real key presses, which go through the
  // browser's own shortcuts and its gesture rules as DevTools input does not: the sound waits for
  // the first key, and the keys the program needs that a browser might keep.
  {
    const have = (tool) => spawnSync("sh", ["-c", `command -v ${tool}`]).status === 0;
    if (!have("Xvfb") || !have("xdotool")) {
      console.log("# the keys kept from the browser: skipped, no Xvfb or xdotool");
    } else {
      const xvfb = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "1024x700x24", "-nolisten", "tcp"], {
        stdio: ["ignore", "ignore", "ignore", "pipe"],
      });
      const display = await new Promise((resolve) => xvfb.stdio[3].once("data", (d) => resolve(String(d).trim())));
      const env = { ...process.env, DISPLAY: `:${display}` };
      const browser = await launch([], env, false);
      try {
        // Room for the picture to grow into at 200 %.
        const page = await open(browser, `?time=${timeOfDay}`, { width: 1000, height: 640 });
        await page.bringToFront();
        // Whether a page may sound before the person's first key or click is the browser's call
        // (Chromium weighs what it knows of the site): either way the line must tell the truth.
        const before = await page.evaluate(() => [NumoraPage.soundState(), document.getElementById("sound-note").textContent]);
        if (before[0] === "running") {
          console.log("# the browser let the page sound before any key");
          check("with the sound on from the start, the page says nothing of it", before[1] === "", JSON.stringify(before));
        } else {
          check("before a key the sound waits, and the page says a key or a click turns it on",
                before[0] === "suspended" && before[1] === "A key or a click turns the sound on.", JSON.stringify(before));
        }
        const [splash, menu] = steps("keys");
        await waitFor(page, splash);
        execFileSync("xdotool", ["key", "space"], { env });
        await page.waitForFunction(() => NumoraPage.soundState() === "running", { timeout: 5000 }).catch(() => {});
        const after = await page.evaluate(() => [NumoraPage.soundState(), document.getElementById("sound-note").textContent]);
        check("the first key turns the sound on and the line goes", after[0] === "running" && after[1] === "",
              JSON.stringify(after));
        await waitFor(page, menu);
        await page.evaluate(() => {
          window.stillTheSamePage = true;
          window.keysSeen = [];
          window.addEventListener("keydown", (e) => keysSeen.push(`${e.code}${e.defaultPrevented ? "" : " (not prevented)"}`));
        });
        const keys = { Tab: "Tab", F1: "F1", F10: "F10", Up: "ArrowUp", Down: "ArrowDown", Left: "ArrowLeft", Right: "ArrowRight", "ctrl+F5": "F5" };
        for (const [xkey, code] of Object.entries(keys)) {
          execFileSync("xdotool", ["key", "--delay", "60", xkey], { env });
          await sleep(300);
          const seen = await page.evaluate(() => (window.stillTheSamePage ? keysSeen.splice(0) : null)).catch(() => null);
          check(`the page takes ${xkey} from the browser (the program gets it, the browser does nothing)`,
                seen !== null && seen.includes(code), JSON.stringify(seen));
        }
        // The shortcuts no screen reacts to are the browser's: zoom, and the address bar.
        const ratio = () => page.evaluate(() => window.devicePixelRatio);
        const zoom = async (xkey) => {
          execFileSync("xdotool", ["key", "--delay", "60", xkey], { env });
          await sleep(600);
          return ratio();
        };
        const zooms = { "ctrl+equal": await zoom("ctrl+equal"), "ctrl+0": await zoom("ctrl+0"), "ctrl+minus": await zoom("ctrl+minus") };
        zooms["ctrl+0 again"] = await zoom("ctrl+0");
        const placed = await page.evaluate(() => NumoraPage.picturePlace().width * window.devicePixelRatio);
        check("Ctrl+Plus, Ctrl+Minus and Ctrl+0 zoom the page, as the browser does, and the picture fits on whole device pixels",
              zooms["ctrl+equal"] > 1 && zooms["ctrl+0"] === 1 && zooms["ctrl+minus"] < 1 && zooms["ctrl+0 again"] === 1 &&
              Math.abs(placed / 720 - Math.round(placed / 720)) < 1e-6, JSON.stringify({ zooms, placed }));
        // At 200 % the picture is as large as the window lets it be, not only the bar's text.
        const size = () => page.evaluate(() => {
          const p = NumoraPage.picturePlace(), room = document.querySelector("main").getBoundingClientRect();
          return { ratio: window.devicePixelRatio, share: Math.max(p.width / room.width, p.height / room.height), device: Math.round(p.width * window.devicePixelRatio), whole: p.whole };
        });
        const unzoomed = await size();
        for (let i = 0; i < 5 && (await ratio()) < 2; ++i) await zoom("ctrl+equal");
        await sleep(400);
        const zoomed = await size();
        check(`at 200 % zoom the picture grows, as large as the window lets it be (${(zoomed.share * 100).toFixed(1)} % of the room, ` +
              `${zoomed.device} device pixels wide against ${unzoomed.device} at 100 %)`,
              zoomed.ratio === 2 && (zoomed.whole ? zoomed.share >= 0.9 : zoomed.share > 0.995) && zoomed.device > unzoomed.device,
              JSON.stringify({ unzoomed, zoomed }));
        await zoom("ctrl+0");
        await page.evaluate(() => keysSeen.splice(0));
        execFileSync("xdotool", ["key", "--delay", "60", "ctrl+l"], { env });
        await sleep(400);
        const addressBar = await page.evaluate(() => ({ focus: document.hasFocus(), seen: keysSeen.splice(0) }));
        check("Ctrl+L goes to the browser's address bar", !addressBar.focus && !addressBar.seen.includes("KeyL"), JSON.stringify(addressBar));
        await page.bringToFront();
        await page.evaluate(() => keysSeen.splice(0));
        // F2 takes the focus to the bar's controls; keys there are theirs; Esc gives them back.
        execFileSync("xdotool", ["key", "--delay", "60", "F2"], { env });
        await sleep(400);
        const first = await page.evaluate(() => document.activeElement.id);
        execFileSync("xdotool", ["key", "--delay", "60", "space"], { env });
        await sleep(300);
        const pressed = await page.evaluate(() => document.getElementById("sound").getAttribute("aria-pressed"));
        execFileSync("xdotool", ["key", "--delay", "60", "Tab"], { env });
        await sleep(300);
        const second = await page.evaluate(() => document.activeElement.id);
        execFileSync("xdotool", ["key", "--delay", "60", "Escape"], { env });
        await sleep(300);
        const back = await page.evaluate(() => ({ focused: document.activeElement === document.body ? "body" : document.activeElement.id, seen: keysSeen.splice(0) }));
        execFileSync("xdotool", ["key", "--delay", "60", "Down"], { env });
        await sleep(300);
        const program = await page.evaluate(() => keysSeen.splice(0));
        check("F2 reaches the Sound button, Space turns the sound off, Tab goes on to the next, Esc gives the keys back to the program",
              first === "sound" && pressed === "false" && second === "key-enter" && back.focused === "body" && back.seen.includes("Tab (not prevented)") &&
              program.includes("ArrowDown"), JSON.stringify({ first, pressed, second, back, program }));
      } finally {
        await browser.close();
        xvfb.kill();
      }
    }
  }
} catch (e) {
  check("the page test runs to its end", false, e.stack);
} finally {
  server.close();
  fs.rmSync(siteCopy, { recursive: true, force: true });
  fs.rmSync(browserHome, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
