// The page for people who do not look at the screen: the checker's findings, the text in
// the accessibility tree, the announcements, keys and pointer without traps.
//   node web_a11y.js CASE SITE WEB_REFERENCE HIPPI.BMP
'use strict';
const { default: AxeBuilder } = require('@axe-core/playwright');
const h = require('./web_harness');

const DESKTOP = { viewport: { width: 1280, height: 800 } };
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const LANGUAGES = ['fi', 'en'];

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
  await page.goto(s.base + '?lang=' + language);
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
    if (!touch) {
      const focus = await page.evaluate(() => document.activeElement.id || document.activeElement.tagName);
      h.expect(focus === 'typing', `${where}, ${describe([step])}: the focus is on ${focus}, not the screen's input`);
    }
    if (step.next) await press('next');
    if (step.line !== undefined) {
      for (const k of step.line) await press(k);
      await press('Enter');
    }
  }
  // A key ends the farewell's hold: given in the page in the same turn as the look at the status line,
  // so it reaches the program before its end. One after the end would start the program again.
  await page.evaluate(() => {
    if (document.getElementById('status').textContent !== '') return;
    const target = document.activeElement || document.body;
    for (const type of ['keydown', 'keyup']) target.dispatchEvent(new KeyboardEvent(type, { key: 'Enter', bubbles: true }));
  });
  const ended = await h.waitFor('the ended line', () => page.evaluate(() =>
    document.getElementById('status').textContent));
  h.expect((await said(page)).length === steps.length, 'an announcement after the farewell: ' +
    describe(await said(page)));
  const found = await new AxeBuilder({ page }).analyze();
  h.expect(found.violations.length === 0, `${where}, the end (${ended}): ` +
    found.violations.map((v) => v.id).join(', '));
}

// The mirror's lines now, and what differs from the screen as it was announced: the
// characters typed at its prompt.
async function typedSince(page, announced) {
  const now = (await page.evaluate(() => document.getElementById('screen-text').innerText)).split('\n').map(words)
    .filter((r) => r);
  const before = announced.text.split('\n').map(words);
  if (now.length !== before.length) return null;
  let typed = '';
  for (let i = 0; i < now.length; ++i) {
    if (now[i] === before[i]) continue;
    if (typed || !now[i].startsWith(before[i])) return null;
    typed = now[i].slice(before[i].length).trim();
  }
  return typed;
}

async function waitTyped(page, announced, typed) {
  let seen = null;
  try {
    await h.waitFor(`"${typed}" typed at ${describe([announced])}`, async () => (seen = await typedSince(page,
      announced)) === typed, 30000);
  } catch (e) {
    h.fail(`${e.message}; typed so far: ${JSON.stringify(seen)}`);
  }
}

// From the start to the menu on the keyboard; the menu's announcement.
async function toMenu(page) {
  await heard(page, 1, { kind: 'report' });
  await page.keyboard.press('Enter');
  await heard(page, 2, { kind: 'picture' });
  await page.keyboard.press('Shift');
  return heard(page, 3, { kind: 'menu' });
}

const paste = (page, text) => page.evaluate((t) => {
  const data = new DataTransfer();
  data.setData('text/plain', t);
  document.getElementById('typing').dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true }));
}, text);

const cases = {
  // Typing, the blink, a redrawn screen and a flood: only a new screen is said, once.
  async announcements(s) {
    const page = await open(s, DESKTOP, 'fi');
    const menu = await toMenu(page);
    await page.keyboard.press('2');
    await waitTyped(page, menu, '2');
    await page.keyboard.press('Backspace');
    await waitTyped(page, menu, '');
    // The cursor blinks on and off; the program waits on through each frame.
    const changes = await page.evaluate(() => window.kukkaMirrorChanges);
    const frames = await page.evaluate(() => window.kukkaFrames);
    await h.waitFor('four blinks of the cursor', () => page.evaluate((f) => window.kukkaFrames >= f + 4, frames));
    h.expect((await page.evaluate(() => window.kukkaMirrorChanges)) === changes, 'the blink changed the mirror');
    h.expect((await said(page)).length === 3, 'said while typing or blinking: ' + describe(await said(page)));
    // A choice out of range draws question 1 again as it was: nothing new to say. A word where
    // a number goes: only the lines the refusal adds, twice as often as it comes.
    await page.keyboard.press('1');
    await page.keyboard.press('Enter');
    const first = await heard(page, 4, { kind: 'question', number: 1 });
    const lines = async () => (await page.evaluate(() => document.getElementById('screen-text').innerText))
      .split('\n').map(words).filter((r) => r);
    const question = await lines();
    await page.keyboard.press('7');
    await page.keyboard.press('Enter');
    await waitTyped(page, first, '');
    let refusal = '';
    for (let n = 5; n <= 6; ++n) {
      await page.keyboard.press('x');
      await page.keyboard.press('Enter');
      const refused = await heard(page, n, { kind: 'question', number: 1 });
      const now = await lines();
      // What is said stands on the screen just above the prompt, past the question's lines.
      const added = refused.text.split('\n').map(words);
      h.expect(now.length === question.length + 2 * (n - 4) &&
        JSON.stringify(now.slice(-1 - added.length, -1)) === JSON.stringify(added) &&
        !added.some((l) => question.includes(l)), `the refusal said ${JSON.stringify(refused.text)}; the screen: ` +
        JSON.stringify(now));
      if (n === 6) h.expect(refused.text === refusal, `the second refusal said ${JSON.stringify(refused.text)}`);
      refusal = refused.text;
    }
    // Then question 2: the next thing said.
    await page.keyboard.press('1');
    await page.keyboard.press('Enter');
    await heard(page, 7, { kind: 'question', number: 2 });
    // A flood: three answers at once; question 5 alone is said, once the program waits.
    await paste(page, '1\n1\n1\n');
    await heard(page, 8, { kind: 'question', number: 5 });
    await page.keyboard.press('1');
    await page.keyboard.press('Enter');
    await heard(page, 9, { kind: 'question', number: 6 });
  },

  // Tab reaches every control with a ring to show it, a button hands the keys back to the
  // screen, and the keypad's keys work by Enter, Space, a click and a reader's activation.
  async keyboard_and_pointer(s) {
    const page = await open(s, Object.assign({ permissions: ['clipboard-read', 'clipboard-write'] }, DESKTOP), 'fi');
    const menu = await toMenu(page);
    const focused = () => page.evaluate(() => {
      const e = document.activeElement;
      const ring = getComputedStyle(e === document.getElementById('typing') ? document.getElementById('screen') : e);
      return { id: e.id || e.dataset.key || e.tagName, ring: ring.outlineStyle !== 'none' && parseFloat(ring.outlineWidth) >= 2 };
    });
    // Every shown control once around, each with its ring, from the screen's input back to it.
    const tour = async () => {
      const start = await focused();
      h.expect(start.id === 'typing' && start.ring, 'the screen\'s input has no focus or no ring: ' + JSON.stringify(start));
      const seen = [];
      for (let i = 0; i < 40; ++i) {
        await page.keyboard.press('Tab');
        const f = await focused();
        if (f.id === 'typing') return seen;
        if (f.id === 'BODY') continue;  // past the last control, out to the browser and back in
        h.expect(f.ring, `${f.id} has the focus and no ring to show it`);
        seen.push(f.id);
      }
      return h.fail('Tab never came back to the screen: ' + seen.join(' '));
    };
    const buttons = ['fullscreen-button', 'screenshot-button', 'copy-button', 'paste-button', 'picture-button',
      'keypad-button', 'language-fi', 'language-en'];
    const keys = ['1', '2', '3', '4', '5', '6', '7', '8', '9', '0', 'Backspace', 'Enter'];
    let seen = await tour();
    h.expect(JSON.stringify(seen.slice().sort()) === JSON.stringify(buttons.slice().sort()),
      'Tab went to ' + seen.join(' '));
    h.expect((await said(page)).length === 3, 'Tab reached the program: ' + describe(await said(page)));
    // The keypad by the keyboard: Enter on its button shows it, the focus goes back to the screen.
    for (const k of ['Enter', ' ']) {
      await page.focus('#keypad-button');
      await page.keyboard.press(k);
      h.expect((await focused()).id === 'typing', `after ${JSON.stringify(k)} on the keypad button the focus is on ` +
        (await focused()).id);
    }
    h.expect(await page.locator('#keypad').isHidden(), 'Enter and then Space did not show and hide the keypad');
    await page.focus('#keypad-button');
    await page.keyboard.press('Enter');
    h.expect(await page.locator('#keypad').isVisible(), 'Enter on the keypad button did not show the keypad');
    seen = await tour();
    h.expect(JSON.stringify(seen.slice().sort()) === JSON.stringify(buttons.concat(keys).sort()),
      'with the keypad, Tab went to ' + seen.join(' '));
    // Each way of pressing a key of the keypad types once.
    const key = (k) => `#keypad button[data-key="${k}"]`;
    await page.focus(key('1'));
    await page.keyboard.press('Enter');
    await waitTyped(page, menu, '1');
    await page.focus(key('2'));
    await page.keyboard.press(' ');
    await waitTyped(page, menu, '12');
    await page.click(key('3'));
    await waitTyped(page, menu, '123');
    await page.evaluate((k) => document.querySelector(k).click(), key('Backspace'));  // a reader's activation
    await waitTyped(page, menu, '12');
    for (let i = 0; i < 2; ++i) await page.click(key('Backspace'));
    await waitTyped(page, menu, '');
    // A bar button by Space: it acts, and the keys go to the screen again.
    await page.focus('#copy-button');
    await page.keyboard.press(' ');
    await h.waitFor('the copy\'s note', () => page.evaluate(() => document.getElementById('status').textContent !== ''));
    h.expect((await focused()).id === 'typing', 'after the copy button the focus is on ' + (await focused()).id);
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    h.expect(copied === await h.screenText(page), 'the copy button copied ' + JSON.stringify(copied));
    await page.keyboard.press('2');
    await page.keyboard.press('Enter');
    await heard(page, 4, { kind: 'info' });
  },

  // Less motion asked for: the cursor stands on at the prompt, and nothing is timed.
  async steady_cursor(s, options) {
    const page = await open(s, DESKTOP, 'fi');
    await toMenu(page);
    const frames = await page.evaluate(() => window.kukkaFrames);
    await h.waitFor('the cursor blinking', () => page.evaluate((f) => window.kukkaFrames >= f + 2, frames));
    await page.emulateMedia({ reducedMotion: 'reduce' });
    await h.waitFor('the program waiting with no timer', () => page.evaluate(() =>
      kukkaPage.waiter !== null && kukkaPage.timer === null && kukkaPage.blink === null), 30000);
    // The frame is the headless one with the cursor: they differ in one cell at most.
    const shown = await h.canvasPixels(page);
    const ref = h.reference(options, shown.width, shown.height, ['\n', '<shift>']);
    let x0 = Infinity, y0 = Infinity, x1 = -1, y1 = -1;
    for (let i = 0; i < ref.data.length; i += 4) {
      if (shown.data.readUInt32LE(i) === ref.data.readUInt32LE(i)) continue;
      const x = (i / 4) % shown.width, y = Math.floor(i / 4 / shown.width);
      x0 = Math.min(x0, x); y0 = Math.min(y0, y); x1 = Math.max(x1, x); y1 = Math.max(y1, y);
    }
    h.expect(x1 >= 0, 'no cursor on the canvas');
    h.expect(x1 - x0 < shown.width / 80 + 1 && y1 - y0 < shown.height / 30 + 1,
      `the canvas differs from the headless frame in ${x0},${y0} to ${x1},${y1}, more than the cursor's cell`);
    await page.emulateMedia({ reducedMotion: 'no-preference' });
    const still = await page.evaluate(() => window.kukkaFrames);
    await h.waitFor('the cursor blinking again', () => page.evaluate((f) => window.kukkaFrames >= f + 2, still));
  },
};
for (const [where, options] of [['desktop', DESKTOP], ['phone', PHONE]]) {
  for (const language of LANGUAGES) {
    cases[`whole_run_${where}_${language}`] = (s) => wholeRunChecked(s, options, language, `${where}, ${language}`);
  }
}

h.runCase(cases, process.argv.slice(2));
