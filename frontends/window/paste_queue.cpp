// The clipboard's text in, keys out in order, a slice at a time.
#include "frontends/window/paste_queue.hpp"

#include "console/cp437.hpp"

namespace kukka::window {

void PasteQueue::add(std::string_view utf8, Nanos at) {
    if (empty()) {
        text_.clear();
        pos_ = 0;
    }
    text_ += utf8;
    at_ = at;
}

std::vector<KeyEvent> PasteQueue::take(std::size_t maxKeys) {
    std::vector<KeyEvent> keys;
    while (pos_ < text_.size() && keys.size() < maxKeys) {
        const char32_t cp = detail::decodeUtf8(text_, pos_);
        if (cp == U'\n' && afterCr_) {  // the second half of CR LF
            afterCr_ = false;
            continue;
        }
        afterCr_ = cp == U'\r';
        if (cp == U'\r' || cp == U'\n') keys.push_back(KeyEvent::of(KeyEvent::Kind::Enter, at_));
        else if (auto byte = unicodeToCp437(cp)) keys.push_back(KeyEvent::character(*byte, at_));
    }
    if (empty()) clear();
    return keys;
}

void PasteQueue::clear() {
    std::string().swap(text_);  // a long paste gives its memory back
    pos_ = 0;
    afterCr_ = false;
}

}  // namespace kukka::window
