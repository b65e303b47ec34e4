// The browser figures: transfer size, first frame, idle CPU and key-to-frame time, in
// Debian's headless chromium. Prints them as JSON for bench/run_bench.py.
//   node web_bench.js SITE [RUNS]
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const h = require('../../tests/web/web_harness');

// Every canvas update noted with its time: a frame reaches the canvas there.
function watchFrames() {
  window.kukkaFrames = [];
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function () {
    window.kukkaFrames.push(performance.now());
    return put.apply(this, arguments);
  };
}

async function rendererCpuSeconds(cdp) {
  const info = await cdp.send('SystemInfo.getProcessInfo');
  return info.processInfo.filter((p) => p.type === 'renderer').reduce((sum, p) => sum + p.cpuTime, 0);
}

// The screen by its identity, once its row `n` is drawn (the report's last line, the menu's prompt).
async function drawn(page, id, n) {
  let seen = '';
  await h.waitFor(`the screen ${id} with its row ${n}`, async () => {
    seen = await h.screenText(page);
    return (await h.screenId(page)) === id && h.rowOf(seen, n) !== '';
  }, () => 'the screen:\n' + seen);
}

async function main() {
  const site = path.resolve(process.argv[2]);
  const runs = Number(process.argv[3] || 10);
  const out = { transfer_kb: [], first_frame_ms: [], idle_cpu_percent: [], idle_report_cpu_percent: [], key_frame_ms: [] };

  const files = ['index.html', 'kukkaviisari.js', 'kukkaviisari.wasm'];
  const gz = files.reduce((sum, f) => sum + zlib.gzipSync(fs.readFileSync(path.join(site, f)), { level: 9 }).length, 0);
  out.transfer_kb.push(gz / 1024);

  const s = new h.Session({ site });
  try {
    await s.start({ viewport: { width: 1280, height: 1024 } });
    await s.page.close();
    for (let i = 0; i < runs; ++i) {
      // A new context each time: nothing cached, no service worker yet.
      const context = await s.browser.newContext({ viewport: { width: 1280, height: 1024 }, serviceWorkers: 'block' });
      const page = await context.newPage();
      await page.addInitScript(watchFrames);
      await page.goto(s.base);
      await h.waitFor('the first frame', () => page.evaluate(() => window.kukkaFrames.length > 0));
      out.first_frame_ms.push(await page.evaluate(() => window.kukkaFrames[0]));
      await context.close();
    }

    const context = await s.browser.newContext({ viewport: { width: 1280, height: 1024 } });
    const page = await context.newPage();
    await page.addInitScript(watchFrames);
    await page.goto(s.base);
    await drawn(page, 'report', 5);
    const cdp = await s.browser.newBrowserCDPSession();
    const idle = async () => {
      await page.waitForTimeout(1000);
      const before = await rendererCpuSeconds(cdp);
      const started = Date.now();
      await page.waitForTimeout(10000);
      const after = await rendererCpuSeconds(cdp);
      return 100 * (after - before) / ((Date.now() - started) / 1000);
    };
    // The report waits with no timer at all: what the browser spends on an idle page.
    out.idle_report_cpu_percent.push(await idle());
    await page.keyboard.press('Enter');
    await h.waitScreen(page, 'picture');
    await page.keyboard.press('Shift');
    await drawn(page, 'menu', 23);

    for (let i = 0; i < 3; ++i) out.idle_cpu_percent.push(await idle());

    for (let i = 0; i < 2 * runs; ++i) {
      const key = i % 2 === 0 ? '1' : 'Backspace';
      const ms = await page.evaluate(async (k) => {
        const frames = window.kukkaFrames.length;
        const t0 = performance.now();
        window.dispatchEvent(new KeyboardEvent('keydown', { key: k, code: k === '1' ? 'Digit1' : k, bubbles: true,
          cancelable: true }));
        // Drawn inside the handler, unless a blink was drawn less than a display refresh ago.
        while (window.kukkaFrames.length === frames && performance.now() - t0 < 200) {
          await new Promise((r) => setTimeout(r, 0));
        }
        return window.kukkaFrames.length > frames ? window.kukkaFrames[frames] - t0 : -1;
      }, key);
      if (ms < 0) throw new Error('no frame after the key');
      out.key_frame_ms.push(ms);
      await page.waitForTimeout(50);  // past one display refresh, so each key draws at once
    }
    await context.close();
  } finally {
    await s.stop();
  }
  console.log(JSON.stringify(out));
}

main().catch((e) => {
  console.error(e.stack || e);
  process.exit(1);
});
