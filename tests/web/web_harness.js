// Serves a copy of the site on a loopback port of its own, drives Debian's chromium
// at it, and watches for console errors and requests outside the site's folder.
'use strict';
const { spawn, spawnSync, execFileSync } = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');

// The one cap of every wait: only a hang reaches it, on two busy cores as on fifteen.
const CAP_MS = 90000;

// The network is closed: nothing in the background may try it.
const CHROMIUM_ARGS = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--no-first-run', '--disable-gpu'];

function findChromium() {
  if (process.env.KUKKA_CHROMIUM) return process.env.KUKKA_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch (e) { /* the next one */ }
    }
  }
  throw new Error('no chromium on PATH (KUKKA_CHROMIUM names another)');
}

function fail(message) {
  throw new Error(message);
}

function expect(condition, message) {
  if (!condition) fail(message);
}

// The site is copied under a folder of its own, so that a request outside it shows.
function copySite(site, work) {
  const root = path.join(work, 'serve');
  const folder = path.join(root, 'kukkaviisari');
  fs.mkdirSync(folder, { recursive: true });
  for (const name of fs.readdirSync(site)) fs.copyFileSync(path.join(site, name), path.join(folder, name));
  return { root, folder };
}

// The project's own server (what scripts/run --web starts) on a port the system picks;
// its address comes from its first line.
const SERVE_SITE = path.join(__dirname, '../../frontends/web/serve_site.py');
function startServer(root, extra) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', SERVE_SITE, root, '--port', '0'].concat(extra || []),
      { stdio: ['ignore', 'pipe', 'pipe'] });
    let out = '', err = '';
    const timer = setTimeout(() => reject(new Error('the server did not start: ' + out + err)), CAP_MS);
    server.stdout.on('data', (chunk) => {
      out += chunk;
      const m = /http:\/\/[^:]+:(\d+)\//.exec(out);
      if (m) {
        clearTimeout(timer);
        resolve({ process: server, port: Number(m[1]), out });
      }
    });
    server.stderr.on('data', (chunk) => { err += chunk; });
    server.on('exit', (code) => reject(new Error('the server ended: ' + code + ' ' + err)));
  });
}

const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.bmp': 'image/bmp', '.json': 'application/json' };

// A static server of the test's own, in this process: `headersFor(name)` adds each file's
// headers (by its name in the folder); Last-Modified is the file's time, as static hosts send it.
// `send(name, body, response)`, where given, writes a body as it pleases (in parts, say).
function startHeaderServer(root, headersFor, send) {
  const server = http.createServer((request, response) => {
    let file;
    try {
      let local = decodeURIComponent(new URL(request.url, 'http://host').pathname);
      if (local.endsWith('/')) local += 'index.html';
      file = path.join(root, path.normalize(local));
    } catch (e) { file = ''; }
    let stat = null;
    try { if (file.startsWith(root + path.sep)) stat = fs.statSync(file); } catch (e) { /* none */ }
    if (!stat || !stat.isFile()) {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found');
      return;
    }
    const modified = new Date(Math.floor(stat.mtimeMs / 1000) * 1000);
    const headers = Object.assign({ 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Last-Modified': modified.toUTCString() }, headersFor(path.basename(file)));
    const since = Date.parse(request.headers['if-modified-since'] || '');
    if (!Number.isNaN(since) && modified.getTime() <= since) {
      response.writeHead(304, headers);
      response.end();
      return;
    }
    const body = fs.readFileSync(file);
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers);
    if (request.method === 'HEAD') response.end();
    else if (send) send(path.basename(file), body, response);
    else response.end(body);
  });
  return new Promise((resolve, reject) => {
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => resolve({ server, port: server.address().port }));
  });
}

function killPid(child) {
  if (child && child.pid && child.exitCode === null && child.signalCode === null) {
    try { process.kill(child.pid, 'SIGTERM'); } catch (e) { /* already gone */ }
  }
}

class Session {
  constructor(options) {
    this.options = options;
    this.problems = [];
  }

  async start(contextOptions) {
    this.work = fs.mkdtempSync(path.join(os.tmpdir(), 'kukka-web-'));
    const { root, folder } = copySite(this.options.site, this.work);
    this.folder = folder;
    this.server = this.options.headers || this.options.send
      ? await startHeaderServer(root, this.options.headers || (() => ({})), this.options.send) : await startServer(root);
    this.base = `http://127.0.0.1:${this.server.port}/kukkaviisari/`;
    // A server of our own, so that its process is known and ended by its id.
    this.browserServer = await chromium.launchServer({ executablePath: findChromium(), args: CHROMIUM_ARGS });
    this.browserProcess = this.browserServer.process();
    this.browser = await chromium.connect(this.browserServer.wsEndpoint());
    // A Finnish browser unless the case says otherwise: the page takes the browser's language.
    this.context = await this.browser.newContext(Object.assign({ viewport: { width: 640, height: 600 }, locale: 'fi-FI' },
      contextOptions || {}));
    this.context.on('request', (request) => {
      const url = request.url();
      // A screenshot's download is a blob of the page's own memory; a data: URL is no request.
      if (!url.startsWith(this.base) && !url.startsWith('blob:') && !url.startsWith('data:')) this.problems.push('request outside the site: ' + url);
    });
    this.page = await this.newPage();
    return this.page;
  }

  async newPage() {
    const page = await this.context.newPage();
    page.on('console', (m) => { if (m.type() === 'error') this.problems.push('console error: ' + m.text()); });
    page.on('pageerror', (e) => this.problems.push('page error: ' + e.message));
    return page;
  }

  async open(page) {
    await (page || this.page).goto(this.base);
  }

  async stop() {
    try {
      if (this.browser) await this.browser.close();
      if (this.browserServer) await this.browserServer.close();
    } finally {
      killPid(this.browserProcess);
      if (this.server && this.server.process) killPid(this.server.process);
      if (this.server && this.server.server) {
        this.server.server.closeAllConnections();
        this.server.server.close();
      }
      if (this.work) fs.rmSync(this.work, { recursive: true, force: true });
    }
  }

  checkClean() {
    expect(this.problems.length === 0, this.problems.join('\n'));
  }
}

// The screen's text grid, as the copy shortcut gives it.
async function screenText(page) {
  return page.evaluate(() => typeof Module !== 'undefined' && Module.calledRun
    ? UTF8ToString(Module._kukka_web_screen_text()) : '');
}

// Which of the program's screens the page shows: "menu", "question 3", "" before the program runs.
async function screenId(page) {
  return page.evaluate(() => typeof Module !== 'undefined' && Module.calledRun
    ? UTF8ToString(Module._kukka_web_screen_id()) : '');
}

// The program's texts from its own catalogue: tools/print_texts, which ctest names in KUKKA_PRINT_TEXTS.
let catalogue;
function texts() {
  if (!catalogue) {
    if (!process.env.KUKKA_PRINT_TEXTS) fail('KUKKA_PRINT_TEXTS names no print_texts (ctest sets it)');
    catalogue = JSON.parse(execFileSync(process.env.KUKKA_PRINT_TEXTS, [], { encoding: 'utf8', timeout: 60000 }));
  }
  return catalogue;
}

async function waitScreen(page, id) {
  let seen = '';
  await waitFor(`the screen ${id}`, async () => (seen = await screenId(page)) === id,
    async () => `the screen "${seen}":\n${await screenText(page)}`);
}

// Runs `fn` in the page until it resolves (it waits for the page's own events), at most
// the one cap; at the cap the failure says what was awaited and what `seen()` then tells.
async function waitInPage(page, what, fn, arg, seen) {
  const cap = CAP_MS;
  let timer;
  const capped = new Promise((resolve, reject) => { timer = setTimeout(() => reject(new Error('cap')), cap); });
  try {
    return await Promise.race([page.evaluate(fn, arg), capped]);
  } catch (e) {
    if (e.message !== 'cap') throw e;
    return fail(`timed out after ${cap / 1000} s waiting for ${what}; saw: ${seen ? await seen() : 'nothing'}`);
  } finally {
    clearTimeout(timer);
  }
}

function rowOf(text, n) {
  return (text.split('\n')[n - 1] || '').replace(/ +$/, '');
}

// The one wait: until check() gives something true, which it returns. At the one generous cap
// the failure names what it waited for and what it saw last: seen() when given, else check's last
// answer. Looking every 25 ms decides nothing.
async function waitFor(what, check, seen) {
  const end = Date.now() + CAP_MS;
  let last;
  for (;;) {
    last = await check();
    if (last) return last;
    if (Date.now() > end) {
      fail(`gave up after ${CAP_MS / 1000} s waiting for ${what}; last seen: ` +
        (seen ? await seen() : JSON.stringify(last)));
    }
    await new Promise((r) => setTimeout(r, 25));
  }
}

async function waitRow(page, n, text) {
  let seen = '';
  await waitFor(`row ${n} "${text}"`, async () => {
    seen = await screenText(page);
    return rowOf(seen, n) === text;
  }, () => 'the screen:\n' + seen);
}

// Keys through the browser's own input path, as a keyboard sends them.
async function key(page, keyName, text) {
  const cdp = await page.context().newCDPSession(page);
  const codes = { Enter: 13, Backspace: 8, Shift: 16, Control: 17, Alt: 18, Tab: 9 };
  const base = { key: keyName, windowsVirtualKeyCode: codes[keyName] || 0 };
  await cdp.send('Input.dispatchKeyEvent', Object.assign({ type: text ? 'keyDown' : 'rawKeyDown', text: text || '',
    unmodifiedText: text || '' }, base));
  await cdp.send('Input.dispatchKeyEvent', Object.assign({ type: 'keyUp' }, base));
  await cdp.detach();
}

async function type(page, text) {
  for (const ch of text) {
    if (ch === '\n') await page.keyboard.press('Enter');
    else await page.keyboard.press(ch);
  }
}

// The canvas's size and RGBA bytes.
async function canvasPixels(page) {
  const got = await page.evaluate(() => {
    const c = document.getElementById('screen');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let s = '';
    for (let i = 0; i < d.length; i += 0x8000) s += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
    return { width: c.width, height: c.height, data: btoa(s) };
  });
  return { width: got.width, height: got.height, data: Buffer.from(got.data, 'base64') };
}

// What the headless host shows after the same keys, drawn at the canvas's size.
function reference(options, width, height, keys, folder, language) {
  const out = path.join(os.tmpdir(), `kukka-ref-${process.pid}-${Date.now()}.rgba`);
  const run = spawnSync(options.reference, (language ? ['--language', language] : []).concat([folder || options.pictureFolder,
    String(width), String(height), out], keys || []), { encoding: 'utf8', timeout: 30000 });
  if (run.status !== 0) fail('web_reference failed: ' + run.stderr);
  const data = fs.readFileSync(out);
  fs.rmSync(out);
  return { text: run.stdout, data };
}

// Waits until the canvas shows exactly the headless host's screen for the same keys
// (the line input's cursor blinks, so a frame without it comes within a blink).
async function expectCanvasEquals(page, options, keys, what, folder, language) {
  const first = await canvasPixels(page);
  const ref = reference(options, first.width, first.height, keys, folder, language);
  let shown = first, differing = -1;
  await waitFor(`${what}: the canvas as the headless frame`, async () => {
    differing = 0;
    if (shown.data.length === ref.data.length) {
      for (let i = 0; i < ref.data.length; i += 4) if (shown.data.readUInt32LE(i) !== ref.data.readUInt32LE(i)) differing++;
    } else {
      differing = -1;
    }
    if (differing !== 0) shown = await canvasPixels(page);
    return differing === 0;
  }, async () => `the canvas (${shown.width}x${shown.height}) differs from the headless frame in ${differing} ` +
    `pixels; the headless screen:\n${ref.text}\nthe page's:\n${await screenText(page)}`);
  return first;
}

const CASE_LIMIT_S = 240;  // below ctest's limit for the longest cases

async function runCase(cases, argv) {
  const [name, site, referenceTool, picture] = argv;
  const body = cases[name];
  if (!body) {
    console.error('unknown case ' + name + '; cases: ' + Object.keys(cases).join(' '));
    process.exit(2);
  }
  const options = { site: path.resolve(site), reference: path.resolve(referenceTool),
    pictureFolder: path.dirname(path.resolve(picture)) };
  const session = new Session(options);
  session.step = 'starting';
  let failed = false;
  // A step that never ends still says where it stopped, before ctest's own limit.
  const watchdog = setTimeout(() => {
    console.error(`${name}: still at "${session.step}" after ${CASE_LIMIT_S} s`);
    killPid(session.browserProcess);
    if (session.server) killPid(session.server.process);
    process.exit(1);
  }, CASE_LIMIT_S * 1000);
  try {
    await body(session, options);
    session.step = 'done';
    session.checkClean();
  } catch (e) {
    failed = true;
    console.error(`${name}: ${e.stack || e}`);
  } finally {
    session.step = 'ending the browser';
    await session.stop();
    clearTimeout(watchdog);
  }
  console.log(failed ? '0 passed, 1 failed' : '1 passed, 0 failed');
  process.exit(failed ? 1 : 0);
}

module.exports = { Session, texts, screenText, screenId, waitScreen, waitInPage, rowOf, waitFor, waitRow, key, type, canvasPixels, reference,
  expectCanvasEquals, runCase, expect, fail, findChromium, startServer, killPid, CHROMIUM_ARGS, execFileSync };
