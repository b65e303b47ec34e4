// What the web host calls in the page; the page itself (kukkaPage) is in page.js.
mergeInto(LibraryManager.library, {
  // Suspends the program until the page has an event or the timeout passes; gives how
  // often the page turned the cursor over meanwhile.
  kukka_web_wait: function (timeoutMs) {
    return Asyncify.handleSleep(function (wakeUp) {
      kukkaPage.sleep(wakeUp, timeoutMs);
    });
  },

  kukka_web_blink: function (x, y, width, height, shown, other, firstMs, periodMs) {
    var bytes = width * height * 4;
    var patch = function (at) {
      return new ImageData(new Uint8ClampedArray(HEAPU8.slice(at, at + bytes).buffer), width, height);
    };
    kukkaPage.armBlink({ x: x, y: y, patches: [patch(shown), patch(other)], next: firstMs, period: periodMs });
  },

  kukka_web_next_event: function (atPtr) {
    var event = kukkaPage.queue.shift();
    if (!event) return -1;
    kukkaPage.current = event;
    HEAPF64[atPtr >> 3] = event.at;
    return event.kind;
  },

  kukka_web_event_text: function (buffer, capacity) {
    var text = kukkaPage.current ? kukkaPage.current.text : '';
    var length = lengthBytesUTF8(text);
    if (length + 1 <= capacity) stringToUTF8(text, buffer, capacity);
    return length;
  },

  kukka_web_canvas_size: function (widthPtr, heightPtr) {
    HEAP32[widthPtr >> 2] = kukkaPage.canvas.width;
    HEAP32[heightPtr >> 2] = kukkaPage.canvas.height;
  },

  kukka_web_blit: function (pixels, width, height, x, y, areaWidth, areaHeight) {
    kukkaPage.blit(pixels, width, height, x, y, areaWidth, areaHeight);
  },

  kukka_web_beep: function () {
    kukkaPage.beep();
  },

  kukka_web_seconds_since_midnight: function () {
    var d = new Date();
    return d.getHours() * 3600 + d.getMinutes() * 60 + d.getSeconds() + d.getMilliseconds() / 1000;
  },

  // The code of the language the page chose (its texts are the page's own, in index.html).
  kukka_web_language: function (buffer, capacity) {
    stringToUTF8(kukkaPage.language(), buffer, capacity);
  },

  kukka_web_show_ended: function (shown) {
    kukkaPage.showEnded(shown !== 0);
  },

  kukka_web_show_screen_text: function (kind, number, text, said) {
    kukkaPage.showScreenText(UTF8ToString(kind), number, UTF8ToString(text), UTF8ToString(said));
  },

  kukka_web_steady_cursor: function () {
    return kukkaPage.steadyCursor() ? 1 : 0;
  },
});
