// What the page hands the web host; web_library.js numbers them the same way.
#pragma once

namespace kukka::web {

enum class PageEvent {
    Text = 1,       // typed or composed characters, UTF-8
    Paste = 2,      // pasted text, UTF-8
    Enter = 3,
    Backspace = 4,
    Other = 5,      // any other key
    Modifier = 6,   // a lone Shift, Ctrl or Alt
    Resize = 7,     // the canvas has a new size: draw it all again
    Restart = 8,    // a new picture in the program's folder, or another language: start again
    Tap = 9,        // a tap on the screen: Enter where only Enter ends the wait, never part of a line
};

}  // namespace kukka::web
