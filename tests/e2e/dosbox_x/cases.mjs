// What the DOSBox-X test runs: a DOSBox-X configuration each, and what NUMORA.EXE must do there.
//   whole:   the whole run by keys, every screen cell for cell against the stand-in, the
//            interrupt vectors after the end as before the start, exit status 0;
//   refusal: one line on the screen that matches `line`, exit status 1, and DOS runs the next
//            command.

// Cases NUMORA.EXE cannot pass yet: they run, and their failures are reported but do not fail
// the test.
export const PENDING = new Set([]);

const EMM386 = { xms: true, ems: "emm386", "emm386 startup active": true };

export const CASES = [
  { name: "plain", kind: "whole", dos: { xms: true, ems: true } },
  { name: "emm386", kind: "whole", dos: { ...EMM386, vcpi: true } },
  { name: "386-without-fpu", kind: "whole", cpu: { cputype: "386", fpu: false } },
  { name: "486old-without-fpu", kind: "whole", cpu: { cputype: "486old", fpu: false } },
  // Below a 386: the line says a 386 is needed.
  { name: "286", kind: "refusal", cpu: { cputype: "286" }, dos: { xms: false, ems: false }, line: /386/ },
  { name: "8086", kind: "refusal", cpu: { cputype: "8086" }, dos: { xms: false, ems: false }, line: /386/ },
  // DOSBox-X's EMM386 without VCPI leaves the processor in real mode (the machine status word's PE
  // bit clear), where the program switches by itself: a whole run, not the refusal a V86 monitor
  // with neither VCPI nor DPMI gets (which no emulator here offers).
  { name: "emm386-without-vcpi", kind: "whole", dos: { ...EMM386, vcpi: false } },
  // Enough for DOS to load the program, too little for a whole run: the line says how much it
  // needs and how much it found.
  { name: "too-little-memory", kind: "refusal", freeKb: 120, line: /\d+ ?KB.*\d+ ?KB/ },
];
