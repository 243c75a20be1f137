// The web page in a real browser: serves build/web/ on the loopback address as a plain static
// server would, opens it in headless Chromium and plays it with keys, as a player would.
//   node tests/web/page-test.mjs WEB_DIR [SCREENSHOT_DIR]
// Checks: the splash then the title drawn (their colours in the canvas), a key reaching the
// menu, a run started and a crash reached with keys, the music sounding, a preference changed
// in the menu and still set after a reload, a second tab of the site playing without saving and
// saying so. Prints the page's size, the time to its first frame
// and the cost of the run's frames (figures, never judged against a clock).
import { createServer } from 'node:http';
import { readFileSync, statSync, mkdirSync, writeFileSync } from 'node:fs';
import { join, normalize, extname } from 'node:path';
import { Browser } from './cdp.mjs';

const [webDir, shotDir] = process.argv.slice(2);
if (!webDir) {
  console.error('usage: page-test.mjs WEB_DIR [SCREENSHOT_DIR]');
  process.exit(2);
}
for (const f of ['index.html', 'bogie-drift.js', 'bogie-drift.wasm', 'bogie-drift.data']) {
  try { statSync(join(webDir, f)); } catch { console.error(`page-test: ${join(webDir, f)} is missing; run tools/web/build`); process.exit(1); }
}

// A plain static server: the file, its type and its length, no other header.
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
let served = 0;
const server = createServer((req, res) => {
  const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
  const file = join(webDir, path === '/' ? 'index.html' : path);
  try {
    const body = readFileSync(file);
    served += body.length;
    res.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream', 'Content-Length': body.length });
    res.end(body);
  } catch {
    res.writeHead(404).end();
  }
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const url = `http://127.0.0.1:${server.address().port}/`;

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
  return ok;
}

// Installed in the page: counts, in the frame just drawn, the share of canvas pixels near each
// colour (WebGL keeps a frame's pixels only until the frame's task ends, so the count runs in
// the frame callback itself). Also keeps every frame's time and watches the sound the page makes.
const probe = `(() => {
  if (window.probe) return;
  const shown = Module.onFrame;
  window.probe = { frameAt: [], colours: null, done: null, sound: { peaks: [] } };
  Module.onFrame = function (ms) {
    shown(ms);
    probe.frameAt.push(performance.now());
    if (!probe.done) return;
    const c = document.createElement('canvas');
    c.width = Module.canvas.width; c.height = Module.canvas.height;
    const g = c.getContext('2d');
    g.drawImage(Module.canvas, 0, 0);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    const want = probe.colours.map((h) => [1, 3, 5].map((i) => parseInt(h.substr(i, 2), 16)));
    const counts = want.map(() => 0);
    for (let i = 0; i < px.length; i += 4)
      for (let k = 0; k < want.length; k++)
        if (Math.abs(px[i] - want[k][0]) <= 6 && Math.abs(px[i + 1] - want[k][1]) <= 6 && Math.abs(px[i + 2] - want[k][2]) <= 6) counts[k]++;
    const done = probe.done; probe.done = null;
    done(counts.map((n) => n / (px.length / 4)));
  };
})()`;
const shares = (b, colours) => b.eval(`new Promise((r) => { probe.colours = ${JSON.stringify(colours)}; probe.done = r; })`);
// Every buffer the page hands the speakers: how many carry sound.
const listen = `(() => {
  const node = Module.SDL2 && Module.SDL2.audio && Module.SDL2.audio.scriptProcessorNode;
  if (!node || node.listened) return !!node;
  const fill = node.onaudioprocess;
  node.onaudioprocess = function (e) {
    fill.call(this, e);
    const d = e.outputBuffer.getChannelData(0);
    let peak = 0;
    for (let i = 0; i < d.length; i++) peak = Math.max(peak, Math.abs(d[i]));
    probe.sound.peaks.push(peak);
  };
  node.listened = true;
  return true;
})()`;
// Samples the frames while `holds` is true, until `good` takes their shares (at most 10 s).
async function sharesUntil(b, holds, colours, good) {
  let last = colours.map(() => 0);
  for (const end = Date.now() + 10000; Date.now() < end && (await b.eval(holds));) {
    last = await shares(b, colours);
    if (good(last)) return { seen: true, shares: last };
    await sleep(100);
  }
  return { seen: false, shares: last };
}
const report = (b) => b.eval('Module.gameReport()');
async function shot(b, name) {
  if (!shotDir) return;
  mkdirSync(shotDir, { recursive: true });
  writeFileSync(join(shotDir, name), await b.screenshot());
}

const desktop = await Browser.launch({ width: 1280, height: 720 });
try {
  const opened = Date.now();
  await desktop.open(url, { width: 1280, height: 720 });
  await desktop.waitFor('typeof Module === "object" && Module.frames > 0', 'the first frame', 60);
  const firstFrameMs = await desktop.eval('Module.firstFrameMs');
  const firstVisit = served;
  await desktop.eval(probe);

  // The splash: the studio's emblem and name fading in from black.
  await desktop.waitFor('Module.gameReport().scene === 0', 'the splash');
  const splash = await sharesUntil(desktop, 'Module.gameReport().scene === 0', ['#E8B44A', '#2E3A59'],
                                   (c) => c[0] > 0.005 && c[1] > 0.02);
  check(splash.seen, `the splash is drawn: the emblem's gold ${splash.shares[0].toFixed(4)}, its navy and the name ${splash.shares[1].toFixed(4)}`);
  await shot(desktop, 'desktop-splash.png');

  // The title; a first visit shows the comic on it: its two speech boxes.
  await desktop.waitFor('Module.gameReport().scene === 1', 'the title', 30);
  const comic = await sharesUntil(desktop, 'Module.gameReport().scene === 1', ['#FFE27A', '#D9C2F0'],
                                  (c) => c[0] > 0.05 && c[1] > 0.05);
  check(comic.seen, `the title's comic is drawn: yellow box ${comic.shares[0].toFixed(3)}, purple box ${comic.shares[1].toFixed(3)}`);
  await shot(desktop, 'desktop-comic.png');
  check(await desktop.eval(listen), 'the page opened the audio');

  // Keys reach the menu: the first press on the comic holds, the second skips to the menu.
  await desktop.press('Return');
  await sleep(300);
  await desktop.press('Return');
  await desktop.waitFor('Module.gameReport().logic.state === "Menu"', 'the menu after Return');
  check(true, 'Return on the title opens the menu');
  await desktop.eval('probe.sound.peaks = []');
  await sleep(1500);
  // The menu's music, from its first sound on, with no silent buffer: the songs are made in time.
  const peaks = await desktop.eval('probe.sound.peaks');
  const playing = peaks.slice(Math.max(0, peaks.findIndex((p) => p > 0.01)));
  const silent = playing.filter((p) => p <= 0.01).length;
  check(playing.length > 20 && silent === 0,
        `the music sounds without a gap: ${playing.length - silent} of the ${playing.length} buffers since it began carry sound`);
  await shot(desktop, 'desktop-menu.png');

  // A run with keys, to its crash; the frames of the run are measured.
  await desktop.press('Return');
  await desktop.waitFor('Module.gameReport().logic.state === "Playing"', 'the run after Return', 30);
  check(true, 'Return in the menu starts a run');
  const runStart = await desktop.eval('({ frames: probe.frameAt.length, work: Module.frameWork.length })');
  await desktop.press('Up', 300);
  await desktop.press('W', 300);
  await shot(desktop, 'desktop-run.png');
  await desktop.waitFor('Module.gameReport().logic.state === "Lost"', 'the crash', 90);
  const lost = await report(desktop);
  check(lost.lastRun && typeof lost.lastRun.cause === 'string' && lost.lastRun.time > 0,
        `the run ends in a crash: ${lost.lastRun.cause} after ${lost.lastRun.time} s`);
  await shot(desktop, 'desktop-crash.png');
  const run = await desktop.eval(`(() => {
    const at = probe.frameAt.slice(${runStart.frames}), work = Module.frameWork.slice(${runStart.work}).sort((a, b) => a - b);
    const gaps = at.slice(1).map((t, i) => t - at[i]).sort((a, b) => a - b);
    const q = (a, p) => a[Math.min(a.length - 1, Math.floor(p * a.length))];
    return { frames: at.length, interval: q(gaps, 0.5), interval95: q(gaps, 0.95), work: q(work, 0.5), work95: q(work, 0.95), workMax: work[work.length - 1] };
  })()`);

  // A preference changed in the menu (the music switch, bottom right) survives a reload.
  await desktop.press('Escape');
  await desktop.waitFor('Module.gameReport().logic.state === "Menu"', 'the menu after the crash');
  await sleep(500);
  const before = (await report(desktop)).logic.prefs.music;
  await desktop.click(972, 671);
  await desktop.waitFor(`Module.gameReport().logic.prefs.music === ${!before}`, 'the music switch to flip');
  check(true, `the music switch turns the music ${before ? 'off' : 'on'}`);
  await shot(desktop, 'desktop-menu-music-switched.png');

  // Escape goes back to the title, now without the comic: its sky, its name and its prompt.
  await desktop.press('Escape');
  await desktop.waitFor('Module.gameReport().scene === 1', 'the title after Escape');
  const title = await sharesUntil(desktop, 'Module.gameReport().scene === 1', ['#B2CCD3', '#1B2238', '#8A3B2E'],
                                  (c) => c[0] > 0.3 && c[1] > 0.002 && c[2] > 0.0005);
  check(title.seen, `the title is drawn: sky ${title.shares[0].toFixed(3)}, name ${title.shares[1].toFixed(4)}, prompt ${title.shares[2].toFixed(4)}`);
  await shot(desktop, 'desktop-title.png');

  await desktop.reload();
  await desktop.waitFor('typeof Module === "object" && Module.frames > 0', 'the first frame after the reload', 60);
  await desktop.waitFor('(r => r.logic && r.logic.prefs)(Module.gameReport())', 'the game after the reload');
  const after = (await report(desktop)).logic.prefs.music;
  check(after === !before, `after a reload the music is still ${after ? 'on' : 'off'}`);
  check(await desktop.eval('Module.holdsDataFolder === true'), 'the reloaded page saves: the page it replaced let the data folder go');

  // A second tab of the site: the first one saves, so the second plays without saving and says
  // why; what it does leaves the stored progress as the first one saved it.
  const stored = `new Promise((done, fail) => {
    const open = indexedDB.open('/data');
    open.onerror = () => fail(open.error);
    open.onsuccess = () => {
      const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('/data/progress.store');
      get.onsuccess = () => { done(get.result ? new TextDecoder().decode(get.result.contents) : null); open.result.close(); };
    };
  })`;
  const noticeShown = '!!n && !n.hidden';
  const second = await desktop.tab();
  try {
    await second.open(url, { width: 1280, height: 720 });
    await second.front();
    await second.waitFor('typeof Module === "object" && Module.frames > 0', 'the first frame of the second tab', 60);
    await second.waitFor('(r => r.logic && r.logic.prefs)(Module.gameReport())', 'the game in the second tab');
    const notice = await second.eval(`(n => ({ held: Module.holdsDataFolder, shown: ${noticeShown},
                                                 text: n ? n.textContent.replace(/\\s+/g, ' ').trim() : '' }))(document.getElementById('notice'))`);
    check(notice.held === false && notice.shown && notice.text.includes('This tab plays without saving'),
          `a second tab plays without saving and says why: "${notice.text.slice(0, 70)}…"`);
    check((await report(second)).logic.prefs.music === after, 'the second tab plays with the progress the first one saved');
    await sleep(1500);
    await shot(second, 'desktop-second-tab.png');
    const saved = await desktop.eval(stored);
    check(typeof saved === 'string' && saved.includes('musicOn'), 'the first tab\'s progress is in the browser\'s storage');
    // The key that closes the message is the message's; two more reach the menu.
    await second.press('Return');
    check(!(await second.eval(`(n => ${noticeShown})(document.getElementById('notice'))`)), 'a key closes the message');
    await second.waitFor('Module.gameReport().scene === 1', 'the title of the second tab', 30);
    await second.press('Return');
    await sleep(300);
    await second.press('Return');
    await second.waitFor('Module.gameReport().logic.state === "Menu"', 'the menu of the second tab');
    check(!('unsavedNotice' in (await report(second))), 'the game adds no notice of its own to the page\'s');
    await sleep(500);
    await second.click(972, 671);
    await second.waitFor(`Module.gameReport().logic.prefs.music === ${!after}`, 'the second tab\'s music switch to flip');
    await second.eval('Module._bogie_pause(1)');  // out of sight: a tab that saved would save now
    await sleep(500);
    check(await second.eval('Module.savesKept') === 0 && (await desktop.eval(stored)) === saved,
          'the second tab\'s switch and pause leave the stored progress as the first tab saved it');
  } catch (e) {
    check(false, e.message);
  } finally {
    await second.close();
  }
  await desktop.front();
  await desktop.reload();
  await desktop.waitFor('typeof Module === "object" && Module.frames > 0', 'the first frame after the second tab closed', 60);
  await desktop.waitFor('(r => r.logic && r.logic.prefs)(Module.gameReport())', 'the game after the second tab closed');
  check((await report(desktop)).logic.prefs.music === after && (await desktop.eval('Module.holdsDataFolder === true')),
        `the first tab still saves, and its music is still ${after ? 'on' : 'off'}`);

  console.log(`figures: the page is ${(firstVisit / 1048576).toFixed(2)} MB served on a first visit ` +
              `(${(statSync(join(webDir, 'bogie-drift.wasm')).size / 1048576).toFixed(2)} MB module, ` +
              `${(statSync(join(webDir, 'bogie-drift.data')).size / 1048576).toFixed(2)} MB content); ` +
              `first frame ${firstFrameMs.toFixed(0)} ms after the page began (${Date.now() - opened} ms for the whole check)`);
  console.log(`figures: the run's ${run.frames} frames came every ${run.interval.toFixed(1)} ms (95%: ${run.interval95.toFixed(1)} ms); ` +
              `the game's work in a frame ${run.work.toFixed(2)} ms (95%: ${run.work95.toFixed(2)} ms, most ${run.workMax.toFixed(1)} ms)`);
} catch (e) {
  check(false, e.message);
} finally {
  await desktop.close();
}

// A phone held upright: the page plays it as a phone (touch steering, the phone's screen fitted).
const phone = await Browser.launch({ width: 412, height: 915 });
try {
  await phone.open(url, { width: 412, height: 915, mobile: true, scale: 2.625 });
  await phone.waitFor('typeof Module === "object" && Module.frames > 0', 'the first frame on the phone', 60);
  check((await phone.eval('Module.arguments')).includes('--phone'), 'a touch screen plays as a phone');
  await phone.waitFor('Module.gameReport().scene === 1', 'the title on the phone', 30);
  await phone.tap(206, 450);
  await sleep(1500);
  await shot(phone, 'phone-title.png');
  await phone.tap(206, 450);
  await phone.waitFor('Module.gameReport().logic.state === "Menu"', 'the menu after a tap on the phone');
  check(true, 'a tap on the title opens the menu on the phone');
  await sleep(800);
  await shot(phone, 'phone-menu.png');
} catch (e) {
  check(false, e.message);
} finally {
  await phone.close();
}

// A browser without WebAssembly, or without WebGL, gets the page's message instead of the game.
for (const [what, flags, script, says] of [['WebAssembly', [], 'delete window.WebAssembly', 'needs a browser with WebAssembly'],
                                           ['WebGL', ['--disable-webgl', '--disable-3d-apis'], '', 'needs WebGL']]) {
  const bare = await Browser.launch({ width: 800, height: 600, extra: flags });
  try {
    if (script) await bare.send('Page.addScriptToEvaluateOnNewDocument', { source: script });
    await bare.open(url, { width: 800, height: 600 });
    const text = await bare.eval('document.getElementById("status").textContent');
    const fetched = await bare.eval('performance.getEntriesByType("resource").map((r) => r.name).filter((n) => /wasm|data/.test(n)).length');
    check(text.includes(says) && fetched === 0, `without ${what} the page says so and loads nothing: "${text.slice(0, 60)}…"`);
    await shot(bare, `no-${what.toLowerCase()}.png`);
  } catch (e) {
    check(false, e.message);
  } finally {
    await bare.close();
  }
}
server.close();
process.exit(failures ? 1 : 0);
