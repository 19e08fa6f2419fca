// The browser test: the web build in Debian's headless chromium (driven by puppeteer-core; no
// browser is downloaded), at a phone's viewport with touch. It checks that the page loads, a
// tap starts a run, a card is picked by a tap, a drag steers the hero, the saved level survives
// a reload, and a recording made natively ends in the browser with the same --state as
// natively. scripts/web-test.sh runs it.
//
//   node web/test/browser-test.js --app build/web/app --replay RUN.json --native-state STATE.json
//        [--shots DIR] [--measure]
//
// --shots saves pictures of the start screen, a fight, a card choice and an end screen at
// 390x844 and 412x915; --measure times the first load on localhost and over a 10 Mbit/s link.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");
const { serve } = require("../serve.js");

const args = {};
for (let i = 2; i < process.argv.length; i++) {
  const key = process.argv[i].replace(/^--/, "");
  const next = process.argv[i + 1];
  if (next !== undefined && !next.startsWith("--")) { args[key] = next; i++; } else args[key] = true;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const phone = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
// A seed with which the bot wins the first level (at frame 6167, natively and in the browser).
const botSeed = 3;
const results = [];

function check(name, ok, detail) {
  results.push({ name, ok });
  console.log(`browser: ${ok ? "ok" : "FAILED"} - ${name}${detail ? ": " + detail : ""}`);
}

async function launch(profile) {
  const flags = ["--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--disable-quic",
                 "--no-first-run", "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--mute-audio", "--autoplay-policy=no-user-gesture-required"];
  // Chromium's sandbox cannot start as root (CI runs as root); a user keeps it.
  if (process.getuid && process.getuid() === 0) flags.push("--no-sandbox");
  return puppeteer.launch({ executablePath: process.env.STORMLANE_CHROMIUM || "/usr/bin/chromium",
                            headless: true, userDataDir: profile, args: flags,
                            protocolTimeout: 240000 });
}

// Opens the game with `query` (the program's options) and waits until main has run.
async function open(browser, base, query, viewport, files) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  page.on("pageerror", (e) => console.log("browser: page error:", e.message));
  if (files) await page.evaluateOnNewDocument((f) => { window.stormlaneFiles = f; }, files);
  const started = Date.now();
  await page.goto(base + (query ? "?" + query : ""), { waitUntil: "load" });
  await page.waitForFunction(() => window.stormlane && window.stormlane.started, { timeout: 120000 });
  page.loadMs = Date.now() - started;
  return page;
}

const state = (page) => page.evaluate(() => window.stormlane.state());
async function until(page, test, what, timeout = 120000) {
  const end = Date.now() + timeout;
  for (;;) {
    const s = await state(page);
    if (s && test(s)) return s;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(100);
  }
}

// A card's middle on the screen: the cards sit in a row of three across the middle.
function cardPoint(viewport, slot) {
  return { x: viewport.width * (0.5 + (slot - 1) * 0.32), y: viewport.height * 0.517 };
}

// A finger put down, moved in steps and lifted, slowly enough that a frame of the slow software
// renderer sees the press apart from the moves.
async function drag(page, from, to, steps) {
  const finger = await page.touchscreen.touchStart(from.x, from.y);
  await sleep(600);
  for (let i = 1; i <= steps; i++) {
    await finger.move(from.x + ((to.x - from.x) * i) / steps, from.y + ((to.y - from.y) * i) / steps);
    await sleep(250);
  }
  await sleep(400);
  await finger.end();
}

async function shoot(page, name) {
  if (!args.shots) return;
  fs.mkdirSync(args.shots, { recursive: true });
  const file = path.join(args.shots, `${name}-${page.viewport().width}x${page.viewport().height}.png`);
  await page.screenshot({ path: file });
  console.log(`browser: picture ${file}`);
}

// Start screen, tap to start, the card choice picked by a tap, a drag that steers.
async function play(browser, base, viewport) {
  const page = await open(browser, base, "", viewport);
  const ready = await until(page, (s) => s.run && s.run.canStart, "the start screen");
  check(`page loads at ${viewport.width}x${viewport.height} (${page.loadMs} ms)`, ready.run.canStart);
  await sleep(500);
  await shoot(page, "start");

  // On "TAP TO START", above the start screen's shop.
  await page.touchscreen.tap(viewport.width / 2, viewport.height * 0.4);
  const running = await until(page, (s) => !s.run.canStart, "the run to start", 30000)
    .catch(() => null);
  check("a tap starts a run", !!running);
  const screen = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    return { fullscreen: !!document.fullscreenElement, pixels: [c.width, c.height],
             css: [c.clientWidth, c.clientHeight], ratio: devicePixelRatio };
  });
  check("the canvas takes the screen's size and pixel ratio, and the tap goes full screen",
        screen.fullscreen && Math.abs(screen.pixels[0] - screen.css[0] * screen.ratio) < 1 &&
          Math.abs(screen.pixels[1] - screen.css[1] * screen.ratio) < 1,
        `${screen.pixels.join("x")} pixels for ${screen.css.join("x")} at ${screen.ratio}, ` +
          `full screen ${screen.fullscreen}`);

  const choice = await until(page, (s) => s.cards && s.cards.open && s.cards.shown.length > 0,
                             "a card choice");
  await sleep(2500);  // the cards slide in
  await shoot(page, "cards");
  const card = choice.cards.shown[0];
  const at = cardPoint(viewport, card.slot);
  // A card takes taps once it has slid in; on a slow software renderer that may be later.
  let picked = null;
  for (let tries = 0; tries < 4 && !picked; tries++) {
    await page.touchscreen.tap(at.x, at.y);
    picked = await until(page, (s) => !s.cards.open && s.cards.chosen !== null,
                         "the card to be taken", 4000).catch(() => null);
  }
  check(`a tap picks the card ${card.ability} (slot ${card.slot})`,
        !!picked && picked.cards.chosen === card.slot,
        picked ? `chosen ${picked.cards.chosen}` : "the choice stayed open");

  // Steering: a finger dragged to the right moves the hero's steering target, and the hero, along x.
  await until(page, (s) => s.run.isRunning, "the run to go on", 30000);
  const before = (await state(page)).hero.position[0];
  const y = viewport.height * 0.75;
  await drag(page, { x: viewport.width * 0.5, y }, { x: viewport.width * 0.85, y }, 12);
  const after = (await state(page)).hero.position[0];
  check("a drag steers the hero", Math.abs(after - before) > 0.25,
        `hero x ${before.toFixed(2)} -> ${after.toFixed(2)}`);
  await shoot(page, "fight");

  // The page hidden (another tab, the phone's home screen) holds the game; shown, it goes on.
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  await setHidden(true);
  const held = await until(page, (s) => s.timeScale === 0, "the game to hold", 20000).catch(() => null);
  await setHidden(false);
  const resumed = await until(page, (s) => s.timeScale === 1, "the game to go on", 20000).catch(() => null);
  check("a hidden page holds the game and a shown one lets it go on", !!held && !!resumed);
  await page.close();
  return ready.levelId;
}

async function main() {
  const { server, files, address } = await serve(path.resolve(args.app), 0);
  for (const name of ["/stormlane.wasm", "/stormlane.data", "/stormlane.js"]) {
    const f = files.get(name);
    console.log(`browser: ${name.slice(1)} ${f.body.length} bytes, ${f.gzipped.length} gzipped`);
  }
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "stormlane-chromium-"));
  const browser = await launch(profile);
  try {
    const firstLevel = await play(browser, address, phone);
    if (args.shots)
      await play(browser, address, { width: 412, height: 915, deviceScaleFactor: 2.625,
                                     isMobile: true, hasTouch: true });

    // The bot's fight and the end screen: the bot plays the first level unseen; only the last
    // frame is drawn, and the program's own picture of it (--screenshot) is taken out of the page.
    if (args.shots)
      for (const viewport of [phone, { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true }])
        for (const [name, frames] of [["bot-fight", 1500], ["end", 6168]]) {  // won at 6167
          const bot = await open(browser, address, `headless&autoplay&seed=${botSeed}&frames=${frames}&screenshot=/tmp/${name}.png`, viewport);
          await bot.waitForFunction(() => window.stormlane.exitStatus !== null, { timeout: 240000 });
          const png = await bot.evaluate((file) => {
            const bytes = window.Module.FS.readFile(file);
            let text = "";
            for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
            return btoa(text);
          }, `/tmp/${name}.png`);
          const file = path.join(args.shots, `${name}-${viewport.width}x${viewport.height}.png`);
          fs.writeFileSync(file, Buffer.from(png, "base64"));
          console.log(`browser: picture ${file}`);
          await bot.close();
        }

    // Saves: the bot wins the first level with the player's data folder (IndexedDB); a reload
    // as the player then starts from the level it reached.
    const bot = await open(browser, address, `headless&autoplay&seed=${botSeed}&data-dir=/data/stormlane&frames=7000`, phone);
    await bot.waitForFunction(() => window.stormlane.exitStatus !== null, { timeout: 240000 });
    await bot.waitForFunction(() => !window.Module.savesPending, { timeout: 30000 });
    const saved = JSON.parse(await bot.evaluate(() => window.stormlane.readFile("/data/stormlane/prefs.json")));
    await bot.close();
    const player = await open(browser, address, "", phone);
    const reloaded = await until(player, (s) => s.run && s.run.canStart, "the start screen");
    check("the saved level survives a reload",
          saved.LevelID > firstLevel && reloaded.levelId === saved.LevelID,
          `level ${firstLevel} at first, the bot saved ${saved.LevelID}, after the reload ${reloaded.levelId}`);
    await player.close();

    // The same recording in the browser and natively: the same end state, byte for byte.
    const recording = fs.readFileSync(args.replay, "utf8");
    const native = fs.readFileSync(args["native-state"], "utf8");
    const replay = await open(browser, address, "headless&replay=/replay/run.json&state=/tmp/state.json",
                              phone, { "/replay/run.json": recording });
    await replay.waitForFunction(() => window.stormlane.exitStatus !== null, { timeout: 240000 });
    const status = await replay.evaluate(() => window.stormlane.exitStatus);
    const web = await replay.evaluate(() => window.stormlane.readFile("/tmp/state.json"));
    await replay.close();
    // Byte for byte, or else every difference a number within a millionth of its size: the
    // hero's position can round differently in the last bits of a float (the native Bullet
    // steps with SSE arithmetic, the wasm one with scalar arithmetic, and the two C libraries'
    // maths differ), which the line lists.
    const diff = web && web !== native ? compare(JSON.parse(native), JSON.parse(web)) : { lines: [], close: true };
    check("a native recording ends in the same --state in the browser",
          status === 0 && web !== null && diff.close,
          status !== 0 ? `exit status ${status}` : web === native ? "byte-identical"
            : `not byte-identical: ${diff.lines.join("; ")}`);

    if (args.measure) await measure(browser, address);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  const failed = results.filter((r) => !r.ok).length;
  console.log(`${results.length - failed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

// The JSON paths whose values differ, with both values; close when each is a number within a
// millionth of its size.
function compare(a, b, where = "", out = { lines: [], close: true }) {
  if (typeof a === "object" && a && typeof b === "object" && b) {
    for (const key of new Set([...Object.keys(a), ...Object.keys(b)]))
      compare(a[key], b[key], `${where}/${key}`, out);
  } else if (JSON.stringify(a) !== JSON.stringify(b)) {
    const near = typeof a === "number" && typeof b === "number" &&
                 Math.abs(a - b) <= 1e-6 * Math.max(1, Math.abs(a));
    out.close = out.close && near;
    out.lines.push(`${where}: native ${JSON.stringify(a)}, browser ${JSON.stringify(b)}`);
  }
  return out;
}

// First load (page to main running) on localhost, then over a 10 Mbit/s link, each with an
// empty cache.
async function measure(browser, base) {
  for (const link of [null, { download: 10e6 / 8, upload: 10e6 / 8, latency: 20 }]) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(phone);
    if (link) await page.emulateNetworkConditions(link);
    const started = Date.now();
    await page.goto(base, { waitUntil: "load" });
    await page.waitForFunction(() => window.stormlane && window.stormlane.started, { timeout: 120000 });
    const loaded = Date.now() - started;
    await page.waitForFunction(() => { const s = window.stormlane.state(); return s && s.run.canStart; },
                               { timeout: 120000 });
    console.log(`browser: first load ${link ? "at 10 Mbit/s" : "on localhost"}: main after ${loaded} ms, ` +
                `start screen after ${Date.now() - started} ms`);
    await context.close();
  }
}

main().catch((e) => {
  console.error("browser: FAILED -", e.stack || e);
  console.log(`${results.filter((r) => r.ok).length} passed, ${results.filter((r) => !r.ok).length + 1} failed`);
  process.exit(1);
});
