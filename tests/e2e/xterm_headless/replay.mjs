// Replays a recording (numora_pty_driver record) in a headless xterm.js and dumps the cells at
// each checkpoint, one JSON line each, in the same terms as the driver's dumps.
import { readFileSync } from 'node:fs';
import xterm from '@xterm/headless';

const { Terminal } = xterm;
const directory = process.argv[2];
const data = readFileSync(`${directory}/output.bin`);
const checkpoints = readFileSync(`${directory}/checkpoints.txt`, 'utf8')
  .split('\n')
  .filter((line) => line.length > 0)
  .map((line) => {
    const space = line.indexOf(' ');
    return { offset: Number(line.slice(0, space)), name: line.slice(space + 1) };
  });

// getFgColorMode() and getBgColorMode() give these in the top byte.
const P16 = 0x1000000;
const P256 = 0x2000000;
const RGB = 0x3000000;

function colour(mode, value) {
  if (mode === P16) return `a${value}`;
  if (mode === P256) return value < 16 ? `a${value}` : `p${value}`;
  if (mode === RGB) return `#${value.toString(16).padStart(6, '0')}`;
  return 'd';
}

function dump(term, name) {
  const buffer = term.buffer.active;
  const cell = buffer.getNullCell();
  const rows = [];
  for (let y = 0; y < term.rows; y++) {
    const line = buffer.getLine(buffer.viewportY + y);
    const row = [];
    for (let x = 0; x < term.cols; x++) {
      line.getCell(x, cell);
      let fg = colour(cell.getFgColorMode(), cell.getFgColor());
      let bg = colour(cell.getBgColorMode(), cell.getBgColor());
      if (cell.isInverse()) [fg, bg] = [bg, fg];
      const flags = (cell.isBold() ? 'b' : '') + (cell.isUnderline() ? 'u' : '') + (cell.isBlink() ? 'k' : '');
      row.push([cell.getChars() || ' ', fg, bg, flags]);
    }
    rows.push(row);
  }
  return { checkpoint: name, cursor: [buffer.cursorY, buffer.cursorX, null], rows };
}

const term = new Terminal({ cols: 80, rows: 25, allowProposedApi: true });
const write = (bytes) => new Promise((resolve) => term.write(bytes, resolve));
let fed = 0;
for (const { offset, name } of checkpoints) {
  await write(data.subarray(fed, offset));
  fed = offset;
  process.stdout.write(`${JSON.stringify(dump(term, name))}\n`);
}
