// The page around the PC: its clock, its input events, the canvas, the sound and the end. The
// program (numora.js, the same file) calls these through the web host's browser page.
"use strict";

var NumoraPage = (function () {
  // The event kinds as page.h numbers them (page_event_kinds.js, made from it at build time).
  const kinds = NumoraPageEventKinds;
  // Keys the browser keeps for the person; the PC has no use for them in this program.
  const browserKeys = new Set(["F11", "F12", "MetaLeft", "MetaRight", "OSLeft", "OSRight"]);
  // No screen of the program reacts to Ctrl or Alt with a key but Ctrl+F5, and Ctrl+I, Ctrl+M and
  // Ctrl+[, which are Tab, Enter and Esc: every other such shortcut is the browser's (zoom, the
  // address bar, a new tab ...).
  const programsCtrlKeys = new Set(["F5", "KeyI", "KeyM", "BracketLeft"]);
  const modifiers = new Set(["ControlLeft", "ControlRight", "ShiftLeft", "ShiftRight", "AltLeft", "AltRight"]);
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
  // The VGA's picture, dot for dot, and the canvas that shows it on the window's device pixels.
  const vga = $("vga");
  const vgaContext = vga.getContext("2d", { alpha: false });
  const canvas = $("screen");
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

  // Where the picture sits on the canvas, in the canvas's (device) pixels, and whether each dot
  // is a square of whole device pixels.
  const place = { left: 0, top: 0, width: vga.width, height: vga.height, scale: 1, whole: true };
  // A whole factor keeps every dot a square of device pixels, the sharpest picture there is. It
  // stays where it fills the room or nearly (desktops, tablets), and wherever device pixels are
  // large, as a smooth scale would blur the letters there. Elsewhere (a phone, a page zoomed in)
  // the picture takes the room: drawn dot for dot at the next whole factor, then smoothed down.
  const kNearlyFills = 0.9, kLargeDevicePixels = 1.5;
  const enlarged = document.createElement("canvas");
  const enlargedContext = enlarged.getContext("2d", { alpha: false });

  function layOut(deviceWidth, deviceHeight) {
    if (canvas.width !== deviceWidth || canvas.height !== deviceHeight) {
      canvas.width = Math.max(1, deviceWidth);
      canvas.height = Math.max(1, deviceHeight);
    }
    const fits = Math.min(canvas.width / vga.width, canvas.height / vga.height);
    const whole = Math.floor(fits);
    place.whole = whole >= 1 && (whole >= kNearlyFills * fits || (window.devicePixelRatio || 1) < kLargeDevicePixels);
    place.scale = place.whole ? whole : fits;
    place.width = Math.round(vga.width * place.scale);
    place.height = Math.round(vga.height * place.scale);
    place.left = Math.floor((canvas.width - place.width) / 2);
    place.top = Math.floor((canvas.height - place.height) / 2);
    paint();
  }

  function paint() {
    context.fillStyle = "#000";
    context.fillRect(0, 0, canvas.width, canvas.height);
    let source = vga;
    if (!place.whole && place.scale > 1) {
      const k = Math.ceil(place.scale);
      if (enlarged.width !== vga.width * k || enlarged.height !== vga.height * k) {
        enlarged.width = vga.width * k;
        enlarged.height = vga.height * k;
      }
      enlargedContext.imageSmoothingEnabled = false;
      enlargedContext.drawImage(vga, 0, 0, enlarged.width, enlarged.height);
      source = enlarged;
    }
    context.imageSmoothingEnabled = !place.whole;
    context.imageSmoothingQuality = "high";
    context.drawImage(source, place.left, place.top, place.width, place.height);
  }

  // The canvas's size in device pixels as the browser lays it out; where it cannot say, the
  // nearest the ratio gives. It changes with the window, the bar and the ratio alike (another
  // monitor, the browser's zoom).
  let devicePixels = null;  // the last size the canvas's observer told

  function fit(entry) {
    const box = canvas.getBoundingClientRect(), ratio = window.devicePixelRatio || 1;
    const width = Math.round(box.width * ratio), height = Math.round(box.height * ratio);
    if (entry && entry.devicePixelContentBoxSize) devicePixels = entry.devicePixelContentBoxSize[0];
    const device = devicePixels;
    // The exact size where the browser tells it (some emulated ratios it tells wrong).
    if (device && Math.abs(device.inlineSize - width) <= 1 && Math.abs(device.blockSize - height) <= 1)
      layOut(device.inlineSize, device.blockSize);
    else
      layOut(width, height);
  }

  page.showPicture = function (rgba, width, height, text) {
    const resized = vga.width !== width || vga.height !== height;
    if (resized) {
      vga.width = width;
      vga.height = height;
    }
    const pixels = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length);
    vgaContext.putImageData(new ImageData(pixels, width, height), 0, 0);
    if (resized) fit();
    else paint();
    page.screenText = text;
    if (page.firstFrameMs === null) {
      page.firstFrameMs = performance.now();
      keepForOffline();
    }
  };

  // Once the page has loaded, the worker keeps its files for a load without the network.
  function keepForOffline() {
    // With the build's digest, by which the worker keeps the program's files; a new build is a
    // new worker, which keeps the new ones.
    const version = window.numoraVersion ? "?v=" + window.numoraVersion : "";
    if (navigator.serviceWorker) navigator.serviceWorker.register("numora_worker.js" + version).catch(() => {});
  }

  // The picture's place in the page's pixels, for the test and the pointer.
  page.picturePlace = function () {
    const box = canvas.getBoundingClientRect(), k = box.width / canvas.width;
    return { left: box.left + place.left * k, top: box.top + place.top * k, width: place.width * k, height: place.height * k, whole: place.whole };
  };

  // For assistive technology: the screen's words, and what changed, told politely. The news
  // leaves the live region once told, so that reading the page says the screen's words once.
  const kNewsKeptMs = 1500;
  let newsTimer = null;
  page.readOut = function (screen, news) {
    if ($("screen-text").textContent !== screen) $("screen-text").textContent = screen;
    if (!news) return;
    $("news").textContent = news;
    clearTimeout(newsTimer);
    newsTimer = setTimeout(() => { $("news").textContent = ""; }, kNewsKeptMs);
  };

  const lessMotion = window.matchMedia ? window.matchMedia("(prefers-reduced-motion: reduce)") : null;
  page.reducedMotion = function () {
    return lessMotion !== null && lessMotion.matches;
  };
  if (lessMotion) lessMotion.addEventListener("change", () => page.wake && page.wake());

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

  // The codes of keys pressed for the browser or the page, whose release is not the program's
  // either.
  const notThePrograms = new Set();

  function forBrowser(e) {
    if (browserKeys.has(e.code) || e.metaKey) return true;
    if (modifiers.has(e.code)) return false;
    if (e.ctrlKey && !e.altKey) return !programsCtrlKeys.has(e.code);
    return e.altKey;
  }

  // A key in the page's own controls is theirs; Esc there (or a click on the picture) gives the
  // keys back to the program, which has every key while nothing of the page's has the focus.
  function inControls(target) {
    return target && target.closest && target.closest("#bar, #end") !== null;
  }

  function onKey(e) {
    if (page.ended || !e.code) return;
    if (inControls(e.target)) {
      if (e.type === "keydown" && e.code === "Escape") {
        e.preventDefault();
        notThePrograms.add(e.code);
        e.target.blur();
      }
      return;
    }
    if (e.type === "keydown" && e.code === "F2" && !e.ctrlKey && !e.altKey && !e.shiftKey) {
      // No screen reacts to F2: it is the page's, and takes the focus to the bar's controls.
      e.preventDefault();
      notThePrograms.add(e.code);
      const first = [...document.querySelectorAll("#bar button")].find((b) => b.offsetParent !== null && !b.classList.contains("absent"));
      if (first) first.focus();
      return;
    }
    if (e.type === "keydown" && forBrowser(e)) return void notThePrograms.add(e.code);
    if (e.type === "keyup" && notThePrograms.delete(e.code)) return;
    e.preventDefault();
    startSound();
    push(keyEvent(e.type === "keydown" ? kinds.keyDown : kinds.keyUp, e, e.type === "keydown" && e.repeat));
  }

  // A tap is a click where it is: a touch's press comes with its place, as a mouse's does.
  function onPointer(e) {
    if (page.ended) return;
    const at = page.picturePlace();
    const x = Math.min(vga.width - 1, Math.max(0, Math.floor(((e.clientX - at.left) * vga.width) / at.width)));
    const y = Math.min(vga.height - 1, Math.max(0, Math.floor(((e.clientY - at.top) * vga.height) / at.height)));
    if (e.type === "pointerdown") {
      e.preventDefault();
      canvas.setPointerCapture(e.pointerId);
      if (inControls(document.activeElement)) document.activeElement.blur();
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
  // Silence this long puts the audio engine to rest, so that a waiting page costs nothing.
  const kRestMs = 1000;
  const sound = {
    wanted: false, context: null, input: null, output: null, offset: null, voice: null, muted: false,
    allowed: false,  // the browser has let the page sound (at once, or since a key or a click)
    resting: false,  // put to rest by the page; the next tone wakes it
    waking: false,
    waiting: [],     // tones that came while it woke
    restTimer: null,
  };

  page.setSound = function (wanted) {
    sound.wanted = wanted;
    if (!wanted) return note("The sound is off (?mute).");
    const AudioContextClass = window.AudioContext || window.webkitAudioContext;
    if (!AudioContextClass) return note("This browser gives the page no sound.");
    $("sound").classList.remove("absent");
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
    ctx.onstatechange = () => {
      if (ctx.state === "running" && !sound.allowed) {
        sound.allowed = true;
        restSoon();
      }
      tellSound();
    };
    tellSound();
  };

  function note(text) {
    $("sound-note").textContent = text;
  }

  function tellSound() {
    if (page.ended || !sound.context) return;
    note(sound.allowed || document.hidden ? "" : "A key or a click turns the sound on.");
  }

  function startSound() {
    const ctx = sound.context;
    if (ctx && !sound.allowed && ctx.state === "suspended" && !document.hidden) ctx.resume().catch(() => {});
  }

  // With nothing sounding and nothing to come for a while, the audio engine stops rendering.
  function restSoon() {
    clearTimeout(sound.restTimer);
    sound.restTimer = setTimeout(() => {
      const ctx = sound.context;
      if (!ctx || sound.voice || sound.waiting.length > 0 || ctx.state !== "running") return;
      sound.resting = true;
      sound.offset = null;  // the PC's clock goes on while the audio clock stands
      ctx.suspend().catch(() => {});
    }, kRestMs);
  }

  // The next tone wakes it; what comes meanwhile keeps its times, so the notes keep their places
  // on the PC's timeline, shifted together by the time the engine took to start.
  function wake() {
    const ctx = sound.context;
    if (sound.waking || document.hidden) return;
    sound.waking = true;
    ctx.resume().then(() => {
      sound.waking = false;
      sound.resting = false;
      const waiting = sound.waiting.splice(0);
      for (const entry of waiting) schedule(entry);
    }, () => { sound.waking = false; });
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
    if (!sound.context) return;
    // Running before its state change is told: the browser let it sound at once.
    if (!sound.allowed && sound.context.state === "running") sound.allowed = true;
    if (!sound.allowed) return;
    if (sound.resting || sound.waking) {
      sound.waiting.push(entry);
      return wake();
    }
    if (sound.context.state === "running") schedule(entry);
  };

  function schedule(entry) {
    const ctx = sound.context, atUs = entry.at, hertz = entry.hertz;
    clearTimeout(sound.restTimer);
    let time = atUs / 1e6 + (sound.offset === null ? 0 : sound.offset);
    const now = audioNow(ctx);
    if (sound.offset === null || time < now) {
      // First, or the audio clock has run ahead (a stall, a rest): start the mapping afresh.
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
        restSoon();
      }
    }, (voice.ends - audioNow(ctx)) * 1000 + 100);
  }

  page.soundState = function () {
    return sound.context ? sound.context.state : "none";
  };

  function toggleSound() {
    sound.muted = !sound.muted;
    $("sound").setAttribute("aria-pressed", String(!sound.muted));
    if (sound.output) sound.output.gain.setValueAtTime(sound.muted ? 0 : 1, sound.context.currentTime);
  }

  // Visibility --------------------------------------------------------------------------------

  function onVisibility() {
    const now = performance.now();
    const ctx = sound.context;
    if (document.hidden) {
      if (hiddenSince === null) hiddenSince = now;
      if (page.timer !== null) clearTimeout(page.timer);
      page.timer = null;
      // The PC's clock stands too, so the audio clock's mapping holds across the pause.
      if (ctx && !sound.resting) ctx.suspend();
    } else {
      if (hiddenSince !== null) hiddenTotal += now - hiddenSince;
      hiddenSince = null;
      if (ctx && !sound.resting && sound.allowed) ctx.resume();
      if (sound.waiting.length > 0) wake();
      if (page.wake) page.wake();  // the host works out its wait again on the clock as it stands
    }
    tellSound();
  }

  // The end -----------------------------------------------------------------------------------

  // The last screen stays; the bar says the run has ended and offers what still works.
  page.end = function (status, message) {
    page.ended = { status: status, message: message };
    clearTimeout(sound.restTimer);
    if (sound.context) sound.context.close().catch(() => {});
    canvas.style.cursor = "default";
    for (const id of ["sound", "keys", "keys-note"]) $(id).hidden = true;
    // The live region has the end already, after the last screen's news.
    note(message || "Numora Lite has ended.");
    $("again").hidden = false;
    $("again").focus();
  };

  // The address asks for what the page cannot do: no screen, the reason, and the page without
  // options.
  page.refuse = function (message) {
    page.ended = { status: 2, message: message };
    canvas.hidden = true;
    $("bar").hidden = true;
    $("end-text").textContent = message;
    $("end").classList.add("alone");
    $("end").hidden = false;
    $("plain").focus();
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
  if (window.ResizeObserver) {
    const watch = new ResizeObserver((entries) => fit(entries[entries.length - 1]));
    try {
      watch.observe(canvas, { box: "device-pixel-content-box" });
    } catch {
      watch.observe(canvas);
    }
    new ResizeObserver(() => fit()).observe($("bar"));
  }
  window.addEventListener("resize", () => fit());
  // A ratio of its own, for a browser whose observer does not see it change.
  (function watchRatio() {
    if (!window.matchMedia) return;
    window.matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`).addEventListener("change", () => {
      fit();
      watchRatio();
    }, { once: true });
  })();
  // A button keeps neither the keyboard's focus nor the pointer from the canvas when clicked.
  for (const button of document.querySelectorAll("#bar button")) button.addEventListener("mousedown", (e) => e.preventDefault());
  $("sound").addEventListener("click", toggleSound);
  $("move").addEventListener("click", () => pressFromPage("F5", true));
  for (const button of document.querySelectorAll("#keys [data-key]")) button.addEventListener("click", () => pressFromPage(button.dataset.key, false));
  $("again").addEventListener("click", () => location.reload());
  $("plain").addEventListener("click", () => location.assign(location.pathname));
  fit();
  return page;
})();
