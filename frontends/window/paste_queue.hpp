// Pasted text held as text and turned into keys a few at a time, so a long paste costs a byte per byte.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/host.hpp"

namespace kukka::window {

class PasteQueue {
public:
    // More text after what is still held; its keys carry the time of the paste.
    void add(std::string_view utf8, Nanos at);
    // Up to maxKeys keys from the front: a line break (CR, LF or CR LF) is Enter,
    // characters outside code page 437 and control characters are skipped.
    std::vector<KeyEvent> take(std::size_t maxKeys);
    bool empty() const { return pos_ >= text_.size(); }
    void clear();

private:
    std::string text_;
    std::size_t pos_ = 0;
    Nanos at_{0};
    bool afterCr_ = false;
};

}  // namespace kukka::window
