// The site in chromium, played as a user would, against the headless host's frames.
//   node web_e2e.js CASE SITE WEB_REFERENCE HIPPI.BMP
'use strict';
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const h = require('./web_harness');

// The program's words, from its own catalogue.
const TEXTS = h.texts();
const MENU_PROMPT = TEXTS.menu.prompt.shown + '?';
const REPORT_LAST = TEXTS.picture.pressEnter.shown;
const RESULT_FIRST = TEXTS.result.title.shown.trimEnd();
// Answers 1 to 11 of the worked example, and the verdict of its hippie value, 11.
const QUIZ = ['1', '1', '1', '2', '1', '2', '2', '3', '2', '1', '2'];
const VERDICT = TEXTS.result.verdicts[11 - 3].first.shown.trimEnd();

function title(n) {
  return TEXTS.questions.title.shown.replace('{}', n);
}

async function toMenu(page) {
  await h.waitRow(page, 5, REPORT_LAST);
  await page.keyboard.press('Enter');
  await h.waitScreen(page, 'picture');
  await page.keyboard.press('Shift');  // a lone Shift ends the picture's hold
  await h.waitRow(page, 23, MENU_PROMPT);
}

// The quiz from the menu, each answer typed once its question shows; `press` gives one key.
async function playQuiz(page, press, answer = press) {
  await press('1');
  await press('Enter');
  for (let n = 1; n <= QUIZ.length; ++n) {
    await h.waitRow(page, 1, title(n));
    await answer(QUIZ[n - 1]);
    await press('Enter');
  }
  await h.waitRow(page, 1, RESULT_FIRST);
}

// The headless host's keys for the same quiz.
function quizKeys() {
  const keys = ['\n', '<shift>', '1\n'];
  for (const answer of QUIZ) keys.push(answer + '\n');
  return keys;
}

const cases = {
  async report_and_picture(s, options) {
    const page = await s.start();
    await s.open();
    await h.waitRow(page, 5, REPORT_LAST);
    const shown = await h.expectCanvasEquals(page, options, [], 'the report');
    h.expect(shown.width === 640 && shown.height === 480, `the canvas is ${shown.width}x${shown.height}, not 640x480`);
    // The page's words come from the program's catalogue: every named element has its text.
    const words = await page.evaluate(() => ({
      lang: document.documentElement.lang,
      title: document.title,
      unnamed: Array.from(document.querySelectorAll('[data-text], [data-tip], [data-name]')).filter((e) =>
        (e.dataset.text && !e.textContent) || (e.dataset.tip && !e.title) ||
        (e.dataset.name && !e.getAttribute('aria-label'))).map((e) => e.outerHTML),
      copy: document.getElementById('copy-button').textContent,
      copyTip: document.getElementById('copy-button').title,
    }));
    h.expect(words.unnamed.length === 0, 'elements without their text: ' + words.unnamed.join(' '));
    h.expect(words.lang === 'fi' && words.title === 'Kukkaviisari', `language ${words.lang}, title ${words.title}`);
    h.expect(words.copy === TEXTS.page.copy.label && words.copyTip === TEXTS.page.copy.tip,
      `the copy button: ${words.copy} / ${words.copyTip}`);
    // The screenshot button's PNG holds the screen at its own size, as the window saves it.
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#screenshot-button')]);
    h.expect(/^kukkaviisari-\d{8}-\d{6}\.png$/.test(download.suggestedFilename()), download.suggestedFilename());
    const saved = path.join(s.work, 'shot.png');
    await download.saveAs(saved);
    const decoded = await page.evaluate(async (png) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + png;
      await img.decode();
      const shot = document.createElement('canvas');
      shot.width = img.width;
      shot.height = img.height;
      const context = shot.getContext('2d');
      context.drawImage(img, 0, 0);
      const d = context.getImageData(0, 0, shot.width, shot.height).data;
      let bytes = '';
      for (let i = 0; i < d.length; i += 0x8000) bytes += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
      return btoa(bytes);
    }, fs.readFileSync(saved).toString('base64'));
    const native = h.reference(options, 0, 0, []);
    const verdict = Buffer.from(decoded, 'base64').equals(native.data) ? 'same' : 'not the headless frame';
    h.expect(verdict === 'same', 'the screenshot: ' + verdict);
    await page.keyboard.press('Enter');
    await h.expectCanvasEquals(page, options, ['\n'], 'the picture');
  },

  async whole_quiz(s, options) {
    const page = await s.start();
    await s.open();
    await toMenu(page);
    await playQuiz(page, (k) => page.keyboard.press(k));
    await h.expectCanvasEquals(page, options, quizKeys(), 'the result screen');
    await h.waitRow(page, 7, VERDICT);
  },

  async finnish_keys(s) {
    const page = await s.start();
    await s.open();
    await toMenu(page);
    // A Finnish keyboard's ä key: its key value is the letter.
    await h.key(page, 'ä', 'ä');
    await h.waitRow(page, 23, MENU_PROMPT + ' ä');
    await h.key(page, 'Ä', 'Ä');
    await h.waitRow(page, 23, MENU_PROMPT + ' äÄ');
    await page.keyboard.press('Backspace');
    await page.keyboard.press('Backspace');
    await h.waitRow(page, 23, MENU_PROMPT);
    // A dead key and a letter, composed in the text field.
    await page.evaluate(() => {
      const field = document.getElementById('typing');
      field.focus();
      field.dispatchEvent(new CompositionEvent('compositionstart', { data: '' }));
      field.dispatchEvent(new CompositionEvent('compositionupdate', { data: '¨' }));
      field.value = 'ö';
      field.dispatchEvent(new InputEvent('input', { data: 'ö', inputType: 'insertCompositionText', isComposing: true }));
      field.dispatchEvent(new CompositionEvent('compositionend', { data: 'ö' }));
    });
    await h.waitRow(page, 23, MENU_PROMPT + ' ö');
    await page.keyboard.insertText('Ö');  // an input method's text, with no key event
    await h.waitRow(page, 23, MENU_PROMPT + ' öÖ');
  },

  async lone_shift_and_copy(s) {
    const page = await s.start({ permissions: ['clipboard-read', 'clipboard-write'] });
    await s.open();
    await toMenu(page);
    await h.type(page, '2\n');
    const info = await h.waitFor('the information screen', async () => {
      const t = await h.screenText(page);
      return h.rowOf(t, 23) !== MENU_PROMPT && t.trim() !== '' ? t : null;
    });
    // Shortcuts and combinations are no lone Shift: the screen stays. A listener after the page's
    // own counts the key releases, so once it has seen the last one the page has handled them all.
    await page.evaluate(() => {
      window.kukkaKeyUps = 0;
      window.addEventListener('keyup', () => window.kukkaKeyUps++);
    });
    await page.keyboard.press('Control+Shift+C');
    await page.keyboard.down('Shift');
    await page.keyboard.down('Control');
    await page.keyboard.up('Control');
    await page.keyboard.up('Shift');
    await h.waitFor('the page through the five key releases', () => page.evaluate(() => window.kukkaKeyUps >= 5),
      () => page.evaluate(() => `${window.kukkaKeyUps} key releases`));
    h.expect((await h.screenText(page)) === info, 'a shortcut or a combination ended the information screen');
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    h.expect(copied === info && info.includes('RoutaKit 1997'), 'the copied text is not the screen: ' +
      JSON.stringify([copied, info]));
    await page.keyboard.press('Shift');
    await h.waitRow(page, 23, MENU_PROMPT);
  },

  async paste(s) {
    const page = await s.start({ permissions: ['clipboard-read', 'clipboard-write'] });
    await s.open();
    await toMenu(page);
    // The paste event's text, line breaks as Enter.
    await page.evaluate(() => {
      const data = new DataTransfer();
      data.setData('text/plain', '1\r\n');
      document.getElementById('typing').dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true }));
    });
    await h.waitRow(page, 1, title(1));
    // Ctrl+V with the clipboard's text.
    await page.evaluate(() => navigator.clipboard.writeText('1\n'));
    await page.keyboard.press('Control+V');
    await h.waitRow(page, 1, title(2));
  },

  async broken_picture(s, options) {
    const page = await s.start();
    await s.open();
    await h.waitRow(page, 5, REPORT_LAST);
    const folder = path.join(s.work, 'broken');
    fs.mkdirSync(folder);
    const broken = Buffer.from('BM this is no picture at all');
    fs.writeFileSync(path.join(folder, 'HIPPI.BMP'), broken);
    await page.setInputFiles('#picker', { name: 'rikki.bmp', mimeType: 'image/bmp', buffer: broken });
    await h.waitFor('the message', async () => !(await h.screenText(page)).includes(REPORT_LAST.trim()));
    await h.expectCanvasEquals(page, options, [], 'the broken picture\'s message', folder);
    // Dropped onto the page, the sample starts the program again.
    await page.evaluate(async () => {
      const bytes = await (await fetch('HIPPI.BMP')).arrayBuffer();
      const data = new DataTransfer();
      data.items.add(new File([bytes], 'HIPPI.BMP', { type: 'image/bmp' }));
      document.getElementById('stage').dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true,
        cancelable: true }));
    });
    await h.waitRow(page, 5, REPORT_LAST);
  },

  async farewell_and_again(s, options) {
    const page = await s.start();
    await s.open();
    await toMenu(page);
    await h.type(page, '4\n');
    const status = page.locator('#status');
    const ended = TEXTS.page.ended;
    await h.waitFor('the ended line', async () => (await status.textContent()) === ended);
    const last = await h.screenText(page);
    h.expect(last.trim() !== '', 'the last screen went blank');
    await page.keyboard.press('x');
    await h.waitRow(page, 5, REPORT_LAST);
    h.expect((await status.textContent()) === '', 'the ended line stays after the new start');
    await h.expectCanvasEquals(page, options, [], 'the report after the new start');
  },

  async phone_keypad(s) {
    const page = await s.start({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true,
      hasTouch: true });
    await s.open();
    await h.waitRow(page, 5, REPORT_LAST);
    h.expect(await page.locator('#keypad').isVisible(), 'no keypad on a touch screen');
    // The screen and the keypad share the space between the bar and the status line, the
    // screen against the keypad: in portrait the whole width above it, in landscape the whole
    // height beside it. Every key at least 44 CSS pixels each way.
    const near = (a, b) => Math.abs(a - b) < 0.5;
    const fits = async (what) => {
      const box = (selector) => page.locator(selector).boundingBox();
      const [c, k, bar, status] = [await box('#screen'), await box('#keypad'), await box('#bar'), await box('#status')];
      const v = page.viewportSize();
      const top = bar.y + bar.height, bottom = status.y;
      const seen = `${what}: ${JSON.stringify({ screen: c, keypad: k, top, bottom, viewport: v })}`;
      h.expect(near(c.width * 3, c.height * 4), `the screen is not 4:3; ${seen}`);
      if (v.height > v.width) {
        h.expect(near(c.x, 0) && near(c.width, v.width) && near(c.y, top) && near(c.y + c.height, k.y) &&
          near(k.x, 0) && near(k.width, v.width) && near(k.y + k.height, bottom), `a gap; ${seen}`);
      } else {
        h.expect(near(c.x, 0) && near(c.y, top) && near(c.height, bottom - top) && near(c.x + c.width, k.x) &&
          near(k.y, top) && near(k.x + k.width, v.width) && near(k.y + k.height, bottom), `a gap; ${seen}`);
      }
      const small = await page.evaluate(() => Array.from(document.querySelectorAll('#keypad button'), (b) => {
        const r = b.getBoundingClientRect();
        return [b.dataset.key, r.width, r.height];
      }).filter(([, w, kh]) => w < 44 || kh < 44));
      h.expect(small.length === 0, `keys under 44 pixels: ${JSON.stringify(small)}; ${seen}`);
    };
    await fits('portrait');
    const tapKey = (k) => page.locator(`#keypad button[data-key="${k}"]`).tap();
    const tapScreen = () => page.locator('#screen').tap();
    // While a line is typed a tap is nothing: after key, tap and Backspace the screen is as before,
    // where a tap taken for Enter would have sent the answer.
    const tapThenKey = async (k) => {
      const before = await h.screenText(page);
      let seen = before;
      await tapKey(k);
      await h.waitFor(`"${k}" typed`, async () => (seen = await h.screenText(page)) !== before, () => 'the screen:\n' + seen);
      await tapScreen();
      await tapKey('Backspace');
      await h.waitFor(`"${k}" taken back after a tap`, async () => (seen = await h.screenText(page)) === before,
        () => `before:\n${before}\nthe screen:\n${seen}`);
      await tapKey(k);
    };
    await tapScreen();  // the report waits for Enter: a tap is Enter there
    await h.waitScreen(page, 'picture');
    await tapScreen();  // a tap is a key where any key will do
    await h.waitRow(page, 23, MENU_PROMPT);
    await page.setViewportSize({ width: 844, height: 390 });
    await fits('landscape');
    await page.setViewportSize({ width: 390, height: 844 });
    await tapThenKey('7');
    await tapKey('Backspace');
    await playQuiz(page, tapKey, tapThenKey);
    await h.waitRow(page, 7, VERDICT);
  },

  async beep(s) {
    const page = await s.start();
    await page.addInitScript(() => {
      window.kukkaTones = 0;
      const start = AudioScheduledSourceNode.prototype.start;
      AudioScheduledSourceNode.prototype.start = function () {
        window.kukkaTones++;
        return start.apply(this, arguments);
      };
    });
    await s.open();
    await h.waitRow(page, 5, REPORT_LAST);
    // Past the line's 255 characters each key beeps, here five at once.
    const overfill = () => page.evaluate(() => {
      const data = new DataTransfer();
      data.setData('text/plain', '1'.repeat(260));
      document.getElementById('typing').dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true }));
    });
    await page.keyboard.press('Enter');
    await h.waitScreen(page, 'picture');
    await page.keyboard.press('Shift');
    await h.waitRow(page, 23, MENU_PROMPT);
    await overfill();
    await h.waitFor('a tone', () => page.evaluate(() => window.kukkaTones > 0));
    // In silence the audio context sleeps: a running one costs the idle page CPU. Asleep, it has
    // played all it was given for the five beeps.
    await h.waitFor('the audio asleep after the tone', () => page.evaluate(() => kukkaPage.audio.state === 'suspended'));
    const tones = await page.evaluate(() => window.kukkaTones);
    h.expect(tones === 1, `five beeps at once sounded as ${tones} tones, not one`);
    await overfill();
    await h.waitFor('a second tone', () => page.evaluate(() => window.kukkaTones === 2));
  },

};

// The page's words of every language, as the build wrote them into index.html from the catalogues.
function siteTexts(folder) {
  return JSON.parse(/var all = (\{.*\});/.exec(fs.readFileSync(path.join(folder, 'index.html'), 'utf8'))[1]);
}

// What the page shows of its words: its language, title, description, the bar's labels.
async function pageWords(page) {
  return page.evaluate(() => ({
    lang: document.documentElement.lang,
    title: document.title,
    description: document.querySelector('meta[name="description"]').content,
    copy: document.getElementById('copy-button').textContent,
    copyTip: document.getElementById('copy-button').title,
    pressed: Array.from(document.querySelectorAll('#languages button[aria-pressed="true"]'), (b) => b.lang),
    address: location.search,
  }));
}

// The page in language `code`, every word the catalogue's.
function expectLanguage(words, texts, code, what) {
  const t = texts[code];
  h.expect(words.lang === code && words.title === t.title && words.description === t.description &&
    words.copy === t['copy.label'] && words.copyTip === t['copy.tip'] && words.pressed.join() === code,
  `${what}: not in ${code}: ${JSON.stringify(words)}`);
}

// Where the language comes from when the address names none: the browser's languages, in order.
const BROWSER_LANGUAGES = [
  [['en-GB'], 'en'],
  [['de-DE', 'en-US', 'fi'], 'en'],
  [['sv-SE', 'fi-FI', 'en'], 'fi'],
  [['de-DE'], 'fi'],
];

cases.language_from_browser = async (s, options) => {
  await s.start();
  const texts = siteTexts(s.folder);
  for (const [languages, code] of BROWSER_LANGUAGES) {
    const context = await s.browser.newContext({ locale: languages[0] });
    await context.addInitScript((list) => {
      Object.defineProperty(Navigator.prototype, 'languages', { get: () => list });
    }, languages);
    const page = await context.newPage();
    page.on('pageerror', (e) => s.problems.push('page error: ' + e.message));
    await page.goto(s.base);
    await h.waitScreen(page, 'report');
    expectLanguage(await pageWords(page), texts, code, 'browser languages ' + languages);
    await h.expectCanvasEquals(page, options, [], `the report for ${languages}`, undefined, code);
    await context.close();
  }
};

cases.language_from_address = async (s, options) => {
  const page = await s.start();
  const texts = siteTexts(s.folder);
  for (const code of Object.keys(texts)) {
    await page.goto(s.base + '?lang=' + code);
    await h.waitScreen(page, 'report');
    expectLanguage(await pageWords(page), texts, code, '?lang=' + code);
    await h.expectCanvasEquals(page, options, [], 'the report for ?lang=' + code, undefined, code);
  }
  await page.goto(s.base + '?lang=xx');  // none we have: as without it
  expectLanguage(await pageWords(page), texts, 'fi', '?lang=xx in a Finnish browser');
};

// At a phone's width the ended line wraps into its room, in each language: none of it cut off.
cases.ended_line_phone = async (s) => {
  const page = await s.start(LAYOUTS.phone);
  const texts = siteTexts(s.folder);
  for (const code of ['fi', 'en']) {
    await page.goto(s.base + '?lang=' + code);
    await h.waitScreen(page, 'report');
    await page.keyboard.press('Enter');
    await h.waitScreen(page, 'picture');
    await page.keyboard.press('Shift');
    await h.waitScreen(page, 'menu');
    await h.type(page, '4\n');
    const ended = texts[code].ended;
    await h.waitFor(`the ended line in ${code}`, async () => (await page.locator('#status').textContent()) === ended);
    const seen = await page.evaluate(() => {
      const status = document.getElementById('status');
      const box = status.getBoundingClientRect();
      const range = document.createRange();
      range.selectNodeContents(status);
      const outside = Array.from(range.getClientRects()).filter((r) => r.width > 0 && (r.left < box.left - 0.5 ||
        r.right > box.right + 0.5 || r.top < box.top - 0.5 || r.bottom > box.bottom + 0.5));
      return { scrollWidth: status.scrollWidth, clientWidth: status.clientWidth, scrollHeight: status.scrollHeight,
        clientHeight: status.clientHeight, outside: outside.length, box: [box.width, box.height] };
    });
    h.expect(seen.scrollWidth <= seen.clientWidth && seen.scrollHeight <= seen.clientHeight && seen.outside === 0,
      `the ended line in ${code} is cut off: ${JSON.stringify(seen)}`);
  }
};

cases.language_switch = async (s, options) => {
  const page = await s.start();
  const texts = siteTexts(s.folder);
  await s.open();
  await toMenu(page);
  expectLanguage(await pageWords(page), texts, 'fi', 'a Finnish browser');
  // The switch: the other language at once, the program from its start, the address to share.
  await page.click('#languages button[lang="en"]');
  await h.waitScreen(page, 'report');
  const switched = await pageWords(page);
  expectLanguage(switched, texts, 'en', 'after the switch');
  h.expect(switched.address === '?lang=en', 'the address after the switch: ' + switched.address);
  await h.expectCanvasEquals(page, options, [], 'the English report after the switch', undefined, 'en');
  await h.waitFor('the switch\'s note', async () => (await page.locator('#status').textContent()) === texts.en.languageChanged);
  // The choice is kept: a visit without ?lang= is in English; the address outranks it.
  await page.goto(s.base);
  await h.waitScreen(page, 'report');
  expectLanguage(await pageWords(page), texts, 'en', 'the kept choice');
  await page.goto(s.base + '?lang=fi');
  await h.waitScreen(page, 'report');
  expectLanguage(await pageWords(page), texts, 'fi', '?lang=fi over the kept choice');
  await page.goto(s.base);
  await h.waitScreen(page, 'report');
  expectLanguage(await pageWords(page), texts, 'en', 'the kept choice after ?lang=fi');
};

// Nothing on the page moves once it is first laid out: the boxes of the screen and the
// controls when the first frame is drawn are those after it, and the browser saw no shift.
function watchLayout() {
  window.kukkaShifts = [];
  new PerformanceObserver((list) => {
    // Each shift with what moved, so a failure names the element.
    for (const e of list.getEntries()) {
      window.kukkaShifts.push(e.value.toFixed(4) + ' at ' + Math.round(e.startTime) + ' ms: ' + (e.sources || []).map((m) =>
        `${m.node ? m.node.id || m.node.nodeName : '?'} ${JSON.stringify(m.previousRect)} -> ${JSON.stringify(m.currentRect)}`).join('; '));
    }
  }).observe({ type: 'layout-shift', buffered: true });
  window.kukkaBoxes = () => Array.from(document.querySelectorAll('#screen, #bar, #bar button, #keypad, #keypad button, #status'),
    (e) => { const r = e.getBoundingClientRect(); return [e.id || e.textContent, r.x, r.y, r.width, r.height].join(' '); });
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function () {
    if (!window.kukkaFirstFrame) window.kukkaFirstFrame = window.kukkaBoxes();
    return put.apply(this, arguments);
  };
}

const LAYOUTS = {
  desktop: { viewport: { width: 1280, height: 800 } },
  phone: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
};
// A browser draws what it has read of a page when the rest is slow to come (a slow line, a
// busy machine): the page comes in two parts, its script the second, sent once the browser
// has drawn the first.
function pageInParts(drawn) {
  return (name, body, response) => {
    if (name !== 'index.html') return response.end(body);
    const at = body.indexOf('<script');
    response.write(body.subarray(0, at));
    drawn.then(() => response.end(body.subarray(at)));
  };
}

for (const [name, options] of Object.entries(LAYOUTS)) {
  cases['no_layout_shift_' + name] = async (s) => {
    let firstPartDrawn;
    s.options.send = pageInParts(new Promise((resolve) => { firstPartDrawn = resolve; }));
    const page = await s.start(options);
    await page.addInitScript(watchLayout);
    await page.goto(s.base, { waitUntil: 'commit' });
    await h.waitFor('a frame of the page\'s first part', () => page.evaluate(() => document.getElementById('status') !== null &&
      new Promise((resolve) => {
        requestAnimationFrame(() => requestAnimationFrame(() => resolve(true)));
        setTimeout(() => resolve(false), 1000);  // no frame yet: asked again
      })).catch(() => false));
    firstPartDrawn();
    await h.waitScreen(page, 'report');
    await page.evaluate(() => document.fonts.ready.then(() => new Promise(requestAnimationFrame)));
    const [before, after, shifts] = await page.evaluate(() => [window.kukkaFirstFrame, window.kukkaBoxes(), window.kukkaShifts]);
    h.expect(before && before.length > 10, 'no boxes at the first frame: ' + before);
    const moved = before.filter((b, i) => b !== after[i]).map((b, i) => `${b} -> ${after[i]}`);
    h.expect(moved.length === 0 && before.length === after.length, 'moved after the first frame:\n' + moved.join('\n'));
    h.expect(shifts.length === 0, 'layout shifts:\n' + shifts.join('\n'));
  };
}

// Sharp at any scale: the menu frame's vertical lines, one source pixel wide, are as wide
// as each other everywhere on the screen, give or take one device pixel.
async function strokeWidths(page) {
  const png = (await page.locator('#screen').screenshot()).toString('base64');
  return page.evaluate(async (data) => {
    const bitmap = await createImageBitmap(await (await fetch('data:image/png;base64,' + data)).blob());
    const c = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = c.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const pixels = context.getImageData(0, 0, c.width, c.height).data;
    const at = (x, y) => { const i = (y * c.width + x) * 4; return pixels[i] + pixels[i + 1] + pixels[i + 2]; };
    const widths = [];
    const scale = c.width / 640;
    // The frame's lines stand in source columns 1 and 638, from row 1 to about 298.
    for (const column of [1, 638]) {
      const centre = Math.floor((column + 0.5) * scale);
      for (let row = 20; row < 290; row += 9) {
        const y = Math.floor((row + 0.5) * scale);
        // From the brightest pixel near where the line should be, as far as it is half as bright.
        let seed = centre;
        for (let x = centre - 2; x <= centre + 2; ++x) if (at(x, y) > at(seed, y)) seed = x;
        const half = at(seed, y) / 2;
        let x0 = seed, x1 = seed;
        while (x0 > 0 && at(x0 - 1, y) > half) --x0;
        while (x1 < c.width - 1 && at(x1 + 1, y) > half) ++x1;
        widths.push(x1 - x0 + 1);
      }
    }
    return { width: c.width, scale, widths };
  }, png);
}

for (const ratio of [1.25, 1.55, 2]) {
  cases['sharp_at_' + String(ratio).replace('.', '_')] = async (s) => {
    const page = await s.start({ viewport: { width: 1280, height: 800 }, deviceScaleFactor: ratio });
    await s.open();
    await toMenu(page);
    const seen = await strokeWidths(page);
    const spread = Math.max(...seen.widths) - Math.min(...seen.widths);
    if (process.env.KUKKA_SHOW) console.log(ratio, JSON.stringify(seen));
    h.expect(spread <= 1 && Math.min(...seen.widths) >= Math.floor(seen.scale),
      `at ${ratio}: the line's widths ${seen.widths.join(' ')} (canvas ${seen.width} device pixels, ${seen.scale} a source pixel)`);
  };
}

// Idle at the menu only the cursor's blink wakes the page, and the page blinks it alone:
// each timer set ends in a frame, none is set for no time, the program sleeps through
// the blink (it would wake from its wait into another), and the focused typing field
// shows no caret of its own (a selection has none) to blink underneath. The frames the
// page puts are the program's: the canvas is the headless frame between the cursor's
// flashes, and after a key typed into the page's blink.
function watchTimers() {
  window.kukkaTimers = [];
  window.kukkaFrames = 0;
  window.kukkaWaits = 0;
  const set = window.setTimeout;
  window.setTimeout = function (fn, ms) {
    window.kukkaTimers.push(Number(ms) || 0);
    return set.apply(this, arguments);
  };
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function () {
    window.kukkaFrames++;
    return put.apply(this, arguments);
  };
}

cases.idle_wakes_for_the_blink_alone = async (s, options) => {
  const page = await s.start();
  await page.addInitScript(watchTimers);
  await s.open();
  await toMenu(page);
  await h.waitFor('the program asleep with the page blinking', () => page.evaluate(() => kukkaPage.blink !== null));
  await page.evaluate(() => {
    const sleep = kukkaPage.sleep;
    kukkaPage.sleep = function () { window.kukkaWaits++; return sleep.apply(this, arguments); };
    window.kukkaTimers = [];
    window.kukkaFrames = 0;
  });
  await h.waitFor('five frames of the blink', () => page.evaluate(() => window.kukkaFrames >= 5));
  const seen = await page.evaluate(() => {
    const typing = document.getElementById('typing');
    return { timers: window.kukkaTimers, frames: window.kukkaFrames, waits: window.kukkaWaits,
      focused: document.activeElement === typing, caret: typing.selectionStart === typing.selectionEnd };
  });
  h.expect(seen.timers.every((ms) => ms >= 1), 'timers for no time: ' + seen.timers.join(' '));
  h.expect(seen.timers.length <= seen.frames + 1, `${seen.timers.length} timers for ${seen.frames} frames: ` +
    seen.timers.join(' '));
  h.expect(seen.waits === 0, `the program woke ${seen.waits} times for ${seen.frames} frames of the blink`);
  h.expect(seen.focused && !seen.caret, 'the typing field: ' + JSON.stringify(seen));
  await h.expectCanvasEquals(page, options, ['\n', '<shift>'], 'the menu between flashes of the page\'s blink');
  // A key typed with the cursor as the page turned it: over from the program's last frame
  // (an odd turn), and back again (an even one).
  const typed = ['\n', '<shift>'];
  for (const [digit, parity] of [['1', 1], ['2', 0]]) {
    await h.waitFor(`the page's blink at an ${parity ? 'odd' : 'even'} turn`, () => page.evaluate((p) =>
      kukkaPage.blink !== null && kukkaPage.blink.turns > 0 && kukkaPage.blink.turns % 2 === p, parity));
    await page.keyboard.press(digit);
    typed.push(digit);
    await h.expectCanvasEquals(page, options, typed, 'the menu after ' + digit);
  }
};

// One request to the site's server, raw: status, headers and the body as sent.
function get(port, urlPath, headers) {
  return new Promise((resolve, reject) => {
    require('http').get({ host: '127.0.0.1', port, path: urlPath, headers: headers || {} }, (response) => {
      const chunks = [];
      response.on('data', (c) => chunks.push(c));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers,
        body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
}

cases.served_files = async (s) => {
  await s.start();
  const folder = s.folder;
  const port = s.server.port;
  const zlib = require('zlib');
  // Each file: its type, compressed where it gains, and the same bytes once inflated.
  const FILES = [['index.html', 'text/html; charset=utf-8', true], ['kukkaviisari.js', 'text/javascript; charset=utf-8', true],
    ['kukkaviisari.wasm', 'application/wasm', true], ['manifest.webmanifest', 'application/manifest+json', true],
    ['service_worker.js', 'text/javascript; charset=utf-8', true], ['HIPPI.BMP', 'image/bmp', true],
    ['icon-192.png', 'image/png', false]];
  for (const [name, type, packed] of FILES) {
    const r = await get(port, '/kukkaviisari/' + name, { 'Accept-Encoding': 'gzip, deflate, br' });
    const original = fs.readFileSync(path.join(folder, name));
    const body = r.headers['content-encoding'] === 'gzip' ? zlib.gunzipSync(r.body) : r.body;
    h.expect(r.status === 200 && r.headers['content-type'] === type, `${name}: ${r.status} ${r.headers['content-type']}`);
    h.expect((r.headers['content-encoding'] === 'gzip') === packed, `${name}: encoding ${r.headers['content-encoding']}`);
    h.expect(!packed || r.body.length < original.length, `${name}: compressed to ${r.body.length} of ${original.length}`);
    h.expect(body.equals(original), `${name}: the bytes sent are not the file's`);
    h.expect(r.headers['cache-control'] === 'no-cache' && r.headers.vary === 'Accept-Encoding',
      `${name}: cache headers ${r.headers['cache-control']} / ${r.headers.vary}`);
    const plain = await get(port, '/kukkaviisari/' + name);
    h.expect(!plain.headers['content-encoding'] && plain.body.equals(original), `${name}: not as it is without gzip`);
    for (const [header, value] of [['If-None-Match', r.headers.etag], ['If-Modified-Since', r.headers['last-modified']]]) {
      const again = await get(port, '/kukkaviisari/' + name, { 'Accept-Encoding': 'gzip', [header]: value });
      h.expect(value && again.status === 304 && again.body.length === 0, `${name}: asked again by ${header} ${value}, ${again.status}`);
    }
  }
  // A file written again within the second of the last fetch, at the same size, as a new
  // build's worker is: asked again with both of the old validators, the new file comes.
  const worker = path.join(folder, 'service_worker.js');
  const before = await get(port, '/kukkaviisari/service_worker.js');
  const second = Math.floor(fs.statSync(worker).mtimeMs / 1000) * 1000;
  fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/const VERSION = '[0-9a-f]/, (m) => m.slice(0, -1) +
    (m.endsWith('0') ? '1' : '0')));
  fs.utimesSync(worker, new Date(second + 900), new Date(second + 900));
  const rewritten = await get(port, '/kukkaviisari/service_worker.js',
    { 'If-None-Match': before.headers.etag, 'If-Modified-Since': before.headers['last-modified'] });
  h.expect(rewritten.status === 200 && rewritten.body.equals(fs.readFileSync(worker)),
    `the worker written again within the same second: ${rewritten.status}`);
  // The page's address, and a changed file whose gzip is older: the new file, as it is.
  const page = await get(port, '/kukkaviisari/?lang=en');
  h.expect(page.status === 200 && page.body.equals(fs.readFileSync(path.join(folder, 'index.html'))), 'the page: ' + page.status);
  const index = path.join(folder, 'index.html');
  fs.writeFileSync(index, fs.readFileSync(index, 'utf8') + '<!-- changed -->');
  const later = new Date(Date.now() + 5000);
  fs.utimesSync(index, later, later);
  const changed = await get(port, '/kukkaviisari/index.html', { 'Accept-Encoding': 'gzip' });
  h.expect(!changed.headers['content-encoding'] && changed.body.toString().endsWith('<!-- changed -->'),
    'a stale gzip was sent for a changed file');
  // Nothing outside the folder, nothing hidden, no listing.
  fs.writeFileSync(path.join(s.work, 'secret.txt'), 'no');
  fs.writeFileSync(path.join(folder, '.hidden'), 'no');
  for (const bad of ['/secret.txt/../../secret.txt', '/kukkaviisari/../../secret.txt', '/kukkaviisari/%2e%2e/%2e%2e/secret.txt',
    '/kukkaviisari/.hidden', '/kukkaviisari', '/nothing.html']) {
    const r = await get(port, bad);
    h.expect(r.status === 404, `${bad}: ${r.status}`);
    h.expect(!r.body.toString().startsWith('no'), `${bad}: a file outside the site was sent`);
  }
  // --port names the port; one that is taken is an error that says so, and --bind elsewhere says it is a choice.
  const taken = await new Promise((resolve) => {
    const child = require('child_process').spawnSync('python3', [path.join(__dirname, '../../frontends/web/serve_site.py'),
      s.folder, '--port', String(port)], { encoding: 'utf8', timeout: 20000 });
    resolve(child);
  });
  h.expect(taken.status !== 0 && /cannot listen on 127\.0\.0\.1 port \d+/.test(taken.stderr), 'a taken port: ' +
    taken.status + ' ' + taken.stderr);
  const wide = await h.startServer(s.folder, ['--bind', '0.0.0.0']);
  try {
    h.expect(/other machines/.test(wide.out) && /http:\/\/[^ ]+:\d+\//.test(wide.out), 'the wide address: ' + wide.out);
    h.expect((await get(wide.port, '/index.html')).status === 200, 'nothing served on 0.0.0.0');
  } finally {
    h.killPid(wide.process);
  }
};

// The files of the page that an update replaces, and B's marker in its index.html.
const PAGE_FILES = ['index.html', 'kukkaviisari.js', 'kukkaviisari.wasm', 'manifest.webmanifest'];
const MARKER_B = '<!-- version B -->';
const OLD_DATE = new Date('2020-01-01T00:00:00Z');

function sha256(file) {
  return require('crypto').createHash('sha256').update(fs.readFileSync(file)).digest('hex');
}

function workerVersion(folder) {
  return /const VERSION = '([0-9a-f]+)'/.exec(fs.readFileSync(path.join(folder, 'service_worker.js'), 'utf8'))[1];
}

// Version B of the site: each of the page's files changed, and its service worker
// written again, as a new build would.
function writeVersionB(folder) {
  const file = (name) => path.join(folder, name);
  fs.writeFileSync(file('index.html'), fs.readFileSync(file('index.html'), 'utf8').replace('</body>', MARKER_B + '</body>'));
  fs.appendFileSync(file('kukkaviisari.js'), '\n// version B\n');
  fs.appendFileSync(file('kukkaviisari.wasm'), Buffer.from([0, 4, 1, 0x42, 0x42, 0x42]));  // a custom section "B"
  fs.appendFileSync(file('manifest.webmanifest'), '\n');
  execFileSync('cmake', ['-DSITE=' + folder, '-DTEMPLATE=' + path.join(__dirname, '../../frontends/web/service_worker.js.in'),
    '-P', path.join(__dirname, '../../frontends/web/write_service_worker.cmake')]);
  return Object.fromEntries(PAGE_FILES.map((name) => [name, sha256(file(name))]));
}

// In the page: the version of the worker that controls it, and a wait for a given one.
function workerHelpers() {
  window.kukkaTest = {
    // A worker that has just been replaced answers nothing: the caller also awaits the change.
    version() {
      const worker = navigator.serviceWorker && navigator.serviceWorker.controller;
      if (!worker) return Promise.resolve(null);
      return new Promise((resolve) => {
        const channel = new MessageChannel();
        channel.port1.onmessage = (e) => resolve(e.data);
        worker.postMessage('version', [channel.port2]);
      });
    },
    // Resolves when the worker of `version` controls the page, asking again at each change of controller.
    async controlledBy(version) {
      for (;;) {
        const changed = new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange',
          () => resolve('changed'), { once: true }));
        const seen = await Promise.race([this.version(), changed]);
        if (seen === version) return true;
        if (seen !== 'changed') await changed;
      }
    },
  };
}

async function workerState(page) {
  try {
    return JSON.stringify(await page.evaluate(async () => ({
      controller: await Promise.race([window.kukkaTest.version(),
        new Promise((resolve) => setTimeout(() => resolve('no answer in 5 s'), 5000))]),
      caches: await caches.keys() })));
  } catch (e) {
    return e.message;
  }
}

// An update under the server's headers: A installed and in control; B's files in place;
// reloads until B controls; offline every file is B's; a page left open runs A and offers B.
async function update(s, headersFor, oldDates) {
  s.options.headers = headersFor;
  s.step = 'the browser';
  const page = await s.start();
  await s.context.addInitScript(workerHelpers);
  // A's files were put on the host before this visit: an hour ago, or long ago. A host's
  // dates are whole seconds, and B written within the second of A's fetch would look unchanged.
  const deployedA = oldDates ? OLD_DATE : new Date(Date.now() - 3600 * 1000);
  for (const name of fs.readdirSync(s.folder)) fs.utimesSync(path.join(s.folder, name), deployedA, deployedA);
  const versionA = workerVersion(s.folder);
  s.step = 'the first load';
  await s.open();
  s.step = 'the report';
  await h.waitScreen(page, 'report');
  s.step = 'version A in control';
  await h.waitInPage(page, 'version A in control', (v) => window.kukkaTest.controlledBy(v), versionA,
    () => workerState(page));
  s.step = 'the caches of A';
  const cacheA = await page.evaluate(() => caches.keys());
  h.expect(cacheA.length === 1 && cacheA[0].endsWith(' ' + versionA), 'the caches of version A: ' + cacheA);

  s.step = 'a second page';
  const left = await s.newPage();
  s.step = 'the second page\'s load';
  await s.open(left);
  s.step = 'the second page\'s report';
  await h.waitScreen(left, 'report');
  s.step = 'version A in control of the second page';
  await h.waitInPage(left, 'version A in control of the second page', (v) => window.kukkaTest.controlledBy(v), versionA,
    () => workerState(left));

  const sumsB = writeVersionB(s.folder);
  const versionB = workerVersion(s.folder);
  h.expect(versionB !== versionA, 'version B has the version of A');
  // The load asks for the worker again (a navigation checks for an update), B installs and takes over.
  s.step = 'a reload';
  await page.reload();
  s.step = 'version B in control';
  await h.waitInPage(page, 'version B in control', (v) => window.kukkaTest.controlledBy(v), versionB,
    () => workerState(page));
  s.step = 'version B\'s cache alone';
  await h.waitFor('version B\'s cache alone', async () => {
    const names = await page.evaluate(() => caches.keys());
    return names.length === 1 && names[0].endsWith(' ' + versionB);
  }, () => workerState(page));

  // The page that stayed open runs A and offers B, in the catalogue's words.
  s.step = 'the offer on the second page';
  const offer = await h.waitFor('the second page to offer the new version', () => left.evaluate(() => {
    const reload = document.getElementById('reload-button');
    return reload && { status: document.getElementById('status').textContent, reload: reload.textContent,
      ready: kukkaPage.texts.updateReady, load: kukkaPage.texts.updateReload };
  }), () => left.evaluate(() => document.getElementById('status').textContent));
  h.expect(offer.ready && offer.load && offer.status.includes(offer.ready) && offer.reload === offer.load,
    'the offer: ' + JSON.stringify(offer));
  h.expect(!(await left.content()).includes(MARKER_B), 'the page left open changed to version B');
  s.step = 'the second page\'s screen';
  await h.screenText(left).then((t) => h.expect(t.trim() !== '', 'the page left open shows nothing'));

  s.step = 'going offline';
  await s.context.setOffline(true);
  s.step = 'the offline load';
  await page.reload();
  s.step = 'the offline report';
  await h.waitScreen(page, 'report');
  h.expect((await page.content()).includes(MARKER_B), 'offline, the page is not version B\'s');
  s.step = 'the files offline';
  const sums = await page.evaluate(async (names) => {
    const out = {};
    for (const name of names) {
      const body = await (await fetch(name)).arrayBuffer();
      out[name] = Array.from(new Uint8Array(await crypto.subtle.digest('SHA-256', body)),
        (b) => b.toString(16).padStart(2, '0')).join('');
    }
    return out;
  }, PAGE_FILES);
  for (const name of PAGE_FILES) h.expect(sums[name] === sumsB[name], `offline, ${name} is not version B's`);
}

// The headers static hosts send, as a table; each row is a case of its own.
const maxAge = { 'Cache-Control': 'max-age=3600' };
const UPDATES = {
  max_age_everywhere: [() => maxAge, false],
  max_age_on_index: [(name) => (name === 'index.html' ? maxAge : {}), false],
  max_age_on_script_and_wasm: [(name) => (['kukkaviisari.js', 'kukkaviisari.wasm'].includes(name) ? maxAge : {}), false],
  old_dates_without_cache_headers: [() => ({}), true],
};
for (const [name, [headersFor, oldDates]] of Object.entries(UPDATES)) {
  cases['update_' + name] = (s) => update(s, headersFor, oldDates);
}

h.runCase(cases, process.argv.slice(2));
