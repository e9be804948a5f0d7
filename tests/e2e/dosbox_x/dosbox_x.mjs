// DOSBox-X of the npm package `emulators`, headless in this node process: one emulator a process.
// The package is written for a browser page; node gets the few window calls it makes.
import { createRequire } from "node:module";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
export const distFolder = path.join(here, "node_modules", "emulators", "dist");

// The emulator's clock of day is the host's: set to a fixed start, far from midnight, so that the
// picks and the tick count never cross a day.
function fixTimeOfDay(startIso) {
  const RealDate = Date;
  const offset = RealDate.parse(startIso) - RealDate.now();
  class FixedDate extends RealDate {
    constructor(...args) {
      if (args.length === 0) super(RealDate.now() + offset);
      else super(...args);
    }
    static now() {
      return RealDate.now() + offset;
    }
  }
  globalThis.Date = FixedDate;
}

function browserShims() {
  const listeners = new Map();
  globalThis.window = globalThis;
  globalThis.addEventListener = (type, listener) => {
    if (!listeners.has(type)) listeners.set(type, []);
    listeners.get(type).push(listener);
  };
  globalThis.removeEventListener = (type, listener) => {
    listeners.set(type, (listeners.get(type) || []).filter((l) => l !== listener));
  };
  globalThis.postMessage = (data) => {
    setTimeout(() => (listeners.get("message") || []).forEach((l) => l({ data })), 0);
  };
}

// files: [{path, contents: Uint8Array}]; they land in the emulator's working folder.
export async function startDosboxX(dosboxConf, files, timeOfDay) {
  fixTimeOfDay(timeOfDay);
  browserShims();
  const require = createRequire(import.meta.url);
  require(path.join(distFolder, "emulators.js"));
  const emulators = globalThis.emulators;
  emulators.pathPrefix = distFolder + "/";
  return emulators.dosboxXNode([{ dosboxConf, jsdosConf: { version: "8.4.2" } }, ...files]);
}

// Key numbers the package takes (those of GLFW), by the names the whole-run scenario uses.
const KEY_CODES = {
  Space: 32, Esc: 256, Enter: 257, Tab: 258, Backspace: 259, Insert: 260, Delete: 261, Right: 262,
  Left: 263, Down: 264, Up: 265, PageUp: 266, PageDown: 267, Home: 268, End: 269,
  Shift: 340, Ctrl: 341, Alt: 342,
};
for (let n = 1; n <= 12; ++n) KEY_CODES["F" + n] = 289 + n;
for (let c = 65; c <= 90; ++c) KEY_CODES[String.fromCharCode(c)] = c;
for (let d = 0; d <= 9; ++d) KEY_CODES[String(d)] = 48 + d;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// "Ctrl+F5": the modifiers down, the key pressed and released, the modifiers up.
export async function pressKey(ci, name) {
  const codes = name.split("+").map((part) => {
    const code = KEY_CODES[part.length === 1 ? part.toUpperCase() : part];
    if (code === undefined) throw new Error("no key named " + part);
    return code;
  });
  for (const code of codes) {
    ci.sendKeyEvent(code, true);
    await sleep(40);
  }
  for (const code of codes.reverse()) {
    ci.sendKeyEvent(code, false);
    await sleep(40);
  }
}

// The names of the files in the working folder, with their sizes.
export async function listFiles(ci) {
  const tree = await ci.fsTree();
  return new Map((tree.nodes || []).filter((n) => n.nodes === null).map((n) => [n.name, n.size]));
}

export { sleep };
