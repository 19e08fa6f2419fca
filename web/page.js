// The page around the program: its command line from the address (?level=3&seed=7 is
// `--level 3 --seed 7`, a key without a value is a flag), the canvas sized to the screen and
// its pixel ratio, the loading bar, full screen on the first tap, and window.stormlane for
// tests: the run's state, its exit status and its files.
(function () {
  const canvas = document.getElementById("canvas");
  const loading = document.getElementById("loading");
  const fill = document.getElementById("fill");
  const status = document.getElementById("status");

  function commandLine() {
    const args = [];
    let window_ = false;
    for (const [key, value] of new URLSearchParams(location.search)) {
      args.push("--" + key);
      if (value !== "") args.push(value);
      if (key === "window") window_ = true;
    }
    // The window is the canvas as laid out, in CSS pixels; SDL makes its drawing buffer that
    // size times the device's pixel ratio.
    if (!window_) {
      const box = canvas.getBoundingClientRect();
      args.push("--window", Math.round(box.width) + "x" + Math.round(box.height));
    }
    return args;
  }

  const page = {
    started: false,   // main has run
    exitStatus: null, // the program's status once the run ended
    log: [],
    state() {
      if (!page.started) return null;  // the program is not running before main
      return JSON.parse(Module.UTF8ToString(Module._stormlane_state()));
    },
    readFile(path) {
      try { return new TextDecoder().decode(Module.FS.readFile(path)); } catch (e) { return null; }
    },
    writeFile(path, text) {
      const folder = path.substring(0, path.lastIndexOf("/"));
      if (folder) Module.FS.mkdirTree(folder);
      Module.FS.writeFile(path, text);
    },
  };
  window.stormlane = page;

  function keep(line) {
    page.log.push(line);
    console.log(line);
  }

  window.Module = {
    canvas: canvas,
    arguments: commandLine(),
    // Files a test hands the program before main (window.stormlaneFiles: path to text).
    preRun: [function () {
      for (const [file, text] of Object.entries(window.stormlaneFiles || {})) page.writeFile(file, text);
    }],
    print: keep,
    printErr: keep,
    // "Downloading data... (loaded/total)" while the data package comes in.
    setStatus(text) {
      const m = text.match(/\((\d+(?:\.\d+)?)\/(\d+)\)/);
      if (m) fill.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + "%";
      if (text) status.textContent = text.replace(/\s*\(.*\)$/, "");
    },
    onRuntimeInitialized() {
      fill.style.width = "100%";
      loading.classList.add("hidden");
      page.started = true;
      page.startedAt = performance.now();
    },
    onProgramExit(code) {
      page.exitStatus = code;
    },
    onAbort(what) {
      status.textContent = "The game stopped: " + what;
      loading.classList.remove("hidden");
    },
  };

  // Headless Chromium delivers a finger's moves to the canvas (SDL's listener) only while the
  // window listens for them too; the page's touch-action keeps it from scrolling meanwhile.
  window.addEventListener("touchmove", () => {}, { passive: true, capture: true });

  // Full screen, and portrait where the browser can hold it, on the first tap (browsers allow
  // both only in answer to a gesture).
  canvas.addEventListener("touchend", function () {
    if (document.fullscreenElement || !document.documentElement.requestFullscreen) return;
    document.documentElement.requestFullscreen({ navigationUI: "hide" })
      .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock("portrait"))
      .catch(() => {});
  }, { passive: true });
})();
