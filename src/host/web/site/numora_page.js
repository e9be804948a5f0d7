// The page around the PC: its clock, its input events, the canvas, the sound and the end. The
// program (numora.js, the same file) calls these through the web host's browser page.
"use strict";

var NumoraPage = (function () {
  const kinds = { keyDown: 0, keyUp: 1, pointer: 2, focusLost: 3 };
  // Keys the browser keeps for the person; the PC has no use for them in this program.
  const browserKeys = new Set(["F11", "F12", "MetaLeft", "MetaRight", "OSLeft", "OSRight"]);
  const startedAt = performance.now();
  let hiddenSince = document.hidden ? startedAt : null;
  let hiddenTotal = 0;

  const page = {
    events: [],
    wake: null,
    timer: null,
    screenText: "",
    firstFrameMs: null,
    ended: null,
    toneLog: [],  // every change the speaker was given, and where it went on the audio clock
    wakes: 0,  // how often the program was given control back
  };

  const $ = (id) => document.getElementById(id);
  const canvas = $("vga");
  const context = canvas.getContext("2d", { alpha: false });

  // The clock stands still while the page is hidden: the program, its delays and the tune wait
  // for the person to come back, rather than running on in timers the browser throttles.
  page.clockUs = function () {
    const now = performance.now();
    const hidden = hiddenSince === null ? 0 : now - hiddenSince;
    return Math.floor((now - startedAt - hiddenTotal - hidden) * 1000);
  };

  page.sleep = function (milliseconds) {
    return new Promise((resolve) => {
      if (page.events.length > 0) return resolve();
      page.wake = () => {
        page.wakes++;
        page.wake = null;
        if (page.timer !== null) clearTimeout(page.timer);
        page.timer = null;
        resolve();
      };
      if (!document.hidden) page.timer = setTimeout(page.wake, Math.ceil(milliseconds));
    });
  };

  function push(event) {
    const last = page.events[page.events.length - 1];
    // The pointer's moves between two reads count only where they end; a press or a release is
    // never folded into another event, so that it is seen where it was made.
    if (event.move && last && last.move) page.events[page.events.length - 1] = event;
    else page.events.push(event);
    if (page.wake) page.wake();
  }

  page.takeEvent = function () {
    return page.events.shift() || null;
  };

  // The picture -----------------------------------------------------------------------------

  // The largest whole factor of device pixels that fits, so that every dot is a square of them,
  // placed on whole device pixels.
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const bar = $("bar").offsetHeight;
    const roomWidth = Math.floor(window.innerWidth * ratio), roomHeight = Math.floor((window.innerHeight - bar) * ratio);
    const scale = Math.max(1, Math.floor(Math.min(roomWidth / canvas.width, roomHeight / canvas.height)));
    const width = canvas.width * scale, height = canvas.height * scale;
    canvas.style.width = width / ratio + "px";
    canvas.style.height = height / ratio + "px";
    canvas.style.left = Math.max(0, Math.floor((roomWidth - width) / 2)) / ratio + "px";
    canvas.style.top = Math.max(0, Math.floor((roomHeight - height) / 2)) / ratio + "px";
  }

  page.showPicture = function (rgba, width, height, text) {
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
      fit();
    }
    const pixels = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length);
    context.putImageData(new ImageData(pixels, width, height), 0, 0);
    page.screenText = text;
    if (page.firstFrameMs === null) page.firstFrameMs = performance.now();
  };

  page.showDesktopPointer = function (shown) {
    canvas.style.cursor = shown ? "default" : "none";
  };

  // Keys and the pointer ----------------------------------------------------------------------

  // The lock states the browser gave with its last key, for the keys the page sends itself.
  let locks = 0;

  function keyEvent(kind, e, repeat) {
    locks =
      (e.getModifierState("CapsLock") ? 2 : 0) |
      (e.getModifierState("NumLock") ? 4 : 0) |
      (e.getModifierState("ScrollLock") ? 8 : 0);
    return { kind: kind, code: e.code, flags: (repeat ? 1 : 0) | locks, x: 0, y: 0, buttons: 0 };
  }

  function onKey(e) {
    if (page.ended || !e.code || browserKeys.has(e.code) || e.metaKey) return;
    e.preventDefault();
    startSound();
    push(keyEvent(e.type === "keydown" ? kinds.keyDown : kinds.keyUp, e, e.type === "keydown" && e.repeat));
  }

  function onPointer(e) {
    if (page.ended) return;
    const box = canvas.getBoundingClientRect();
    const x = Math.floor(((e.clientX - box.left) * canvas.width) / box.width);
    const y = Math.floor(((e.clientY - box.top) * canvas.height) / box.height);
    if (e.type === "pointerdown") {
      e.preventDefault();
      canvas.setPointerCapture(e.pointerId);
      startSound();
    }
    const move = e.type === "pointermove";
    push({ kind: kinds.pointer, code: "", flags: 0, x: x, y: y, buttons: e.buttons & 7, move: move });
  }

  // A key pressed from the page, for a browser that keeps it for itself or a screen without a
  // keyboard: as the keyboard would send it.
  function pressFromPage(code, withCtrl) {
    if (page.ended) return;
    startSound();
    const key = (kind, c) => ({ kind: kind, code: c, flags: locks, x: 0, y: 0, buttons: 0 });
    if (withCtrl) push(key(kinds.keyDown, "ControlLeft"));
    push(key(kinds.keyDown, code));
    push(key(kinds.keyUp, code));
    if (withCtrl) push(key(kinds.keyUp, "ControlLeft"));
  }

  // The sound ---------------------------------------------------------------------------------

  // As the native synth: a square wave at a moderate level, a 2 ms start, rounded a little by a
  // one-pole low-pass (about 4.9 kHz); a stopping tone plays to the end of its half period.
  const kLevel = 0.22, kRampSeconds = 0.002, kSmoothingHz = 4865;
  // How far ahead of the PC's clock tones are put on the audio clock: the PC stamps a change
  // with the time it meant, up to 50 ms before it reports it.
  const kLeadSeconds = 0.1;
  const sound = { wanted: false, context: null, output: null, offset: null, voice: null, muted: false };

  page.setSound = function (wanted) {
    sound.wanted = wanted;
    $("mute").hidden = !wanted;
    if (!wanted) return note("The sound is off (?mute).");
    const AudioContextClass = window.AudioContext || window.webkitAudioContext;
    if (!AudioContextClass) return note("This browser gives the page no sound.");
    // Made at once: where the browser lets a page sound before a gesture, the tune starts with
    // the page; elsewhere it waits, suspended, for the first key or click.
    const ctx = new AudioContextClass();
    const k = 1 - Math.exp((-2 * Math.PI * kSmoothingHz) / ctx.sampleRate);
    const smoothing = ctx.createIIRFilter([k], [1, -(1 - k)]);
    sound.output = ctx.createGain();
    sound.output.gain.value = sound.muted ? 0 : 1;
    smoothing.connect(sound.output).connect(ctx.destination);
    sound.input = smoothing;
    sound.context = ctx;
    const tell = () => note(ctx.state === "running" || document.hidden ? "" : "A key or a click turns the sound on.");
    ctx.onstatechange = tell;
    tell();
  };

  function note(text) {
    $("sound-note").textContent = text;
  }

  function startSound() {
    const ctx = sound.context;
    if (ctx && ctx.state === "suspended" && !document.hidden) ctx.resume().catch(() => {});
  }

  // The audio clock now. currentTime moves in steps of the audio thread's blocks, and not at all
  // until the device has started; the output's time stamp, carried on to this moment, is closer.
  function audioNow(ctx) {
    const stamp = ctx.getOutputTimestamp ? ctx.getOutputTimestamp() : null;
    const carried = stamp && stamp.performanceTime > 0 ? stamp.contextTime + (performance.now() - stamp.performanceTime) / 1000 : 0;
    return Math.max(ctx.currentTime, carried);
  }

  function phaseAt(voice, time) {
    return voice.phase + voice.hertz * (time - voice.since);
  }

  page.tone = function (atUs, hertz) {
    const entry = { at: atUs, hertz: hertz, time: null };
    page.toneLog.push(entry);
    if (page.toneLog.length > 20000) page.toneLog.splice(0, 10000);
    const ctx = sound.context;
    if (!ctx || ctx.state !== "running") return;
    let time = atUs / 1e6 + (sound.offset === null ? 0 : sound.offset);
    const now = audioNow(ctx);
    if (sound.offset === null || time < now) {
      // First, or the audio clock has run ahead (a stall): start the mapping afresh.
      sound.offset = now + kLeadSeconds - atUs / 1e6;
      time = atUs / 1e6 + sound.offset;
    }
    entry.time = time;
    let voice = sound.voice;
    if (voice && voice.ends !== null && time >= voice.ends) {
      voice.oscillator.stop(voice.ends);
      voice = sound.voice = null;
    }
    if (hertz > 0) {
      if (voice) {
        // Still sounding (or within the half period a stop plays on): the wave goes on at the
        // new pitch, as the timer's output does.
        voice.phase = phaseAt(voice, time);
        voice.since = time;
        voice.hertz = hertz;
        voice.oscillator.frequency.setValueAtTime(hertz, time);
        if (voice.ends !== null) voice.gain.gain.cancelScheduledValues(time);
        voice.ends = null;
        return;
      }
      const oscillator = ctx.createOscillator();
      const gain = ctx.createGain();
      oscillator.type = "square";
      oscillator.frequency.setValueAtTime(hertz, time);
      gain.gain.setValueAtTime(0, time);
      gain.gain.linearRampToValueAtTime(kLevel, time + kRampSeconds);
      oscillator.connect(gain).connect(sound.input);
      oscillator.start(time);
      sound.voice = { oscillator: oscillator, gain: gain, phase: 0, since: time, hertz: hertz, ends: null };
      return;
    }
    if (!voice || voice.ends !== null) return;
    const phase = phaseAt(voice, time);
    const halves = Math.ceil(phase * 2 - 1e-9);
    voice.ends = time + (halves / 2 - phase) / voice.hertz;
    voice.gain.gain.setValueAtTime(0, voice.ends);
    const ending = voice;
    // Let the oscillator go once its end has sounded, unless a tone has taken it on by then.
    setTimeout(() => {
      if (sound.voice === ending && ending.ends !== null) {
        ending.oscillator.stop(Math.max(ending.ends, ctx.currentTime));
        sound.voice = null;
      }
    }, (voice.ends - audioNow(ctx)) * 1000 + 100);
  };

  page.soundState = function () {
    return sound.context ? sound.context.state : "none";
  };

  function toggleMute() {
    sound.muted = !sound.muted;
    const button = $("mute");
    button.textContent = sound.muted ? "Sound: off" : "Sound: on";
    button.setAttribute("aria-pressed", String(sound.muted));
    if (sound.output) sound.output.gain.setValueAtTime(sound.muted ? 0 : 1, sound.context.currentTime);
  }

  // Visibility --------------------------------------------------------------------------------

  function onVisibility() {
    const now = performance.now();
    if (document.hidden) {
      if (hiddenSince === null) hiddenSince = now;
      if (page.timer !== null) clearTimeout(page.timer);
      page.timer = null;
      if (sound.context) sound.context.suspend();
    } else {
      if (hiddenSince !== null) hiddenTotal += now - hiddenSince;
      hiddenSince = null;
      if (sound.context) sound.context.resume();
      if (page.wake) page.wake();  // the host works out its wait again on the clock as it stands
    }
  }

  // The end -----------------------------------------------------------------------------------

  page.end = function (status, message) {
    page.ended = { status: status, message: message };
    if (sound.context) sound.context.close().catch(() => {});
    canvas.style.cursor = "default";
    $("end-text").textContent = message || "Numora Lite has ended.";
    $("end").hidden = false;
    $("again").focus();
  };

  // The address asks for what the page cannot do: no screen, the reason, and the page without
  // options.
  page.refuse = function (message) {
    page.ended = { status: 2, message: message };
    canvas.hidden = true;
    $("bar").hidden = true;
    $("end-text").textContent = message;
    const again = $("again");
    again.textContent = "Start without options";
    again.onclick = () => location.assign(location.pathname);
    $("end").classList.add("alone");
    $("end").hidden = false;
    again.focus();
  };

  // Start -------------------------------------------------------------------------------------

  window.addEventListener("keydown", onKey);
  window.addEventListener("keyup", onKey);
  window.addEventListener("blur", () => push({ kind: kinds.focusLost, code: "", flags: locks, x: 0, y: 0, buttons: 0 }));
  canvas.addEventListener("pointerdown", onPointer);
  canvas.addEventListener("pointermove", onPointer);
  canvas.addEventListener("pointerup", onPointer);
  canvas.addEventListener("pointercancel", onPointer);
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());
  document.addEventListener("visibilitychange", onVisibility);
  window.addEventListener("resize", fit);
  // A button keeps neither the keyboard's focus nor the pointer from the canvas.
  for (const button of document.querySelectorAll("#bar button")) button.addEventListener("mousedown", (e) => e.preventDefault());
  $("mute").addEventListener("click", toggleMute);
  $("move").addEventListener("click", () => pressFromPage("F5", true));
  $("key-enter").addEventListener("click", () => pressFromPage("Enter", false));
  $("key-esc").addEventListener("click", () => pressFromPage("Escape", false));
  $("again").onclick = () => location.reload();
  fit();
  return page;
})();
