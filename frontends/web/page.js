// The page around the program: canvas size, keys, keypad, buttons, pictures, the beep
// and the language. The page's words and the language's choice are in index.html.
// The numbers of the events are those of page_events.hpp.
var kukkaPage = (function () {
  'use strict';
  var EVENT = { text: 1, paste: 2, enter: 3, backspace: 4, other: 5, modifier: 6, resize: 7, restart: 8, tap: 9 };
  var FOLDER = '/kukkaviisari';
  var PICTURE = FOLDER + '/HIPPI.BMP';
  var MODIFIERS = { Shift: 1, Control: 1, Alt: 1 };
  var NOTE_TIME = 4000;
  var TONE_SECONDS = 0.18;

  var canvas = document.getElementById('screen');
  var typing = document.getElementById('typing');
  var status = document.getElementById('status');
  var keypad = document.getElementById('keypad');
  var mirror = document.getElementById('screen-text');
  var announcement = document.getElementById('announcement');
  var lessMotion = window.matchMedia('(prefers-reduced-motion: reduce)');
  var context = canvas.getContext('2d', { alpha: false });
  var touchScreen = kukkaWords.touchScreen;
  var SCREEN_WIDTH = 640;  // the canvas holds a whole multiple of this, 4:3
  var REST = '\u200b';  // what the typing field holds between keys

  var page = {
    canvas: canvas,
    queue: [],
    current: null,
    waiter: null,
    timer: null,
    blink: null,  // the cursor's blink while the program sleeps
    image: null,
    ended: false,
    noteTimer: null,
    audio: null,
    audioAllowed: false,
    tones: 0,  // sounding or about to
    beepUntil: 0,
    updateReady: false,  // a new version took over the site's files
  };

  // The page's texts in its language, from the program's catalogue.
  Object.defineProperty(page, 'texts', { get: function () { return kukkaWords.texts; } });
  page.language = function () { return kukkaWords.language; };

  // A catalogue text, its "{}" filled in (a file's name, taken as it is).
  function words(name, value) {
    var t = page.texts[name] || '';
    return value === undefined ? t : t.replace('{}', function () { return value; });
  }

  page.push = function (kind, text, at) {
    page.queue.push({ kind: kind, text: text || '', at: at === undefined ? performance.now() : at });
    page.wake();
  };

  // The program runs on inside this call until it waits again; it learns how often the
  // page turned the cursor over while it slept.
  page.wake = function () {
    var wakeUp = page.waiter;
    if (!wakeUp) return;
    page.waiter = null;
    clearTimeout(page.timer);
    page.timer = null;
    wakeUp(stopBlink());
  };

  page.sleep = function (wakeUp, timeoutMs) {
    if (page.queue.length > 0) {
      wakeUp(stopBlink());
      return;
    }
    page.waiter = wakeUp;
    if (timeoutMs >= 0) page.timer = setTimeout(page.wake, timeoutMs);
    if (page.blink) turnCursorLater(page.blink);
  };

  // While the program sleeps the page blinks its cursor, from the program's two patches
  // of the cursor's area: the blink wakes the page alone, as a bare blinking cursor would.
  page.armBlink = function (blink) {
    stopBlink();
    blink.turns = 0;
    blink.width = canvas.width;
    blink.height = canvas.height;
    page.blink = blink;
  };

  function turnCursorLater(blink) {
    // Timers take whole milliseconds, cut down: one past the moment, as the program's own.
    blink.timer = setTimeout(function () {
      if (canvas.width !== blink.width || canvas.height !== blink.height) return;  // the coming resize draws it all
      // A late timer (a tab in the background) skips the turns it missed, keeping the phase.
      var due = 1 + Math.max(0, Math.floor((performance.now() - blink.next) / blink.period));
      blink.turns += due;
      blink.next += due * blink.period;
      context.putImageData(blink.patches[blink.turns % 2], blink.x, blink.y);
      turnCursorLater(blink);
    }, Math.max(0, Math.ceil(blink.next - performance.now())) + 1);
  }

  function stopBlink() {
    var blink = page.blink;
    if (!blink) return 0;
    clearTimeout(blink.timer);
    page.blink = null;
    return blink.turns;
  }

  page.blit = function (pixels, width, height, x, y, areaWidth, areaHeight) {
    if (canvas.width !== width || canvas.height !== height) return;  // the coming resize draws it all
    var image = page.image;
    if (!image || image.pixels !== pixels || image.data.buffer !== HEAPU8.buffer ||
        image.data.width !== width || image.data.height !== height) {
      // A view of the program's memory: only the changed area is copied.
      image = page.image = {
        pixels: pixels,
        data: new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width, height),
      };
    }
    context.putImageData(image.data, 0, 0, x, y, areaWidth, areaHeight);
  };

  // The screen's box is the style's; its pixels the largest whole multiple of the screen that
  // fits it in device pixels, drawn by the program with nearest pixels. The browser scales the
  // remaining fraction smoothly, so every source pixel is as wide as the next give or take
  // one device pixel; at a whole-number scale it only places the pixels.
  function layout() {
    var across = canvas.getBoundingClientRect().width * (window.devicePixelRatio || 1);
    var scale = Math.max(1, Math.floor(across / SCREEN_WIDTH + 1 / 512));
    canvas.classList.toggle('smooth', Math.abs(across - scale * SCREEN_WIDTH) >= 1);
    var width = scale * SCREEN_WIDTH, height = width * 3 / 4;
    if (canvas.width === width && canvas.height === height) return;
    canvas.width = width;
    canvas.height = height;
    page.push(EVENT.resize);
  }

  // Another language: the program starts again in it, and the page says so in it.
  function switchLanguage(code) {
    if (code === kukkaWords.language) return;
    kukkaWords.choose(code);
    page.push(EVENT.restart);
    page.note(words('languageChanged'));
  }

  // What the status line says between notes: the update on offer, or that the program ended.
  function restStatus() {
    status.textContent = page.ended ? words('ended') : '';
    if (!page.updateReady) return;
    if (page.ended) status.append(' ');
    status.append(words('updateReady') + ' ');
    var reload = document.createElement('button');
    reload.type = 'button';
    reload.id = 'reload-button';
    reload.textContent = words('updateReload');
    reload.addEventListener('click', function () { location.reload(); });
    status.append(reload);
  }

  function offerUpdate() {
    page.updateReady = true;
    if (!page.noteTimer) restStatus();
  }

  // The screen's rows for screen readers, and what of them is said now, politely: a new
  // screen whole, once; on the same screen only lines new to it.
  page.showScreenText = function (kind, number, text, said) {
    var rows = document.createDocumentFragment();
    text.split('\n').forEach(function (row) {
      if (!row.trim()) return;
      var line = document.createElement('div');
      line.textContent = row;
      rows.appendChild(line);
    });
    mirror.replaceChildren(rows);
    mirror.lang = announcement.lang = document.documentElement.lang;  // the catalogue's
    mirror.setAttribute('data-screen', kind);
    mirror.setAttribute('data-number', String(number));
    // Said without the screen's layout: its rows, no blanks around them.
    said = said.split('\n').map(function (row) { return row.trim(); }).filter(Boolean).join('\n');
    if (!said) return;
    announcement.setAttribute('data-screen', kind);
    announcement.setAttribute('data-number', String(number));
    announcement.replaceChildren(document.createTextNode(said));
  };

  page.steadyCursor = function () { return lessMotion.matches; };

  page.note = function (text) {
    clearTimeout(page.noteTimer);
    status.textContent = text;
    page.noteTimer = setTimeout(function () { page.noteTimer = null; restStatus(); }, NOTE_TIME);
  };

  page.showEnded = function (shown) {
    page.ended = shown;
    clearTimeout(page.noteTimer);
    page.noteTimer = null;
    restStatus();
  };

  // Sound only after the user's first gesture, as browsers allow; before it, silence.
  // A running audio context keeps the browser's audio thread busy even in silence,
  // so it runs only while a tone sounds.
  function unlockAudio() {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context || page.audioAllowed) return;
    if (!page.audio) {
      try { page.audio = new Context(); } catch (e) { return; }
    }
    var audio = page.audio;
    var allowed = function () {
      page.audioAllowed = true;
      if (page.tones === 0) audio.suspend().catch(function () {});
    };
    if (audio.state === 'running') allowed();
    else audio.resume().then(allowed, function () {});
  }

  page.beep = function () {
    var audio = page.audio;
    if (!audio || !page.audioAllowed) return;
    var now = performance.now();
    if (now < page.beepUntil) return;  // one tone at a time, as the window's
    page.beepUntil = now + TONE_SECONDS * 1000;
    page.tones++;
    var done = function () {
      if (--page.tones === 0) audio.suspend().catch(function () {});
    };
    audio.resume().then(function () {
      var t = audio.currentTime;
      var tone = audio.createOscillator(), level = audio.createGain();
      tone.type = 'square';
      tone.frequency.value = 896;
      level.gain.value = 0.08;
      tone.connect(level).connect(audio.destination);
      tone.onended = done;
      tone.start(t);
      tone.stop(t + TONE_SECONDS);
    }, done);
  };

  // Tells a lone Shift, Ctrl or Alt from one that is part of a combination.
  var lone = { held: {}, count: 0, pending: null };
  function loneDown(key) {
    if (!MODIFIERS[key]) { lone.pending = null; return; }
    lone.pending = lone.count === 0 ? key : null;
    if (!lone.held[key]) { lone.held[key] = true; lone.count++; }
  }
  function loneUp(key) {
    if (!MODIFIERS[key]) return false;
    if (lone.held[key]) { delete lone.held[key]; lone.count--; }
    if (lone.pending !== key) return false;
    lone.pending = null;
    return true;
  }
  function loneReset() { lone.held = {}; lone.count = 0; lone.pending = null; }

  // Keys the browser keeps: reload, full screen, its tools, zoom, tabs and windows.
  function browsersKey(e) {
    var k = e.key;
    if (k === 'F5' || k === 'F11' || k === 'F12') return true;
    if (e.ctrlKey && !e.altKey) {
      var lower = k.length === 1 ? k.toLowerCase() : k;
      if ('rwtnql+-=0'.indexOf(lower) >= 0 && lower.length === 1) return true;
      if (e.shiftKey && (lower === 'i' || lower === 'j')) return true;
      if (k === 'Tab' || k === 'PageUp' || k === 'PageDown') return true;
    }
    return false;
  }

  // A focused button or field of the page's own keeps its keys (Enter and Space press a button).
  function pageControl(target) {
    return target !== typing && target instanceof Element && target.closest('button, input, select, a[href]') !== null;
  }

  function onKeyDown(e) {
    unlockAudio();
    var k = e.key;
    if (pageControl(e.target)) return;
    if (k === 'Tab' && !e.ctrlKey && !e.altKey) return;  // to the page's controls and back
    if (e.isComposing || e.keyCode === 229 || k === 'Dead' || k === 'Process' || k === 'Unidentified') return;
    if (MODIFIERS[k] || k === 'AltGraph') {
      if (!e.repeat) loneDown(k);
      if (k === 'Alt') e.preventDefault();  // no menu bar for a lone Alt
      return;
    }
    loneDown(k);
    if (e.metaKey || k === 'Meta' || k === 'OS') return;  // the desktop's
    var code = e.code || '';
    if (e.ctrlKey && e.shiftKey && !e.altKey && code === 'KeyC') {
      e.preventDefault();
      if (!e.repeat) copyScreen();
      return;
    }
    if (e.ctrlKey && !e.altKey && code === 'KeyV') {
      typing.focus();  // the browser's paste event brings the text
      return;
    }
    if (e.altKey && !e.ctrlKey && k === 'Enter') {
      e.preventDefault();
      if (!e.repeat) toggleFullscreen();
      return;
    }
    if (browsersKey(e)) return;
    e.preventDefault();
    if (k === 'Enter') page.push(EVENT.enter, '', e.timeStamp);
    else if (k === 'Backspace') page.push(EVENT.backspace, '', e.timeStamp);
    else if (Array.from(k).length === 1 && (!e.ctrlKey || e.altKey)) page.push(EVENT.text, k, e.timeStamp);
    else page.push(EVENT.other, '', e.timeStamp);
  }

  function onKeyUp(e) {
    if (pageControl(e.target)) return;
    if (loneUp(e.key)) page.push(EVENT.modifier, '', e.timeStamp);
    if (e.key === 'Alt') e.preventDefault();
  }

  // The field holds one invisible character, selected: a selection has no caret, and a
  // caret blinks, waking the page twice a second underneath the program's own cursor.
  // Whatever is typed replaces it, and it is put back.
  function restTyping() {
    if (typing.value !== REST || typing.selectionStart !== 0 || typing.selectionEnd !== REST.length) {
      typing.value = REST;
      typing.setSelectionRange(0, REST.length);
    }
  }

  // Composed characters (dead keys, input methods) and phone keyboards come as text input.
  function onCompositionEnd(e) {
    if (e.data) page.push(EVENT.text, e.data, e.timeStamp);
    restTyping();
  }

  function onInput(e) {
    if (!e.isComposing && e.inputType === 'insertText' && e.data) page.push(EVENT.text, e.data, e.timeStamp);
    if (!e.isComposing) restTyping();
  }

  function onPaste(e) {
    var text = e.clipboardData ? e.clipboardData.getData('text/plain') : '';
    e.preventDefault();
    if (text) page.push(EVENT.paste, text, e.timeStamp);
  }

  function focusTyping() {
    if (!touchScreen) typing.focus({ preventScroll: true });
  }

  function copyScreen() {
    var text = UTF8ToString(Module['_kukka_web_screen_text']());
    var done = function () { page.note(words('screenTextCopied')); };
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).then(done, function () { page.note(words('copyFailed')); });
    } else {
      page.note(words('copyRefused'));
    }
  }

  function pasteClipboard() {
    if (!navigator.clipboard || !navigator.clipboard.readText) {
      page.note(words('pasteWithKeys'));
      return;
    }
    navigator.clipboard.readText().then(function (text) {
      if (text) page.push(EVENT.paste, text);
    }, function () { page.note(words('pasteWithKeys')); });
  }

  function toggleFullscreen() {
    var root = document.documentElement;
    if (document.fullscreenElement) document.exitFullscreen().catch(function () {});
    else if (root.requestFullscreen) root.requestFullscreen().catch(function () { page.note(words('fullscreenFailed')); });
  }

  function two(n) { return (n < 10 ? '0' : '') + n; }

  // The screen at its own size, as the window saves it.
  function saveScreenshot() {
    var width = Module['_kukka_web_snapshot_width'](), height = Module['_kukka_web_snapshot_height']();
    if (width <= 0 || height <= 0) return;
    var pixels = Module['_kukka_web_snapshot']();
    var shot = document.createElement('canvas');
    shot.width = width;
    shot.height = height;
    var bytes = new Uint8ClampedArray(HEAPU8.slice(pixels, pixels + width * height * 4).buffer);
    shot.getContext('2d').putImageData(new ImageData(bytes, width, height), 0, 0);
    var d = new Date();
    var name = 'kukkaviisari-' + d.getFullYear() + two(d.getMonth() + 1) + two(d.getDate()) + '-' +
      two(d.getHours()) + two(d.getMinutes()) + two(d.getSeconds()) + '.png';
    shot.toBlob(function (blob) {
      if (!blob) { page.note(words('snapshotFailed')); return; }
      var link = document.createElement('a');
      link.href = URL.createObjectURL(blob);
      link.download = name;
      link.click();
      setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
      page.note(words('snapshotSaved', name));
    }, 'image/png');
  }

  // A picture of the user's own, as HIPPI.BMP in the program's folder; the program starts again.
  function usePicture(file) {
    if (!file) return;
    file.arrayBuffer().then(function (data) {
      FS.writeFile(PICTURE, new Uint8Array(data));
      page.push(EVENT.restart);
      page.note(words('pictureTaken', file.name));
    }, function () { page.note(words('pictureUnreadable', file.name)); });
  }

  function setKeypad(shown) {
    keypad.hidden = !shown;
    document.getElementById('keypad-button').setAttribute('aria-pressed', shown ? 'true' : 'false');
  }

  function button(id, action) {
    var b = typeof id === 'string' ? document.getElementById(id) : id;
    b.addEventListener('click', function () { unlockAudio(); action(); focusTyping(); });
  }

  button('fullscreen-button', toggleFullscreen);
  button('screenshot-button', saveScreenshot);
  button('copy-button', copyScreen);
  button('paste-button', pasteClipboard);
  button('keypad-button', function () { setKeypad(keypad.hidden); });
  var picker = document.getElementById('picker');
  button('picture-button', function () { picker.click(); });
  picker.addEventListener('change', function () { usePicture(picker.files[0]); picker.value = ''; });
  document.addEventListener('dragover', function (e) { e.preventDefault(); });
  document.addEventListener('drop', function (e) {
    e.preventDefault();
    if (e.dataTransfer && e.dataTransfer.files.length > 0) usePicture(e.dataTransfer.files[0]);
  });

  // A key acts on its click: a tap, a mouse click, Enter or Space on it, a screen reader's activation.
  Array.prototype.forEach.call(keypad.querySelectorAll('button'), function (b) {
    b.addEventListener('pointerdown', function (e) {
      e.preventDefault();  // a tap or a click leaves the focus where it was
    });
    b.addEventListener('click', function (e) {
      unlockAudio();
      var key = b.getAttribute('data-key');
      if (key === 'Enter') page.push(EVENT.enter, '', e.timeStamp);
      else if (key === 'Backspace') page.push(EVENT.backspace, '', e.timeStamp);
      else page.push(EVENT.text, key, e.timeStamp);
    });
  });
  // A tap on the screen is a key where the program waits for a key (the host makes it Enter
  // where only Enter will do), and nothing while a line is being typed.
  canvas.addEventListener('pointerdown', function (e) {
    unlockAudio();
    if (e.pointerType === 'mouse') { focusTyping(); return; }
    e.preventDefault();
    page.push(EVENT.tap, '', e.timeStamp);
  });

  window.addEventListener('keydown', onKeyDown);
  window.addEventListener('keyup', onKeyUp);
  window.addEventListener('blur', loneReset);
  typing.addEventListener('compositionend', onCompositionEnd);
  typing.addEventListener('input', onInput);
  typing.addEventListener('focus', restTyping);
  document.addEventListener('paste', onPaste);
  Array.prototype.forEach.call(document.querySelectorAll('#languages button'), function (b) {
    button(b, function () { switchLanguage(b.lang); });
  });
  new ResizeObserver(layout).observe(canvas);
  window.addEventListener('resize', layout);
  // The cursor's blink starts or stops at once: the next frame is drawn anew.
  lessMotion.addEventListener('change', function () { page.push(EVENT.resize); });
  setKeypad(touchScreen);
  layout();
  focusTyping();

  // A new version's worker takes over once its files are all kept; this page runs on
  // as it is and offers the new one. The first worker of a first visit is this version.
  if ('serviceWorker' in navigator && window.isSecureContext) {
    var served = !!navigator.serviceWorker.controller;
    navigator.serviceWorker.addEventListener('controllerchange', function () {
      if (served) offerUpdate();
      served = true;
    });
    navigator.serviceWorker.register('service_worker.js', { updateViaCache: 'none' })
      .catch(function () {});  // plays on without it
  }

  // The sample picture goes into the program's folder before the program starts.
  Module['preRun'] = [function () {
    FS.mkdir(FOLDER);
    FS.chdir(FOLDER);
    addRunDependency('HIPPI.BMP');
    fetch('HIPPI.BMP').then(function (response) {
      return response.ok ? response.arrayBuffer() : null;
    }).then(function (data) {
      if (data) FS.writeFile(PICTURE, new Uint8Array(data));  // no file is the program's own message
    }, function () {}).then(function () { removeRunDependency('HIPPI.BMP'); });
  }];
  return page;
})();
