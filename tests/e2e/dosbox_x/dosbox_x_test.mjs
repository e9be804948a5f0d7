// NUMORA.EXE in DOSBox-X (npm `emulators`, WebAssembly, headless in node) on each case of
// cases.mjs, each in a node process of its own with a bounded time, against the stand-in PC's
// screens (numora_scenario) and with SNAP.COM of the DOSBox 0.74 test.
//
//   node dosbox_x_test.mjs --exe NUMORA.EXE --scenario NUMORA_SCENARIO --snap SNAP.ASM [--only NAME]
//   (77: no emulators package, no nasm or no NUMORA.EXE)
import { execFileSync, spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { parseArgs } from "node:util";

import { CASES, PENDING } from "./cases.mjs";
import { distFolder } from "./dosbox_x.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
// A whole run takes about 12 s here, a refusal about 3 s: a hang fails after a few times that.
const LIMIT_SECONDS = { whole: 150, refusal: 45 };

const { values: options } = parseArgs({
  options: { exe: { type: "string" }, scenario: { type: "string" }, snap: { type: "string" }, only: { type: "string" } },
});

function skip(reason) {
  console.log("skipped: " + reason);
  process.exit(77);
}

if (!fs.existsSync(path.join(distFolder, "wdosbox-x.wasm")))
  skip("no npm package emulators in tests/e2e/dosbox_x (make e2e-dosbox-x installs it)");
if (!fs.existsSync(options.exe)) skip(`no ${options.exe}: make dos builds it`);
try {
  execFileSync("nasm", ["-v"], { stdio: "ignore" });
} catch {
  skip("no nasm (Debian package nasm)");
}

const work = fs.mkdtempSync(path.join(os.tmpdir(), "numora-dosbox-x."));
const assembled = {};
for (const [name, source] of [["snap", options.snap], ["dump", path.join(here, "dump.asm")], ["hold", path.join(here, "hold.asm")]]) {
  assembled[name] = path.join(work, name.toUpperCase() + ".COM");
  execFileSync("nasm", ["-f", "bin", "-o", assembled[name], source]);
}

// Its output, its status, and whether it ran out of time.
function runCase(testCase) {
  const limit = LIMIT_SECONDS[testCase.kind];
  const job = JSON.stringify({ case: testCase.name, exe: options.exe, scenario: options.scenario, ...assembled });
  return new Promise((resolve) => {
    const child = spawn(process.execPath, [path.join(here, "run_case.mjs"), job],
                        { env: { ...process.env, TZ: "UTC" }, stdio: ["ignore", "pipe", "pipe"] });
    let output = "";
    child.stdout.on("data", (d) => (output += d));
    child.stderr.on("data", (d) => (output += d));
    const timer = setTimeout(() => child.kill("SIGKILL"), limit * 1000);
    child.on("close", (status, signal) => {
      clearTimeout(timer);
      resolve({ output, passed: status === 0 && /^ok - /m.test(output), timedOut: signal === "SIGKILL", limit });
    });
  });
}

let failed = 0;
const began = Date.now();
const timings = [];
for (const testCase of CASES) {
  if (options.only && options.only !== testCase.name) continue;
  const pending = PENDING.has(testCase.name);
  const started = Date.now();
  const result = await runCase(testCase);
  const seconds = (Date.now() - started) / 1000;
  timings.push(`${testCase.name} ${seconds.toFixed(1)} s`);
  const label = `${testCase.name} (${testCase.kind}${pending ? ", pending" : ""})`;
  const lines = result.output.trimEnd().split("\n").filter(Boolean);
  if (result.timedOut) lines.push(`not ok - ends within ${result.limit} s`);
  if (result.passed) {
    console.log(`ok - ${label} in ${seconds.toFixed(1)} s`);
    for (const line of lines.filter((l) => l.startsWith("# entered"))) console.log("#   " + line.slice(2));
    if (pending) console.log(`# ${testCase.name} passes: take it out of PENDING in tests/e2e/dosbox_x/cases.mjs`);
  } else if (pending) {
    // What fails, and the line the program ended with, if any; not the screens.
    const brief = lines.filter((l, i) => l.startsWith("not ok - ") || (l.startsWith("# it ended") && i > 0));
    console.log(`pending - ${label} in ${seconds.toFixed(1)} s`);
    for (const line of brief.length ? brief : ["no check ran"]) console.log("#   " + line);
  } else {
    failed++;
    console.log(`not ok - ${label} in ${seconds.toFixed(1)} s`);
  }
  if (!result.passed && !pending) for (const line of lines) console.log("#   " + line);
}
console.log(`# times: ${timings.join(", ")}; ${((Date.now() - began) / 1000).toFixed(1)} s in all`);
if (failed === 0) fs.rmSync(work, { recursive: true, force: true });
else console.log("# the helpers assembled in " + work);
process.exit(failed ? 1 : 0);
