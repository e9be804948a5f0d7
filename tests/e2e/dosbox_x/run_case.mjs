// One case of the DOSBox-X test in a DOSBox-X of its own (node run_case.mjs JSON): prints a line
// "ok - WHAT" or "not ok - WHAT" (with "# " lines of detail) for each check. The parent
// (dosbox_x_test.mjs) bounds its time.
import { execFileSync } from "node:child_process";
import fs from "node:fs";

import { CASES } from "./cases.mjs";
import { listFiles, pressKey, sleep, startDosboxX } from "./dosbox_x.mjs";

// DOSBox-X's DOS works the time of day out from the tick count at 1193182 Hz / 65536, the
// stand-in's at 1193180 Hz as DOSBox 0.74's does: the two agree on every tick of a day's first
// 70 s, where the picks' seed then comes from the same time. No run reaches the next midnight.
const TIME_OF_DAY = "2026-12-25T00:00:10Z";
const CYCLES = 30000;
const STEP_MS = 30_000;  // how long a step's screen may take to show
const SETTLE_MS = 300;   // from a screen's last cell to the program's waiting for input
const END_MS = 20_000;   // from the last input, or the start of a refusal, to DOS's next command
const SNAP_BYTES = 4000 + 192 + 36;  // cells, DAC, SNAP.COM's counts and vectors (tests/dos/snap.asm)

const args = JSON.parse(process.argv[2]);
const testCase = CASES.find((c) => c.name === args.case);
let failures = 0;

function check(what, ok, detail = "") {
  console.log((ok ? "ok - " : "not ok - ") + what);
  if (!ok) {
    failures++;
    for (const line of String(detail).split("\n")) console.log("# " + line);
  }
  return ok;
}

function confText() {
  const sections = {
    dosbox: { machine: "vgaonly", memsize: 16, "synchronize time": false },
    cpu: { core: "normal", cputype: "pentium", cycles: "fixed " + CYCLES, ...testCase.cpu },
    mixer: { nosound: true },
    dos: { xms: true, ems: true, umb: false, ...testCase.dos },
  };
  let text = "";
  for (const [name, settings] of Object.entries(sections)) {
    text += `[${name}]\n`;
    for (const [key, value] of Object.entries(settings)) text += `${key}=${value}\n`;
  }
  return text + "[autoexec]\n@echo off\nmount c .\nc:\nRUN.BAT\n";
}

// The program between its helpers: STATUS.TXT holds its exit status (0, 1, or 2 for more), and
// AFTER.TXT shows that DOS ran the commands after it.
function batchFile() {
  const lines = ["@echo off"];
  if (testCase.kind === "whole") lines.push("SNAP.COM", "DUMP.COM BEFORE.BIN");
  if (testCase.freeKb) lines.push("HOLD.COM " + testCase.freeKb);
  lines.push("NUMORA.EXE", "if errorlevel 2 goto two", "if errorlevel 1 goto one", "echo 0 > STATUS.TXT",
             "goto after", ":one", "echo 1 > STATUS.TXT", "goto after", ":two", "echo 2 > STATUS.TXT", ":after",
             "DUMP.COM AFTER.BIN", "echo done > AFTER.TXT");
  return new TextEncoder().encode(lines.join("\r\n") + "\r\n");
}

const file = (name, from) => ({ path: name, contents: new Uint8Array(fs.readFileSync(from)) });

function rowsOf(cells) {
  const rows = [];
  for (let r = 0; r < 25; ++r) {
    let row = "";
    for (let c = 0; c < 80; ++c) {
      const code = cells[(r * 80 + c) * 2];
      row += code >= 32 && code < 127 ? String.fromCharCode(code) : code === 0 ? " " : ".";
    }
    rows.push(row.trimEnd());
  }
  return rows;
}

function cellDifference(got, want) {
  const lines = [];
  for (let i = 0; i < 4000 && lines.length < 8; i += 2)
    if (got[i] !== want[i] || got[i + 1] !== want[i + 1])
      lines.push(`cell (${(i / 2) % 80 + 1}, ${Math.floor(i / 160) + 1}): ${got[i]}/${got[i + 1].toString(16)} ` +
                 `where ${want[i]}/${want[i + 1].toString(16)} was expected`);
  return [...lines, "DOSBox-X's screen:", ...rowsOf(got)].join("\n");
}

const sameBytes = (a, b) => a.length === b.length && a.every((v, i) => v === b[i]);

async function readFile(ci, name) {
  return (await listFiles(ci)).has(name) ? ci.fsReadFile(name) : null;
}

// NUMORA.EXE's exit status as the batch file wrote it, or "none".
async function statusOf(ci) {
  const status = await readFile(ci, "STATUS.TXT");
  return status ? new TextDecoder().decode(status).trim() : "none";
}

async function waitForFile(ci, name, ms) {
  const deadline = Date.now() + ms;
  while (Date.now() < deadline) {
    if ((await listFiles(ci)).has(name)) return true;
    await sleep(100);
  }
  return false;
}

// SNAP.COM's answer to F9: the cells, and the tick count at which DOS first gave the time of day.
class Snapshots {
  constructor(ci) {
    this.ci = ci;
    this.seen = new Set();
  }

  async fresh() {
    const files = await listFiles(this.ci);
    const names = [...files].filter(([n, size]) => /^SNAP\d{4}\.BIN$/.test(n) && size === SNAP_BYTES && !this.seen.has(n))
      .map(([n]) => n).sort();
    names.forEach((n) => this.seen.add(n));
    return names;
  }

  async take(timeoutMs = 3000) {
    await this.fresh();
    await pressKey(this.ci, "F9");
    const deadline = Date.now() + timeoutMs;
    while (Date.now() < deadline) {
      const names = await this.fresh();
      if (names.length) {
        const data = await this.ci.fsReadFile(names[names.length - 1]);
        const view = new DataView(data.buffer, data.byteOffset, data.byteLength);
        return { cells: data.subarray(0, 4000), timeCx: view.getUint16(4192 + 4, true),
                 timeDx: view.getUint16(4192 + 6, true), timeTicks: view.getUint32(4192 + 8, true),
                 v86: (view.getUint16(4192 + 33, true) & 1) === 1 };
      }
      await sleep(50);
    }
    return null;
  }

  // Until the cells show or the program has ended (AFTER.TXT written).
  async untilCells(want) {
    const deadline = Date.now() + STEP_MS;
    let last = null;
    while (Date.now() < deadline && !(await listFiles(this.ci)).has("AFTER.TXT")) {
      const shot = await this.take();
      if (shot) {
        last = shot;
        if (sameBytes(shot.cells, want)) return { ok: true, shot };
      }
      await sleep(50);
    }
    return { ok: false, shot: last };
  }
}

const scenario = (...words) => execFileSync(args.scenario, words, { encoding: "utf8" }).trimEnd().split("\n");

function vectorDifference(before, after) {
  const changed = [];
  for (let n = 0; n < 256; ++n) {
    const a = before.subarray(n * 4, n * 4 + 4), b = after.subarray(n * 4, n * 4 + 4);
    if (!sameBytes(a, b)) changed.push(`interrupt ${n.toString(16).padStart(2, "0")}h: ${Buffer.from(a).toString("hex")} ` +
                                       `before, ${Buffer.from(b).toString("hex")} after`);
  }
  return changed;
}

// A whole run that ended before its last screen: what the program left on the screen.
async function endedEarly(ci) {
  const after = await readFile(ci, "AFTER.BIN");
  if (!after) return;
  const rows = rowsOf(after.subarray(1024)).filter((row) => /numora/i.test(row));
  check("NUMORA.EXE runs to its last screen", false, `it ended with status ${await statusOf(ci)}: ${rows.join(" / ")}`);
}

async function wholeRun(ci) {
  const snapshots = new Snapshots(ci);
  let first = null;
  const deadline = Date.now() + STEP_MS;
  while (!first && Date.now() < deadline && !(await listFiles(ci)).has("AFTER.TXT")) {
    const shot = await snapshots.take();
    if (shot && shot.timeTicks !== 0) first = shot;
  }
  if (!check("SNAP answers and DOS's time of day was read", first !== null)) return endedEarly(ci);
  // The BIOS called in V86 mode: the program entered protected mode through VCPI (no DPMI host
  // here); in real mode, through its own switch.
  console.log(`# entered protected mode through ${first.v86 ? "VCPI" : "its own switch"}`);
  const steps = scenario("steps", "keys").map((line) => line.split("|"));
  const cells = scenario("cells", "keys", "vga", String(first.timeTicks));
  const [, cx, dx] = cells[0].split("|").map(Number);
  const hex = (n) => n.toString(16).padStart(4, "0");
  check(`DOS's time of day at tick ${first.timeTicks} is the stand-in's (CX ${hex(first.timeCx)} DX ${hex(first.timeDx)})`,
        first.timeCx === cx && first.timeDx === dx, `the stand-in: CX ${hex(cx)} DX ${hex(dx)}`);
  const expected = cells.slice(1).map((line) => Buffer.from(line.split("|")[2], "hex"));
  for (let i = 0; i < steps.length; ++i) {
    const [name, , screen, , , , , inputs] = steps[i];
    if (screen === "farewell") {
      const ended = await waitForFile(ci, "AFTER.TXT", END_MS);
      check("DOS runs the commands after the end", ended);
      const after = await readFile(ci, "AFTER.BIN"), before = await readFile(ci, "BEFORE.BIN");
      if (!after || !before) return check("the vectors and the screen are written", false);
      check("farewell cell for cell", sameBytes(after.subarray(1024), expected[i]),
            cellDifference(after.subarray(1024), expected[i]));
      const changed = vectorDifference(before.subarray(0, 1024), after.subarray(0, 1024));
      check("every interrupt vector after the end as before the start", changed.length === 0, changed.join("\n"));
      const status = await statusOf(ci);
      check("NUMORA.EXE exits with status 0", status === "0", "status " + status);
      return;
    }
    const { ok, shot } = await snapshots.untilCells(expected[i]);
    if (!check(`${name} (${screen} screen) cell for cell`, ok, shot ? cellDifference(shot.cells, expected[i]) : "no snapshot"))
      return endedEarly(ci);
    await sleep(SETTLE_MS);
    for (const word of inputs.split(" ").filter(Boolean)) {
      await pressKey(ci, word);
      await sleep(50);
    }
  }
}

async function refusal(ci) {
  const ended = await waitForFile(ci, "AFTER.TXT", END_MS);
  check("DOS runs the commands after NUMORA.EXE", ended);
  if (!ended) return;
  const after = await readFile(ci, "AFTER.BIN");
  const rows = after ? rowsOf(after.subarray(1024)) : [];
  const own = rows.filter((row) => /numora/i.test(row));
  check(`one line of NUMORA.EXE's, matching ${testCase.line}`, own.length === 1 && testCase.line.test(own[0]),
        rows.join("\n"));
  const status = await statusOf(ci);
  check("NUMORA.EXE exits with status 1", status === "1", "status " + status);
}

const files = [file("NUMORA.EXE", args.exe), file("DUMP.COM", args.dump), { path: "RUN.BAT", contents: batchFile() }];
if (testCase.kind === "whole") files.push(file("SNAP.COM", args.snap));
if (testCase.freeKb) files.push(file("HOLD.COM", args.hold));
const ci = await startDosboxX(confText(), files, TIME_OF_DAY);
try {
  if (testCase.kind === "whole") await wholeRun(ci);
  else await refusal(ci);
} finally {
  await Promise.race([ci.exit(), sleep(5000)]);
}
process.exit(failures ? 1 : 0);
