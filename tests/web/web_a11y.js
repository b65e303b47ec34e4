// The page for people who do not look at the screen: the checker's findings, the text in
// the accessibility tree, the announcements, keys and pointer without traps.
//   node web_a11y.js CASE SITE WEB_REFERENCE HIPPI.BMP
'use strict';
const { default: AxeBuilder } = require('@axe-core/playwright');
const h = require('./web_harness');

const DESKTOP = { viewport: { width: 1280, height: 800 } };
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const LANGUAGES = ['fi'];

// Answers 1 to 11; question 4's third answer shows the definition first.
const ANSWERS = ['1', '1', '1', '3', '1', '2', '2', '3', '2', '1', '2'];

// Every screen of a whole run, in order, with what the user does there: keys typed and
// then Enter (`line`), or the key that ends a wait for any key (`next`).
function wholeRun() {
  const steps = [{ kind: 'report', line: '' }, { kind: 'picture', next: true }, { kind: 'menu', line: '1' }];
  ANSWERS.forEach((answer, i) => {
    steps.push({ kind: 'question', number: i + 1, line: answer });
    if (i === 3) steps.push({ kind: 'definition', next: true });
  });
  steps.push({ kind: 'result', next: true }, { kind: 'menu', line: '2' }, { kind: 'info', next: true },
    { kind: 'menu', line: '3' }, { kind: 'credits', next: true }, { kind: 'menu', line: '4' }, { kind: 'farewell' });
  return steps;
}

// Before the page's own script: every announcement and mirror change noted, frames counted.
function watch() {
  window.kukkaSaid = [];
  window.kukkaMirrorChanges = 0;
  window.kukkaFrames = 0;
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function () {
    window.kukkaFrames++;
    return put.apply(this, arguments);
  };
  document.addEventListener('DOMContentLoaded', () => {
    const said = document.getElementById('announcement');
    new MutationObserver((records) => {
      for (const r of records) {
        const text = Array.from(r.addedNodes).map((n) => n.textContent).join('');
        if (text) window.kukkaSaid.push({ kind: said.dataset.screen, number: Number(said.dataset.number), text });
      }
    }).observe(said, { childList: true, characterData: true, subtree: true });
    new MutationObserver(() => { window.kukkaMirrorChanges++; })
      .observe(document.getElementById('screen-text'), { childList: true, characterData: true, subtree: true });
  });
}

const said = (page) => page.evaluate(() => window.kukkaSaid);
const describe = (list) => list.map((a) => a.kind + (a.number ? ' ' + a.number : '')).join(', ');
const words = (text) => text.replace(/\s+/g, ' ').trim();

async function open(s, contextOptions, language) {
  const page = await s.start(contextOptions);
  await page.addInitScript(watch);
  await page.goto(s.base + (language === 'fi' ? '' : '?lang=' + language));
  return page;
}

// Waits until the announcements number `count`; the last of them must be the step's screen.
async function heard(page, count, step) {
  let list = [];
  try {
    await h.waitFor(`announcement ${count} (${step.kind})`, async () => (list = await said(page)).length >= count);
  } catch (e) {
    h.fail(e.message + '; heard so far: ' + describe(list));
  }
  h.expect(list.length === count, `after ${count - 1} screens, ${list.length} announcements: ${describe(list)}`);
  const last = list[count - 1];
  h.expect(last.kind === step.kind && (step.number === undefined || last.number === step.number),
    `announcement ${count} is ${describe([last])}, not ${describe([step])}; all: ${describe(list)}`);
  return last;
}

// The mirror as chromium's accessibility tree has it: its role, its name and the texts
// under it in the tree's order.
async function accessibleMirror(page) {
  const cdp = await page.context().newCDPSession(page);
  try {
    const { root } = await cdp.send('DOM.getDocument');
    const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector: '#screen-text' });
    const { node } = await cdp.send('DOM.describeNode', { nodeId });
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    const byId = new Map(nodes.map((n) => [n.nodeId, n]));
    const mirror = nodes.find((n) => n.backendDOMNodeId === node.backendNodeId);
    h.expect(mirror && !mirror.ignored, 'the mirror is not in the accessibility tree');
    const texts = [];
    const walk = (n) => {
      if (!n || n.ignored && n.role && n.role.value !== 'generic') return;
      if (!n.ignored && n.role && n.role.value === 'StaticText' && n.name && words(n.name.value)) texts.push(words(n.name.value));
      for (const id of n.childIds || []) walk(byId.get(id));
    };
    walk(mirror);
    return { role: mirror.role.value, name: mirror.name ? mirror.name.value : '', texts };
  } finally {
    await cdp.detach();
  }
}

// What a reader gets on this screen: the checker finds nothing, the tree holds each row of
// the screen in order, the mirror says which screen and language it is, the announcement
// is the screen's text.
async function checkScreen(page, step, last, language, where) {
  const what = `${where}, ${describe([step])}`;
  const found = await new AxeBuilder({ page }).analyze();
  h.expect(found.violations.length === 0, `${what}: ` + found.violations.map((v) =>
    `${v.id} (${v.nodes.map((n) => n.target.join(' ')).join('; ')})`).join(', '));
  // The screen's lines as the program made them for readers, its graphics in words.
  const lines = last.text.split('\n').map(words).filter((r) => r);
  const tree = await accessibleMirror(page);
  h.expect(tree.role === 'region' && tree.name !== '', `${what}: the mirror is a ${tree.role} named "${tree.name}"`);
  h.expect(lines.length > 0 && JSON.stringify(tree.texts) === JSON.stringify(lines), `${what}: the mirror's ` +
    `accessibility tree holds ${JSON.stringify(tree.texts)}, the screen ${JSON.stringify(lines)}`);
  const mirror = await page.evaluate(() => {
    const m = document.getElementById('screen-text');
    return { kind: m.dataset.screen, lang: m.lang, text: m.innerText };
  });
  h.expect(mirror.kind === step.kind && mirror.lang === language, `${what}: the mirror is ${JSON.stringify(mirror)}`);
  h.expect(words(mirror.text) !== '', `${what}: the mirror has no words`);
  h.expect(words(last.text) === words(mirror.text), `${what}: announced ${JSON.stringify(last.text)}, the mirror ` +
    `holds ${JSON.stringify(mirror.text)}`);
}

// A whole run, screen by screen, on the keyboard or by tapping the keypad and the screen.
async function wholeRunChecked(s, contextOptions, language, where) {
  const page = await open(s, contextOptions, language);
  const touch = !!contextOptions.hasTouch;
  const press = async (k) => {
    if (touch && k === 'next') await page.locator('#screen').tap();
    else if (touch) await page.locator(`#keypad button[data-key="${k}"]`).tap();
    else await page.keyboard.press(k === 'next' ? 'Shift' : k);
  };
  const steps = wholeRun();
  for (let i = 0; i < steps.length; ++i) {
    const step = steps[i];
    const last = await heard(page, i + 1, step);
    await checkScreen(page, step, last, language, where);
    if (step.next) await press('next');
    if (step.line !== undefined) {
      for (const k of step.line) await press(k);
      await press('Enter');
    }
  }
  const ended = await h.waitFor('the ended line', () => page.evaluate(() =>
    document.getElementById('status').textContent), 20000);
  h.expect((await said(page)).length === steps.length, 'an announcement after the farewell: ' +
    describe(await said(page)));
  const found = await new AxeBuilder({ page }).analyze();
  h.expect(found.violations.length === 0, `${where}, the end (${ended}): ` +
    found.violations.map((v) => v.id).join(', '));
}

const cases = {};
for (const [where, options] of [['desktop', DESKTOP], ['phone', PHONE]]) {
  for (const language of LANGUAGES) {
    cases[`whole_run_${where}_${language}`] = (s) => wholeRunChecked(s, options, language, `${where}, ${language}`);
  }
}

h.runCase(cases, process.argv.slice(2));
