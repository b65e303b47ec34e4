// Holds typed and pasted bytes compactly and decodes a slice at a time, so a flood costs a byte per byte.
#include "frontends/terminal/terminal_keyboard.hpp"

#include <algorithm>

namespace kukka::term {

namespace {
// Bytes decoded at a time: enough for any one key's sequence, few keys held as events.
constexpr std::size_t kDecodeSlice = 256;
}  // namespace

void TerminalKeyboard::take(std::string_view bytes, Nanos at) {
    if (bytes.empty()) return;
    chunks_.push_back(Chunk{std::string(bytes), at, 0, deferring_});
    held_ += bytes.size();
    if (deferring_) ++open_;
}

void TerminalKeyboard::stamp(Nanos at) {
    for (auto chunk = chunks_.begin(); open_ > 0 && chunk != chunks_.end(); ++chunk) {
        if (!chunk->timeOpen) continue;
        chunk->at = at;
        chunk->timeOpen = false;
        --open_;
    }
}

std::optional<KeyEvent> TerminalKeyboard::next() {
    while (keys_.empty() && !chunks_.empty()) {
        Chunk& chunk = chunks_.front();
        const std::size_t n = std::min(kDecodeSlice, chunk.bytes.size() - chunk.used);
        const std::string_view slice(chunk.bytes.data() + chunk.used, n);
        queue(decoder_.feed(slice, chunk.at));
        chunk.used += n;
        held_ -= n;
        if (chunk.used == chunk.bytes.size()) chunks_.pop_front();
    }
    if (keys_.empty()) return std::nullopt;
    const KeyEvent key = keys_.front();
    keys_.pop_front();
    return key;
}

void TerminalKeyboard::flushEscape(Nanos at) { queue(decoder_.flush(at)); }

void TerminalKeyboard::queue(const std::vector<KeyEvent>& keys) {
    keys_.insert(keys_.end(), keys.begin(), keys.end());
}

}  // namespace kukka::term
