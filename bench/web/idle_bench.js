// The browser page idle at the menu beside two pages measured the same way in the same
// run: an empty page, and a bare page that blits an 11x3 cursor into a canvas of the same
// size every 533 ms (the floor of any blinking cursor). Renderer CPU over 20 s each, and
// the renderer main thread's wake-ups in 10 s (tasks closer together than 50 ms are one;
// the renderer's own timers, which the empty page shows, apart).
// Prints JSON for bench/run_bench.py.
//   node idle_bench.js SITE [RUNS]
'use strict';
const fs = require('fs');
const path = require('path');
const h = require('../../tests/web/web_harness');

const IDLE_SECONDS = 20;
const TRACE_SECONDS = 10;
const APART_MS = 50;

const EMPTY = '<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><title>empty</title></head><body></body></html>';
// A canvas of the site's: its pixels, its box and its scaling, from the address; the
// cursor's 11x3 pixels drawn and wiped in turn.
const BLINK = `<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><title>blink</title>
<style>html,body{margin:0;height:100%;background:#000}canvas{display:block}</style></head>
<body><canvas></canvas><script>
const c = document.querySelector('canvas');
const size = new URLSearchParams(location.search);
c.width = Number(size.get('w'));
c.height = Number(size.get('h'));
c.style.width = size.get('cw') + 'px';
c.style.height = size.get('ch') + 'px';
c.style.imageRendering = size.get('r');
const g = c.getContext('2d', { alpha: false });
const cursor = new ImageData(11, 3);
let on = false;
setInterval(() => {
  on = !on;
  cursor.data.fill(on ? 170 : 0);
  for (let i = 3; i < cursor.data.length; i += 4) cursor.data[i] = 255;
  g.putImageData(cursor, 100, 300);
}, 533);
</script></body></html>`;

async function rendererCpuSeconds(cdp) {
  const info = await cdp.send('SystemInfo.getProcessInfo');
  return info.processInfo.filter((p) => p.type === 'renderer').reduce((sum, p) => sum + p.cpuTime, 0);
}

// Wake-ups of the page's renderer main thread while traced.
async function wakeUps(browser, page) {
  await browser.startTracing(page, { categories: ['toplevel', '__metadata'] });
  await page.waitForTimeout(TRACE_SECONDS * 1000);
  const trace = JSON.parse((await browser.stopTracing()).toString('utf8'));
  const events = trace.traceEvents || trace;
  const mains = new Set(events.filter((e) => e.ph === 'M' && e.name === 'thread_name' && e.args &&
    e.args.name === 'CrRendererMain').map((e) => `${e.pid}:${e.tid}`));
  // The renderer's own timers, there whatever the page does (the empty page's wake-ups):
  // its memory sampled once a second, and the late checks of a loaded document.
  const browsersOwn = (e) => {
    const a = e.args || {};
    return /memory_usage_monitor\.cc$|interactive_detector\.cc$/.test(a.src_file || '') ||
      (/document\.cc$/.test(a.src_file || '') && a.src_func === 'FinishedParsing');
  };
  const tasks = events.filter((e) => e.ph === 'X' && e.name === 'ThreadControllerImpl::RunTask' &&
    mains.has(`${e.pid}:${e.tid}`) && !browsersOwn(e)).map((e) => e.ts).sort((a, b) => a - b);
  if (tasks.length === 0) return 0;
  // Trace start and end are tasks of the tracing itself: the middle counts.
  const first = tasks[0], last = tasks[tasks.length - 1];
  let count = 0, previous = -Infinity;
  for (const ts of tasks) {
    if (ts - first < 200000 || last - ts < 200000) continue;
    if (ts - previous > APART_MS * 1000) ++count;
    previous = ts;
  }
  return Math.round(count * TRACE_SECONDS * 1e6 / Math.max(1, last - first - 400000));
}

async function main() {
  const site = path.resolve(process.argv[2]);
  const runs = Number(process.argv[3] || 1);
  const out = { menu_cpu_percent: [], empty_cpu_percent: [], blink_cpu_percent: [],
    menu_wakeups: [], empty_wakeups: [], blink_wakeups: [] };
  const s = new h.Session({ site });
  try {
    await s.start({ viewport: { width: 1280, height: 1024 } });
    fs.writeFileSync(path.join(s.folder, 'empty.html'), EMPTY);
    fs.writeFileSync(path.join(s.folder, 'blink.html'), BLINK);
    await s.page.close();
    const cdp = await s.browser.newBrowserCDPSession();
    const measure = async (name, open) => {
      const context = await s.browser.newContext({ viewport: { width: 1280, height: 1024 }, locale: 'fi-FI' });
      const page = await context.newPage();
      await open(page);
      await page.waitForTimeout(2000);  // past the start's own work
      const before = await rendererCpuSeconds(cdp);
      const started = Date.now();
      await page.waitForTimeout(IDLE_SECONDS * 1000);
      const after = await rendererCpuSeconds(cdp);
      out[name + '_cpu_percent'].push(100 * (after - before) / ((Date.now() - started) / 1000));
      out[name + '_wakeups'].push(await wakeUps(s.browser, page));
      await context.close();
    };
    let canvas = '';
    for (let i = 0; i < runs; ++i) {
      await measure('empty', (page) => page.goto(s.base + 'empty.html'));
      await measure('menu', async (page) => {
        await page.goto(s.base);
        await h.waitScreen(page, 'report');
        await page.keyboard.press('Enter');
        await h.waitScreen(page, 'picture');
        await page.keyboard.press('Shift');
        await h.waitScreen(page, 'menu');
        canvas = await page.evaluate(() => {
          const c = document.getElementById('screen'), box = c.getBoundingClientRect();
          return `?w=${c.width}&h=${c.height}&cw=${box.width}&ch=${box.height}&r=${getComputedStyle(c).imageRendering}`;
        });
      });
      await measure('blink', (page) => page.goto(s.base + 'blink.html' + canvas));
    }
  } finally {
    await s.stop();
  }
  console.log(JSON.stringify(out));
}

main().catch((e) => {
  console.error(e.stack || e);
  process.exit(1);
});
