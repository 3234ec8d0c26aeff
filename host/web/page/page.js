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
  const smoothBox = document.getElementById("smooth");
  const lockBox = document.getElementById("lock");
  const scripted = params.has("script");
  const results = params.get("results") || "results/";
  const drive = "/issue";
  const uploads = [];
  let running = false;
  let audio = null;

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
  };

  function say(text) { statusLine.textContent = text; }

  // The 4:3 shape a monitor gave every mode, whole multiples of it unless
  // smooth scaling is asked for, centred in the area below the bar.
  function layout() {
    const ratio = window.devicePixelRatio || 1;
    const area = screenArea.getBoundingClientRect();
    const outW = Math.floor(area.width * ratio), outH = Math.floor(area.height * ratio);
    const frameW = canvas.width;
    const shapeW = frameW < 640 ? frameW * Math.max(1, Math.floor(640 / frameW)) : frameW;
    const shapeH = Math.floor(shapeW * 3 / 4);
    const multiple = Math.min(Math.floor(outW / shapeW), Math.floor(outH / shapeH));
    let w, h;
    if (!smoothBox.checked && multiple >= 1) {
      w = shapeW * multiple;
      h = shapeH * multiple;
    } else if (outW * shapeH <= outH * shapeW) {
      w = outW;
      h = Math.floor(outW * shapeH / shapeW);
    } else {
      w = Math.floor(outH * shapeW / shapeH);
      h = outH;
    }
    canvas.style.width = `${w / ratio}px`;
    canvas.style.height = `${h / ratio}px`;
    canvas.style.left = `${(outW - w) / 2 / ratio}px`;
    canvas.style.top = `${(outH - h) / 2 / ratio}px`;
    canvas.classList.toggle("smooth", smoothBox.checked);
  }

  page.showFrame = (pixels, width, height, firstRow, rows) => {
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
      layout();
    }
    const bytes = new Uint8ClampedArray(pixels.buffer, pixels.byteOffset + firstRow * width * 4, rows * width * 4);
    context.putImageData(new ImageData(bytes, width, rows), 0, firstRow);
    if (!page.firstFrameMs) page.firstFrameMs = performance.now();
  };

  page.programStarted = (name) => { document.title = `KORVALIND 8 · ${name}`; };

  function upload(name, body) {
    uploads.push(fetch(results + encodeURIComponent(name), {method: "PUT", body}).catch(() => {}));
  }

  page.saveShot = (name) => {
    // toBlob takes the canvas as it is now; the next frame may follow at once.
    uploads.push(new Promise((done) => canvas.toBlob((blob) => { upload(name, blob); done(); }, "image/png")));
  };
  page.saveText = (name, text) => upload(name, text);

  page.ended = (exitCode, message) => {
    running = false;
    say(`The program ended${exitCode ? ` with exit code ${exitCode}` : ""}${message ? `: ${message}` : ""}. ` +
        "Reload the page to start again.");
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
      };
      node.connect(audio.destination);
      page.soundNode = node;
      page.soundRate = audio.sampleRate;
      return wantSound ? audio.resume() : audio.suspend();
    }).then(() => { if (running) say(""); }).catch((error) => say(`No sound: ${error}`));
  }

  // The graph costs the browser CPU while it runs, sounding or not.
  let wantSound = false;
  page.soundActive = (active) => {
    wantSound = active;
    if (!page.soundNode) return;
    if (active) audio.resume();
    else audio.suspend();
  };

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
    if (!running || event.metaKey || event.code === "F11" || event.code === "F12") return;
    if (onBar(event) && (event.code === "Space" || event.code === "Enter" || event.code === "Tab")) return;
    event.preventDefault();
    page.queue.push({kind, code: event.code, key: event.key, modifiers: modifiers(event)});
  }

  function mouse(kind, event) {
    const ratio = window.devicePixelRatio || 1;
    const place = canvas.getBoundingClientRect();
    page.queue.push({kind, x: (event.clientX - place.left) * ratio, y: (event.clientY - place.top) * ratio,
      width: place.width * ratio, height: place.height * ratio, dx: (event.movementX || 0) * ratio,
      dy: (event.movementY || 0) * ratio, locked: document.pointerLockElement === canvas,
      button: [0, 2, 1][event.button] ?? -1});
  }

  addEventListener("keydown", (event) => key(1, event), true);
  addEventListener("keyup", (event) => key(2, event), true);
  addEventListener("blur", () => page.queue.push({kind: 6}));
  canvas.addEventListener("mousemove", (event) => mouse(3, event));
  canvas.addEventListener("mousedown", (event) => {
    startSound();
    canvas.focus();
    if (lockBox.checked && document.pointerLockElement !== canvas) canvas.requestPointerLock();
    mouse(4, event);
  });
  addEventListener("mouseup", (event) => { if (running) mouse(5, event); });
  canvas.addEventListener("contextmenu", (event) => event.preventDefault());
  document.getElementById("fullscreen").addEventListener("click", toggleFullscreen);
  smoothBox.addEventListener("change", layout);
  smoothBox.checked = params.get("smooth") === "1";
  addEventListener("resize", layout);
  document.addEventListener("fullscreenchange", layout);
  layout();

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
    }).catch((error) => say(`The script cannot be read: ${error}`))
      .finally(() => Module.removeRunDependency("script"));
  }

  window.Module = {
    arguments: [],
    preRun: [prepare],
    onRuntimeInitialized() {
      running = true;
      for (const [name, stamp] of fileStamps()) seen.set(name, stamp);
      setInterval(offerWrittenFiles, 1000);
      say(scripted ? "" : "Sound starts with your first key or click.");
      canvas.focus();
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: (what) => say(`The page stopped: ${what}`),
  };
  if (scripted) startSound();
  return page;
})();
