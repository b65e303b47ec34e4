// Key decoding for raw-mode terminal input.
#include "frontends/terminal/terminal_input.hpp"

#include "console/cp437.hpp"

namespace kukka::term {

namespace {
// Decodes terminal input one byte at a time into key events. feed() passes each byte to byte(),
// which finishes a pending escape or UTF-8 sequence or hands the byte to ground(), where plain
// keys are decoded and new sequences begin. The state lives in members, so a sequence may be split
// across calls to feed(). Escape sequences are consumed whole and reported as one Other key, and
// flush() settles an Esc that nothing followed.
KeyEvent of(KeyEvent::Kind kind, Nanos at) { return KeyEvent::of(kind, at); }
}  // namespace

std::vector<KeyEvent> InputDecoder::feed(std::string_view bytes, Nanos at) {
    std::vector<KeyEvent> out;
    for (char c : bytes) byte(static_cast<unsigned char>(c), at, out);
    return out;
}

// Only a lone Esc yields a key here; an unfinished CSI, SS3 or UTF-8 sequence is dropped without
// an event.
std::vector<KeyEvent> InputDecoder::flush(Nanos at) {
    std::vector<KeyEvent> out;
    if (state_ == State::Escape) out.push_back(of(KeyEvent::Kind::Other, at));
    state_ = State::Ground;
    return out;
}

void InputDecoder::byte(unsigned char b, Nanos at, std::vector<KeyEvent>& out) {
    switch (state_) {
    case State::Ground:
        ground(b, at, out);
        return;
    case State::Escape:
        if (b == '[') {
            state_ = State::Csi;
        } else if (b == 'O') {
            state_ = State::Ss3;
        } else if (b == 0x1B) {
            out.push_back(of(KeyEvent::Kind::Other, at));  // Esc pressed twice; the second one waits
        } else {
            // Alt with a key: the key as typed.
            state_ = State::Ground;
            ground(b, at, out);
        }
        return;
    case State::Csi:
        // Parameters and intermediates run up to a final byte in 0x40-0x7E.
        if (b >= 0x40 && b <= 0x7E) {
            state_ = State::Ground;
            // The up arrow, ESC [ A, ends here as a single Other, so its letter is not typed as
            // text.
            out.push_back(of(KeyEvent::Kind::Other, at));
        } else if (b < 0x20 || b > 0x3F) {
            state_ = State::Ground;  // not a sequence after all
            out.push_back(of(KeyEvent::Kind::Other, at));
            ground(b, at, out);
        }
        return;
    case State::Ss3:
        state_ = State::Ground;
        out.push_back(of(KeyEvent::Kind::Other, at));
        return;
    case State::Utf8:
        if ((b & 0xC0) != 0x80) {
            // The state must be reset before ground() runs, since the byte may be an Esc or a lead
            // byte that starts a new sequence.
            state_ = State::Ground;
            out.push_back(of(KeyEvent::Kind::Other, at));  // broken sequence
            ground(b, at, out);
            return;
        }
        utf8_ += static_cast<char>(b);
        if (--utf8Left_ > 0) return;
        state_ = State::Ground;
        {
            std::size_t i = 0;
            const char32_t cp = detail::decodeUtf8(utf8_, i);
            if (auto ch = unicodeToCp437(cp)) out.push_back(KeyEvent::character(*ch, at));
            else out.push_back(of(KeyEvent::Kind::Other, at));
        }
        return;
    }
}

// Every byte that gets here clears afterCr_, so only an LF directly after a CR is swallowed, even
// when the two come in separate feeds.
void InputDecoder::ground(unsigned char b, Nanos at, std::vector<KeyEvent>& out) {
    const bool afterCr = afterCr_;
    afterCr_ = false;
    if (b == '\r') {
        afterCr_ = true;
        out.push_back(of(KeyEvent::Kind::Enter, at));
    } else if (b == '\n') {
        if (!afterCr) out.push_back(of(KeyEvent::Kind::Enter, at));  // CR LF is one Enter
    } else if (b == 0x7F || b == 0x08) {
        out.push_back(of(KeyEvent::Kind::Backspace, at));
    } else if (b == 0x1B) {
        state_ = State::Escape;
    } else if (b < 0x20) {
        out.push_back(of(KeyEvent::Kind::Other, at));
    } else if (b < 0x80) {
        out.push_back(KeyEvent::character(b, at));
    } else if (charset_ == Charset::Latin1 || charset_ == Charset::Latin9) {
        const char32_t cp = decodeHighByte(b, charset_);
        const auto ch = cp ? unicodeToCp437(cp) : std::nullopt;
        if (ch) out.push_back(KeyEvent::character(*ch, at));
        else out.push_back(of(KeyEvent::Kind::Other, at));
    } else {
        int extra = 0;
        // The lead byte tells how many bytes follow: ä is C3 A4, so C3 sets one, and A4 completes
        // U+00E4. A stray continuation byte matches none and becomes Other.
        if ((b & 0xE0) == 0xC0) extra = 1;
        else if ((b & 0xF0) == 0xE0) extra = 2;
        else if ((b & 0xF8) == 0xF0) extra = 3;
        if (extra == 0) {
            out.push_back(of(KeyEvent::Kind::Other, at));
            return;
        }
        state_ = State::Utf8;
        utf8_.assign(1, static_cast<char>(b));
        utf8Left_ = extra;
    }
}

}  // namespace kukka::term
