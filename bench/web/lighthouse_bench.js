// The page's scores from the page scorer, as a phone and as a desktop, in Debian's chromium
// (CHROME_PATH). Prints {"mobile": {CATEGORY: [score, ...]}, "desktop": {...}} as JSON for
// bench/run_bench.py; the audits that did not pass go to standard error.
//   node lighthouse_bench.js SITE RUNS CATEGORY...
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { pathToFileURL } = require('url');
const h = require('../../tests/web/web_harness');

const TESTS = path.join(__dirname, '../../tests/web');

async function main() {
  const site = path.resolve(process.argv[2]);
  const runs = Number(process.argv[3] || 1);
  const categories = process.argv.slice(4).length ? process.argv.slice(4) : ['accessibility'];
  process.env.CHROME_PATH = process.env.CHROME_PATH || h.findChromium();
  // The scorer and its browser launcher are modules of the newer kind, installed beside the tests'.
  const load = (name) => import(pathToFileURL(require.resolve(name, { paths: [TESTS] })).href);
  const { default: lighthouse, desktopConfig } = await load('lighthouse');
  const launcher = await load('chrome-launcher');

  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'kukka-score-'));
  const folder = path.join(work, 'kukkaviisari');
  fs.mkdirSync(folder);
  for (const name of fs.readdirSync(site)) fs.copyFileSync(path.join(site, name), path.join(folder, name));
  const server = await h.startServer(work);
  let chrome;
  const out = { mobile: {}, desktop: {} };
  try {
    const flags = ['--headless=new', ...h.CHROMIUM_ARGS];
    if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
    chrome = await launcher.launch({ chromePath: process.env.CHROME_PATH, chromeFlags: flags, logLevel: 'silent' });
    const url = `http://127.0.0.1:${server.port}/kukkaviisari/`;
    for (let i = 0; i < runs; ++i) {
      for (const [form, config] of [['mobile', undefined], ['desktop', desktopConfig]]) {
        const result = await lighthouse(url, { port: chrome.port, output: 'json', logLevel: 'error',
          onlyCategories: categories }, config);
        const lhr = result.lhr;
        if (lhr.runtimeError) throw new Error(`${form}: ${lhr.runtimeError.code} ${lhr.runtimeError.message}`);
        for (const c of categories) {
          const category = lhr.categories[c];
          (out[form][c] = out[form][c] || []).push(Math.round(category.score * 100));
          const missed = category.auditRefs.filter((r) => r.weight > 0 && lhr.audits[r.id].score !== 1 &&
            lhr.audits[r.id].score !== null).map((r) => r.id);
          if (missed.length) console.error(`${form} ${c}: not passed: ${missed.join(', ')}`);
        }
        const shift = lhr.audits['cumulative-layout-shift'];
        if (shift && typeof shift.numericValue === 'number') (out[form].cls = out[form].cls || []).push(shift.numericValue);
      }
    }
  } finally {
    if (chrome) await chrome.kill();
    h.killPid(server.process);
    fs.rmSync(work, { recursive: true, force: true });
  }
  console.log(JSON.stringify(out));
}

main().catch((e) => {
  console.error(e.stack || String(e));
  process.exit(1);
});
