// The page around the issue: the canvas and its place, the keys and the
// mouse queued for the host, the sound device, the files the programs
// write offered as downloads, and for tests a script and its results.
"use strict";

const kv8Page = (() => {
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById("canvas");
  const screenArea = document.getElementById("screen");
  const context = canvas.getContext("2d", {alpha: false});
  const statusLine = document.getElementById("status");
  const scalingChoice = document.getElementById("scaling");
  const lockBox = document.getElementById("lock");
  const stripBox = document.getElementById("strip");
  const strip = document.getElementById("keys");
  const typing = document.getElementById("typing");
  const pauseButton = document.getElementById("pause");
  const muteButton = document.getElementById("mute");
  const volumeSlider = document.getElementById("volume");
  const againButton = document.getElementById("again");
  // The frame as the machine shows it; the canvas shows it scaled.
  const frame = document.createElement("canvas");
  const frameContext = frame.getContext("2d", {alpha: false});
  const scripted = params.has("script");
  const results = params.get("results") || "results/";
  const drive = "/issue";
  const uploads = [];
  let running = false;
  let started = false;
  let audio = null;
  const startErrors = [];
  const step = {x: 1, y: 1};

  const queue = [];
  const page = {
    // Events for the host, taken at its next tick; the first one ends the
    // host's sleep early.
    queue: {
      push(event) {
        queue.push(event);
        if (page.wake) Promise.resolve().then(() => page.wake && page.wake());
      },
      shift: () => queue.shift(),
    },
    wake: null,
    soundRate: 0,
    soundTaken: 0,
    soundChanges: 0,
    soundUnderruns: 0,
    firstFrameMs: 0,
    paused: false,
    loudest: 0,
  };

  function say(text, error = false) {
    statusLine.textContent = text;
    statusLine.classList.toggle("error", error);
  }

  // The person's choices outlive the page (and a start again); a stored
  // value is taken only when it is one the page offers.
  const stored = {
    get(name, fallback, valid) {
      let value = null;
      try { value = localStorage.getItem(`kv8.${name}`); } catch (error) { /* storage may be off */ }
      return value !== null && valid(value) ? value : fallback;
    },
    set(name, value) {
      try { localStorage.setItem(`kv8.${name}`, String(value)); } catch (error) { /* storage may be off */ }
    },
  };

  // A monitor showed every mode at 4:3, filling the same tube. The picture
  // takes the largest 4:3 size the area holds, whatever the mode: by the
  // largest whole nearest-neighbour step of each axis into the canvas, then
  // smoothly by the browser the rest of the way ("sharp"), by nearest alone
  // where the fit is an exact multiple. "smooth" scales the frame smoothly
  // all the way; "whole" keeps whole multiples of the mode's 4:3 shape.
  function fit(outW, outH) {
    return outW * 3 <= outH * 4 ? [outW, Math.floor(outW * 3 / 4)] : [Math.floor(outH * 4 / 3), outH];
  }

  function layout() {
    const ratio = window.devicePixelRatio || 1;
    const area = screenArea.getBoundingClientRect();
    const outW = Math.floor(area.width * ratio), outH = Math.floor(area.height * ratio);
    const frameW = frame.width, frameH = frame.height;
    const scaling = scalingChoice.value;
    let [w, h] = fit(outW, outH);
    let sx = 1, sy = 1;
    if (scaling === "whole") {
      const shapeW = frameW < 640 ? frameW * Math.max(1, Math.floor(640 / frameW)) : frameW;
      const shapeH = Math.floor(shapeW * 3 / 4);
      const multiple = Math.min(Math.floor(outW / shapeW), Math.floor(outH / shapeH));
      if (multiple >= 1) [w, h] = [shapeW * multiple, shapeH * multiple];
    } else if (scaling === "sharp") {
      sx = Math.max(1, Math.floor(w / frameW));
      sy = Math.max(1, Math.floor(h / frameH));
    }
    const exact = w === frameW * sx && h === frameH * sy;
    if (canvas.width !== frameW * sx || canvas.height !== frameH * sy) {
      canvas.width = frameW * sx;
      canvas.height = frameH * sy;
    }
    step.x = sx;
    step.y = sy;
    context.imageSmoothingEnabled = false;
    context.drawImage(frame, 0, 0, canvas.width, canvas.height);
    canvas.style.width = `${w / ratio}px`;
    canvas.style.height = `${h / ratio}px`;
    canvas.style.left = `${(outW - w) / 2 / ratio}px`;
    // A portrait screen has the picture on top, the keys under it.
    canvas.style.top = outH > outW ? "0px" : `${(outH - h) / 2 / ratio}px`;
    canvas.classList.toggle("smooth", scaling !== "whole" && !exact);
  }

  page.showFrame = (pixels, width, height, firstRow, rows) => {
    const resized = frame.width !== width || frame.height !== height;
    if (resized) {
      frame.width = width;
      frame.height = height;
    }
    const bytes = new Uint8ClampedArray(pixels.buffer, pixels.byteOffset + firstRow * width * 4, rows * width * 4);
    frameContext.putImageData(new ImageData(bytes, width, rows), 0, firstRow);
    // Only the changed rows go on, at the canvas's whole step.
    if (resized) layout();
    else context.drawImage(frame, 0, firstRow, width, rows, 0, firstRow * step.y, width * step.x, rows * step.y);
    if (!page.firstFrameMs) page.firstFrameMs = performance.now();
  };

  // For the page's tests: the BIOS's tick count, and the frame as a
  // script's shot has it (a PNG address).
  page.biosTicks = () => Module._kv8BiosTicks();
  page.frame = frame;
  page.shot = () => {
    Module._kv8ShowWithoutPointer();
    return frame.toDataURL("image/png");
  };

  page.programStarted = (name) => {
    started = true;
    document.title = `KORVALIND 8 · ${name}`;
  };

  function upload(name, body) {
    uploads.push(fetch(results + encodeURIComponent(name), {method: "PUT", body}).catch(() => {}));
  }

  page.saveShot = (name) => {
    // toBlob takes the canvas as it is now; the next frame may follow at once.
    uploads.push(new Promise((done) => frame.toBlob((blob) => { upload(name, blob); done(); }, "image/png")));
  };
  page.saveText = (name, text) => upload(name, text);

  page.ended = (exitCode, message) => {
    running = false;
    started = true;
    say(`The program ended${exitCode ? ` with exit code ${exitCode}` : ""}${message ? `: ${message}` : ""}.`,
        exitCode !== 0);
    againButton.hidden = false;
    if (!scripted) return;
    // The files offered for download go along, so that a test sees what a reader would get.
    offerWrittenFiles();
    const offered = [...document.querySelectorAll("#downloads a")].map((link) => link.download);
    for (const name of offered) upload(`drive-${name}`, Module.FS.readFile(`${drive}/${name}`));
    const report = {exitCode, message, firstFrameMs: page.firstFrameMs, offered, sound: {rate: page.soundRate,
      taken: page.soundTaken, changes: page.soundChanges, underruns: page.soundUnderruns}};
    // The report goes last, so that a test finds every dump when it sees it.
    Promise.all(uploads).then(() => Promise.all(uploads)).then(() => upload("exit.json", JSON.stringify(report)));
  };

  // Browsers let sound start only after a key or a click.
  function startSound() {
    if (audio) return;
    try {
      audio = new AudioContext();
    } catch (error) {
      say(`No sound: ${error}`);
      return;
    }
    audio.audioWorklet.addModule("sound_worklet.js").then(() => {
      const node = new AudioWorkletNode(audio, "kv8-sound", {outputChannelCount: [2]});
      node.port.onmessage = (event) => {
        page.soundTaken = event.data.taken;
        page.soundChanges = event.data.changes;
        page.soundUnderruns = event.data.underruns;
        page.loudest = Math.max(page.loudest, event.data.loudest);
      };
      node.connect(audio.destination);
      page.soundNode = node;
      page.soundRate = audio.sampleRate;
      sendVolume();
      return wantSound && !page.paused ? audio.resume() : audio.suspend();
    }).then(() => { if (running) say(""); }).catch((error) => say(`No sound: ${error}`));
  }

  // The graph costs the browser CPU while it runs, sounding or not.
  let wantSound = false;
  page.soundActive = (active) => {
    wantSound = active;
    if (!page.soundNode) return;
    if (active && !page.paused) audio.resume();
    else audio.suspend();
  };

  // The volume is the worklet's: one multiply, no further node in the graph.
  function sendVolume() {
    const volume = muteButton.getAttribute("aria-pressed") === "true" ? 0 : volumeSlider.value / 100;
    if (page.soundNode) page.soundNode.port.postMessage({volume});
  }
  function setMuted(muted) {
    muteButton.setAttribute("aria-pressed", String(muted));
    muteButton.textContent = muted ? "Sound off" : "Sound on";
    stored.set("muted", muted ? 1 : 0);
    sendVolume();
  }

  // A pause stops the machine's clock where it is (the host waits at its
  // next tick) and the sound device with it.
  function setPaused(paused) {
    page.paused = paused;
    pauseButton.setAttribute("aria-pressed", String(paused));
    pauseButton.textContent = paused ? "Go on" : "Pause";
    if (paused) {
      page.queue.push({kind: 6});  // keys held now are let go
      if (page.soundNode) audio.suspend();
    } else {
      if (page.soundNode && wantSound) audio.resume();
      if (page.wake) page.wake();
    }
    if (running) say(paused ? "Paused." : "");
  }

  page.postSound = (frames) => {
    if (page.soundNode) page.soundNode.port.postMessage(Int16Array.from(frames));
  };
  page.dropSound = (count) => {
    if (page.soundNode) page.soundNode.port.postMessage({drop: count});
  };

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else screenArea.requestFullscreen().catch(() => {});
  }

  function modifiers(event) {
    return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) |
        (event.getModifierState && event.getModifierState("AltGraph") ? 8 : 0);
  }

  function onBar(event) { return event.target instanceof Element && event.target.closest("#bar"); }

  function key(kind, event) {
    if (kind === 1) startSound();
    if (kind === 1 && event.altKey && (event.code === "Enter" || event.code === "NumpadEnter")) {
      event.preventDefault();
      toggleFullscreen();
      return;
    }
    // The browser keeps its own keys for full screen, its tools and the system's.
    if (!running || page.paused || event.metaKey || event.code === "F11" || event.code === "F12") return;
    if (onBar(event) && (event.code === "Space" || event.code === "Enter" || event.code === "Tab")) return;
    // A device keyboard's keys come as text (see typing below); the key
    // events it sends alongside name no key.
    if (event.target === typing && (event.isComposing || event.key === "Unidentified" || event.keyCode === 229)) return;
    event.preventDefault();
    page.queue.push({kind, code: event.code, key: event.key, modifiers: modifiers(event)});
  }

  function mouse(kind, event, button = [0, 2, 1][event.button] ?? -1) {
    // A release still counts while paused: a button let go then is up when the machine goes on.
    if (!running || (page.paused && kind !== 5)) return;
    const ratio = window.devicePixelRatio || 1;
    const place = canvas.getBoundingClientRect();
    page.queue.push({kind, x: (event.clientX - place.left) * ratio, y: (event.clientY - place.top) * ratio,
      width: place.width * ratio, height: place.height * ratio, dx: (event.movementX || 0) * ratio,
      dy: (event.movementY || 0) * ratio, locked: document.pointerLockElement === canvas, button});
  }

  // A finger is the left button, down where it lands until it lifts (the
  // lister scrolls while a button is held), and the pointer follows it. The
  // press waits a moment for a second finger: two fingers tapped together
  // are the right button. A tap's release comes at once; the host holds a
  // short click as long as the window's.
  const kSecondFingerMs = 120, kDragPx = 8;
  const fingers = new Set();
  let touch = null;  // the first finger: {id, x, y, last, timer, pressed, two}
  function touchPress() {
    if (!touch || touch.pressed || touch.two) return;
    clearTimeout(touch.timer);
    touch.pressed = true;
    mouse(4, touch.last, 0);
  }
  function touchDown(event) {
    event.preventDefault();  // no mouse events after it
    startSound();
    fingers.add(event.pointerId);
    if (!touch) {
      touch = {id: event.pointerId, x: event.clientX, y: event.clientY, last: event, pressed: false, two: false};
      touch.timer = setTimeout(touchPress, kSecondFingerMs);
      mouse(3, event);
    } else if (!touch.pressed && fingers.size === 2) {
      clearTimeout(touch.timer);
      touch.two = true;
    }
  }
  function touchMove(event) {
    if (!touch || event.pointerId !== touch.id || touch.two) return;
    touch.last = event;
    if (Math.hypot(event.clientX - touch.x, event.clientY - touch.y) > kDragPx) touchPress();
    mouse(3, event);
  }
  function touchUp(event) {
    if (!fingers.delete(event.pointerId) || !touch) return;
    if (event.pointerId === touch.id) touch.last = event;
    if (touch.two) {
      if (fingers.size > 0) return;
      mouse(4, touch.last, 1);
      mouse(5, touch.last, 1);
      touch = null;
    } else if (event.pointerId === touch.id) {
      touchPress();
      mouse(5, event, 0);
      touch = null;
    }
  }

  // A touch the browser takes back (a scroll, a gesture) is no click: only a
  // press already sent is let go.
  function touchCancel(event) {
    if (!fingers.delete(event.pointerId) || !touch) return;
    if (fingers.size > 0 && event.pointerId !== touch.id) return;
    clearTimeout(touch.timer);
    if (touch.pressed) mouse(5, event, 0);
    touch = null;
  }

  addEventListener("keydown", (event) => key(1, event), true);
  addEventListener("keyup", (event) => key(2, event), true);
  addEventListener("blur", () => page.queue.push({kind: 6}));
  canvas.addEventListener("pointerdown", (event) => { if (event.pointerType === "touch") touchDown(event); });
  canvas.addEventListener("pointermove", (event) => { if (event.pointerType === "touch") touchMove(event); });
  addEventListener("pointerup", (event) => { if (event.pointerType === "touch") touchUp(event); });
  addEventListener("pointercancel", (event) => { if (event.pointerType === "touch") touchCancel(event); });
  canvas.addEventListener("mousemove", (event) => mouse(3, event));
  canvas.addEventListener("mousedown", (event) => {
    if (!running || page.paused) return;
    startSound();
    canvas.focus();
    if (lockBox.checked && document.pointerLockElement !== canvas) canvas.requestPointerLock();
    mouse(4, event);
  });
  addEventListener("mouseup", (event) => mouse(5, event));
  canvas.addEventListener("contextmenu", (event) => event.preventDefault());
  document.getElementById("fullscreen").addEventListener("click", toggleFullscreen);
  const scalings = ["sharp", "smooth", "whole"];
  scalingChoice.value = scalings.includes(params.get("scaling")) ? params.get("scaling") :
    params.get("smooth") === "1" ? "smooth" : stored.get("scaling", "sharp", (value) => scalings.includes(value));
  scalingChoice.addEventListener("change", () => {
    stored.set("scaling", scalingChoice.value);
    layout();
  });

  // The strip's keys are real presses, held as long as a person's, so that a
  // program that swallows short presses behaves as with a keyboard.
  const kStripHoldMs = 100;
  function pressKey(code, key) {
    if (!running || page.paused) return;
    page.queue.push({kind: 1, code, key, modifiers: 0});
    setTimeout(() => page.queue.push({kind: 2, code, key, modifiers: 0}), kStripHoldMs);
  }
  for (const button of strip.querySelectorAll("button[data-code]")) {
    button.addEventListener("click", () => {
      startSound();
      pressKey(button.dataset.code, button.dataset.key);
    });
  }
  // The device's keyboard, for names: what it types arrives as text, which
  // the host presses key by key as a script's type does.
  document.getElementById("type").addEventListener("click", () => typing.focus());
  typing.addEventListener("input", (event) => {
    if (event.inputType === "insertLineBreak") pressKey("Enter", "Enter");
    else if (event.inputType === "deleteContentBackward") pressKey("Backspace", "Backspace");
    else if (event.data && running && !page.paused) page.queue.push({kind: 7, key: event.data});
    typing.value = "";
  });
  const touchDevice = matchMedia("(pointer: coarse)").matches || navigator.maxTouchPoints > 0;
  stripBox.checked = params.has("keys") ? params.get("keys") === "1" :
    stored.get("keys", touchDevice ? "1" : "0", (value) => value === "0" || value === "1") === "1";
  function showStrip() {
    strip.hidden = !stripBox.checked;
    layout();
  }
  stripBox.addEventListener("change", () => {
    stored.set("keys", stripBox.checked ? 1 : 0);
    showStrip();
  });

  pauseButton.addEventListener("click", () => setPaused(!page.paused));
  muteButton.addEventListener("click", () => setMuted(muteButton.getAttribute("aria-pressed") !== "true"));
  volumeSlider.value = stored.get("volume", "80", (value) => /^\d{1,3}$/.test(value) && Number(value) <= 100);
  volumeSlider.addEventListener("input", () => {
    stored.set("volume", volumeSlider.value);
    sendVolume();
  });
  setMuted(stored.get("muted", "0", (value) => value === "0" || value === "1") === "1");
  // A fresh start of the launcher; the choices above are stored, the address kept.
  againButton.addEventListener("click", () => location.reload());
  addEventListener("resize", layout);
  document.addEventListener("fullscreenchange", layout);
  showStrip();

  // A file the programs write on the drive (the charts' result file) is
  // offered for download, and offered again when it changes.
  const seen = new Map();
  function fileStamps() {
    const stamps = new Map();
    for (const name of Module.FS.readdir(drive)) {
      const info = Module.FS.stat(`${drive}/${name}`);
      if (Module.FS.isFile(info.mode)) stamps.set(name, `${info.size}:${info.mtime.getTime()}`);
    }
    return stamps;
  }
  function offerWrittenFiles() {
    const list = document.getElementById("downloads");
    for (const [name, stamp] of fileStamps()) {
      if (seen.get(name) === stamp) continue;
      seen.set(name, stamp);
      let link = list.querySelector(`a[download="${CSS.escape(name)}"]`);
      if (!link) {
        link = document.createElement("a");
        link.download = name;
        link.textContent = `${name} ⤓`;
        list.append(link);
      }
      if (link.href) URL.revokeObjectURL(link.href);
      link.href = URL.createObjectURL(new Blob([Module.FS.readFile(`${drive}/${name}`)]));
    }
  }

  function prepare() {
    const args = Module.arguments;
    args.push(`--drive=${drive}`);
    for (const name of ["adapter", "sound", "heap", "mono", "resample", "max-time"])
      if (params.has(name)) args.push(`--${name}=${params.get(name)}`);
    if (!scripted) return;
    Module.addRunDependency("script");
    fetch(params.get("script")).then((response) => {
      if (!response.ok) throw new Error(`${response.status} ${response.statusText}`);
      return response.text();
    }).then((text) => {
      Module.FS.writeFile("/script.txt", text);
      args.push("--script=/script.txt");
    }).catch((error) => fail(`The script cannot be read: ${error}`))
      .finally(() => Module.removeRunDependency("script"));
  }

  function fail(text) {
    running = false;
    started = true;
    say(text, true);
    againButton.hidden = false;
  }

  // A file the page needs that did not load: its element's error does not
  // bubble, so the window hears it while capturing.
  addEventListener("error", (event) => {
    const source = event.target && (event.target.src || event.target.href);
    if (source) fail(`The page could not load ${source.split("/").pop()}.`);
    else if (!started) fail(`The page could not start: ${event.message}`);
  }, true);

  window.Module = {
    arguments: [],
    preRun: [prepare],
    onRuntimeInitialized() {
      running = true;
      for (const [name, stamp] of fileStamps()) seen.set(name, stamp);
      setInterval(offerWrittenFiles, 1000);
      say(scripted ? "" : "Sound starts with your first key, click or tap.");
      canvas.focus();
    },
    // main returned before any program started: the host refused to run
    // (a bad parameter), and said why on its error output.
    postRun: [() => {
      // The host's pointer to its command line help means nothing here.
      const words = startErrors.join(" ").replaceAll(" (see --help)", "");
      if (!started) fail(words || "The program did not start.");
    }],
    print: (text) => console.log(text),
    printErr: (text) => {
      console.warn(text);
      if (!started) startErrors.push(text);
    },
    onAbort: (what) => fail(`The page stopped: ${what}`),
  };
  if (scripted) startSound();
  // Offline after one visit; a test's scripted run leaves the browser as it was.
  if ("serviceWorker" in navigator && !scripted) navigator.serviceWorker.register("sw.js").catch(() => {});
  return page;
})();
