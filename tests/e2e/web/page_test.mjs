// The web page (build-web/site/) in Debian's Chromium, driven over the DevTools protocol: the
// whole run by keys and by mouse, the canvas against the headless PC's VGA picture at every
// quiet screen, the sound turned on by the first key, the CPU while the main menu waits, the
// tune's opening on the audio clock, the keys the page keeps from the browser, and what the
// page costs to load.
//
//   node page_test.mjs --site DIR --scenario NUMORA_SCENARIO --checker NUMORA_WINDOW_CHECK --work DIR
//                      [--screenshot FILE]
// Exits 77 (skipped) when Chromium or puppeteer-core is missing, 1 when a check fails.
import { execFileSync, spawn, spawnSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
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

// The site on a server of the test's own, which counts what it sends.
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".css": "text/css" };
let bytesSent = 0;
const server = http.createServer((request, response) => {
  const name = new URL(request.url, "http://page").pathname.replace(/^\/$/, "/index.html");
  const file = path.join(options.site, path.normalize(name));
  if (!file.startsWith(path.resolve(options.site) + path.sep) || !fs.existsSync(file)) {
    response.writeHead(404);
    return response.end();
  }
  const body = fs.readFileSync(file);
  bytesSent += body.length;
  response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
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

async function launch(extra = [], env = undefined, headless = true) {
  return puppeteer.launch({
    executablePath: chromium,
    headless,
    env,
    args: ["--no-sandbox", "--disable-gpu", "--no-first-run", "--window-size=900,560", ...extra],
  });
}

async function open(browser, query = `?time=${timeOfDay}`) {
  const page = await browser.newPage();
  await page.setViewport({ width: 760, height: 460 });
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
  const box = await page.evaluate(() => {
    const r = document.getElementById("vga").getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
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
// PC has no mouse to show.
async function run(page, variant) {
  const allowCells = variant === "mouse" ? 1 : 0;
  for (const step of steps(variant)) {
    const label = `${variant}: ${step.name}`;
    if (!check(`${label}: the ${step.screen} screen shows`, await waitFor(page, step), await screenText(page))) return;
    if (pictured(step)) {
      const file = path.join(options.work, `${variant}-${step.name}.png`.replace(/ /g, "-"));
      const shot = await canvasShows(page, step.screen, file, allowCells);
      if (!check(`${label}: the canvas is the headless PC's picture`, shot.ok, shot.detail)) return;
    }
    for (const input of step.inputs ? step.inputs.split(" ") : []) {
      const click = input.match(/^click:(\d+),(\d+)$/);
      if (click) {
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
  const end = await page.waitForFunction(() => NumoraPage.ended, { timeout: 10000 }).then(
    () => page.evaluate(() => ({ ...NumoraPage.ended, shown: !document.getElementById("end").hidden })),
    () => null,
  );
  check(`${variant}: the run ends with status 0 and the page offers to run again`, end && end.status === 0 && end.shown,
        JSON.stringify(end));
  check(`${variant}: no script errors`, page.errors.length === 0, page.errors.join("\n"));
}

async function toMainMenu(page) {
  const [splash, menu] = steps("keys");
  await waitFor(page, splash);
  await press(page, "Space");
  return waitFor(page, menu);
}

try {
  // Loading: what it sends, and the first frame.
  {
    const browser = await launch();
    const firsts = [];
    for (let i = 0; i < 3; ++i) {
      bytesSent = 0;
      const context = await browser.createBrowserContext();  // a cold cache each time
      const page = await open(context);
      firsts.push(await page.evaluate(() => NumoraPage.firstFrameMs));
      if (i === 0) {
        const files = fs.readdirSync(options.site).map((f) => `${f} ${fs.statSync(path.join(options.site, f)).size}`);
        console.log(`# site: ${bytesSent} bytes sent for a load, ${(bytesSent / 1024).toFixed(1)} KB (${files.join(", ")})`);
        check("the site is under 400 KB", bytesSent < 400 * 1024);
      }
      await context.close();
    }
    // Whole device pixels a dot, on whole device pixels, at any ratio of device pixels to the page's.
    const page = await open(browser);
    for (const [width, height, ratio] of [[760, 460, 1], [1100, 700, 1.5], [1500, 900, 2], [500, 300, 1.25]]) {
      await page.setViewport({ width, height, deviceScaleFactor: ratio });
      await sleep(100);
      const box = await page.evaluate(() => {
        const r = document.getElementById("vga").getBoundingClientRect();
        return { left: r.left, top: r.top, width: r.width, height: r.height };
      });
      // Layout keeps lengths in 64ths of the page's pixel and paints them snapped to the device's.
      const near = (v) => Math.abs(v * ratio - Math.round(v * ratio)) <= ratio / 64 + 1e-9;
      const scale = Math.round((box.width * ratio) / 720);
      check(`at ${width}x${height}, ${ratio} device pixels a pixel, the picture is ${scale} times the VGA's, on whole device pixels`,
            scale >= 1 && near(box.width) && Math.abs(box.width * ratio - 720 * scale) < 1 && near(box.height) &&
            Math.abs(box.height * ratio - 400 * scale) < 1 && near(box.left) && near(box.top) && (scale === 1 || (scale + 1) * 720 > width * ratio || (scale + 1) * 400 > height * ratio),
            JSON.stringify(box));
    }
    await page.close();
    firsts.sort((a, b) => a - b);
    console.log(`# navigation to first frame, three cold loads: ${firsts.map((t) => t.toFixed(1)).join(", ")} ms; median ${firsts[1].toFixed(1)} ms`);
    // A figure to report (the goal is under 300 ms here), not a check: times belong to benches.
    console.log(`# goal for the first frame: under 300 ms; ${firsts[1] < 300 ? "within it" : "NOT within it"}`);
    await browser.close();
  }

  // The whole run by keys, the sound waiting for the first key; by mouse; a bad address.
  {
    const browser = await launch();
    let page;
    page = await open(browser, `?time=${timeOfDay}&nomouse`);
    await run(page, "keys");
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
    const cursor = await page.evaluate(() => document.getElementById("vga").style.cursor);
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

    page = await browser.newPage();
    await page.goto(site + "?time=25:00:00");
    const bad = await page
      .waitForFunction(() => window.NumoraPage && NumoraPage.ended, { timeout: 10000 })
      .then(() => page.evaluate(() => (document.getElementById("vga").hidden ? "" : "the canvas shows; ") +
                                       document.getElementById("end-text").textContent), () => "");
    check("a bad ?time says what is wrong on the page, in place of the screen", bad.startsWith("\"time\" must be a time of day"), bad);
    await page.goto(site + "?" + "mono&".repeat(500));
    const long = await page
      .waitForFunction(() => window.NumoraPage && NumoraPage.ended, { timeout: 10000 })
      .then(() => page.evaluate(() => document.getElementById("end-text").textContent), () => "");
    check("an address too long to be options is refused, not cut", long.startsWith("The address is too long"), long);
    await page.close();

    page = await browser.newPage();
    await page.evaluateOnNewDocument(() => delete window.WebAssembly);
    await page.goto(site);
    const missing = await page.evaluate(() => document.getElementById("end").hidden ? "" : document.getElementById("end-text").textContent);
    check("without WebAssembly the page says so", missing.startsWith("This browser cannot run WebAssembly"), missing);
    await page.close();
    await browser.close();
  }

  // The main menu waiting: the browser's own accounting of the page's tasks over 5 s.
  {
    const browser = await launch();
    const page = await open(browser);
    if (check("the main menu shows for the idle measurement", await toMainMenu(page))) {
      await sleep(1500);
      const cdp = await page.target().createCDPSession();
      await cdp.send("Performance.enable");
      const taskSeconds = async () =>
        (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
      const wakes0 = await page.evaluate(() => NumoraPage.wakes);
      const t0 = await taskSeconds();
      await sleep(5000);
      const t1 = await taskSeconds();
      const wakes = (await page.evaluate(() => NumoraPage.wakes)) - wakes0;
      const share = ((t1 - t0) / 5) * 100;
      console.log(`# main menu, 5 s: ${((t1 - t0) * 1000).toFixed(1)} ms of tasks, ${share.toFixed(3)} % of a core; ${wakes} wakes of the program`);
      check("the waiting main menu takes under 1 % of a core", share < 1);
    }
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
        const page = await open(browser);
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
}
process.exit(failed ? 1 : 0);
