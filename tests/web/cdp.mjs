// A small client of Chromium's DevTools protocol: starts Debian's chromium headless on a fresh
// profile, opens a page and drives it, through Debian's node-ws.
import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import { mkdtempSync, readFileSync, rmSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const WebSocket = createRequire(import.meta.url)('/usr/share/nodejs/ws');
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export class Browser {
  static async launch({ width = 1280, height = 720, extra = [] } = {}) {
    const profile = mkdtempSync(join(tmpdir(), 'bogie-drift-chromium-'));
    const args = [
      '--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
      '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
      '--disable-quic', '--disable-default-apps', '--mute-audio', '--autoplay-policy=no-user-gesture-required',
      '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
      `--user-data-dir=${profile}`, `--window-size=${width},${height}`, '--remote-debugging-port=0', ...extra, 'about:blank',
    ];
    // Chromium refuses its sandbox to root.
    if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
    const proc = spawn(process.env.CHROMIUM || 'chromium', args, { stdio: ['ignore', 'ignore', 'pipe'] });
    let stderr = '';
    proc.stderr.on('data', (d) => { stderr += d; });
    const portFile = join(profile, 'DevToolsActivePort');
    for (let i = 0; i < 300 && !existsSync(portFile); i++) {
      if (proc.exitCode !== null) throw new Error('chromium exited: ' + stderr.slice(-2000));
      await sleep(100);
    }
    if (!existsSync(portFile)) throw new Error('chromium did not open its DevTools port');
    const port = readFileSync(portFile, 'utf8').split('\n')[0];
    const targets = await (await fetch(`http://127.0.0.1:${port}/json/list`)).json();
    const page = targets.find((t) => t.type === 'page');
    const browser = new Browser(proc, profile);
    browser.port = port;
    await browser.connect(page.webSocketDebuggerUrl);
    return browser;
  }

  /// Another tab of the same browser (one profile: the same site's storage and locks), driven as
  /// this one is; its close() closes the tab only.
  async tab() {
    const target = await (await fetch(`http://127.0.0.1:${this.port}/json/new?about:blank`, { method: 'PUT' })).json();
    const tab = new Browser(null, null);
    tab.port = this.port;
    tab.targetId = target.id;
    await tab.connect(target.webSocketDebuggerUrl);
    return tab;
  }

  /// Shows this tab in front of the others, as a click on it would.
  async front() {
    await this.send('Page.bringToFront');
  }

  constructor(proc, profile) {
    this.proc = proc;
    this.profile = profile;
    this.next = 1;
    this.pending = new Map();
    this.listeners = [];
    this.console = [];
  }

  connect(url) {
    return new Promise((resolve, reject) => {
      this.ws = new WebSocket(url);
      this.ws.onopen = resolve;
      this.ws.onerror = () => reject(new Error('cannot reach chromium at ' + url));
      this.ws.onmessage = (event) => {
        const msg = JSON.parse(event.data);
        if (msg.id && this.pending.has(msg.id)) {
          const { resolve: ok, reject: fail } = this.pending.get(msg.id);
          this.pending.delete(msg.id);
          if (msg.error) fail(new Error(msg.error.message)); else ok(msg.result);
        } else if (msg.method) {
          if (msg.method === 'Runtime.consoleAPICalled')
            this.console.push(msg.params.args.map((a) => a.value ?? a.description).join(' '));
          if (msg.method === 'Runtime.exceptionThrown')
            this.console.push('exception: ' + (msg.params.exceptionDetails.exception?.description || msg.params.exceptionDetails.text));
          for (const l of this.listeners) l(msg);
        }
      };
    });
  }

  send(method, params = {}) {
    const id = this.next++;
    this.ws.send(JSON.stringify({ id, method, params }));
    return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject }));
  }

  async open(url, { width, height, mobile = false, scale = 1 }) {
    await this.send('Runtime.enable');
    await this.send('Page.enable');
    await this.resize({ width, height, mobile, scale });
    if (mobile) await this.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    await this.navigate(url);
  }

  async resize({ width, height, mobile = false, scale = 1 }) {
    await this.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: scale, mobile });
  }

  async navigate(url) {
    const loaded = new Promise((resolve) => {
      const l = (msg) => { if (msg.method === 'Page.loadEventFired') { this.listeners.splice(this.listeners.indexOf(l), 1); resolve(); } };
      this.listeners.push(l);
    });
    await this.send('Page.navigate', { url });
    await loaded;
  }

  async reload() {
    const loaded = new Promise((resolve) => {
      const l = (msg) => { if (msg.method === 'Page.loadEventFired') { this.listeners.splice(this.listeners.indexOf(l), 1); resolve(); } };
      this.listeners.push(l);
    });
    await this.send('Page.reload', { ignoreCache: false });
    await loaded;
  }

  /// The value of a JavaScript expression in the page (promises awaited).
  async eval(expression) {
    const r = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error(expression + ': ' + (r.exceptionDetails.exception?.description || r.exceptionDetails.text));
    return r.result.value;
  }

  /// Waits until the expression is true; throws with `what` after `seconds`.
  async waitFor(expression, what, seconds = 30) {
    const end = Date.now() + seconds * 1000;
    while (Date.now() < end) {
      if (await this.eval(expression)) return;
      await sleep(50);
    }
    throw new Error('timed out waiting for ' + what + '\n--- page console ---\n' + this.console.slice(-40).join('\n'));
  }

  static keys = {
    Return: { key: 'Enter', code: 'Enter', keyCode: 13 }, Space: { key: ' ', code: 'Space', keyCode: 32 },
    Escape: { key: 'Escape', code: 'Escape', keyCode: 27 }, Up: { key: 'ArrowUp', code: 'ArrowUp', keyCode: 38 },
    Down: { key: 'ArrowDown', code: 'ArrowDown', keyCode: 40 }, W: { key: 'w', code: 'KeyW', keyCode: 87 },
    S: { key: 's', code: 'KeyS', keyCode: 83 },
  };

  async key(name, type) {
    const k = Browser.keys[name];
    await this.send('Input.dispatchKeyEvent', { type, key: k.key, code: k.code, windowsVirtualKeyCode: k.keyCode,
                                                nativeVirtualKeyCode: k.keyCode, text: type === 'keyDown' && k.key.length === 1 ? k.key : undefined });
  }

  /// Presses and releases a key, holding it for `ms`.
  async press(name, ms = 80) {
    await this.key(name, 'keyDown');
    await sleep(ms);
    await this.key(name, 'keyUp');
  }

  async click(x, y) {
    await this.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y });
    await this.send('Input.dispatchMouseEvent', { type: 'mousePressed', x, y, button: 'left', buttons: 1, clickCount: 1 });
    await sleep(80);
    await this.send('Input.dispatchMouseEvent', { type: 'mouseReleased', x, y, button: 'left', buttons: 0, clickCount: 1 });
  }

  async tap(x, y) {
    const point = [{ x, y, id: 0 }];
    await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point });
    await sleep(60);
    await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  async screenshot() {
    const r = await this.send('Page.captureScreenshot', { format: 'png' });
    return Buffer.from(r.data, 'base64');
  }

  async close() {
    if (!this.proc) {
      // A tab goes as a player closes it: its page hears that it goes away.
      try { await fetch(`http://127.0.0.1:${this.port}/json/close/${this.targetId}`); } catch { /* already gone */ }
      this.ws.close();
      return;
    }
    try { await this.send('Browser.close'); } catch { /* already gone */ }
    await Promise.race([new Promise((r) => this.proc.once('exit', r)), sleep(3000)]);
    if (this.proc.exitCode === null) this.proc.kill('SIGKILL');
    rmSync(this.profile, { recursive: true, force: true });
  }
}
