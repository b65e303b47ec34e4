// What the line mode writes when the program waits: the screen's lines not written yet, then its prompt.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/display.hpp"

namespace kukka::term {

class LineTranscript {
public:
    // The UTF-8 text to write as the program waits on `screen`; empty when nothing new is
    // there. keyPrompt stands after a screen that waits for a key with no time limit.
    std::string settle(const Display& screen, std::string_view keyPrompt);

    // Text went out before the first screen (the start-up screen's): that screen follows an empty line.
    void textWritten() { started_ = true; }

    // The prompt written last waits for its answer (no line break after it yet).
    bool promptOpen() const { return !openPrompt_.empty(); }
    // The open prompt was answered: by the line the program took (UTF-8), which the screen's
    // row then shows after a line input's prompt; a key's prompt is no row of the screen.
    void answered(std::string_view line);

private:
    bool started_ = false;
    ScreenId shownId_;
    std::vector<std::string> shown_;  // this screen's lines written so far, answered prompts among them
    std::string openPrompt_;
    bool promptOnScreen_ = false;  // the open prompt is the line input's row
};

}  // namespace kukka::term
