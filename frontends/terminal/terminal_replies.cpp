// Recognises the few reply shapes the probe can bring and passes every other byte on unchanged.
#include "frontends/terminal/terminal_replies.hpp"

namespace kukka::term {

namespace {
constexpr char kEsc = '\x1b';
// A reply longer than this is no reply of ours: its bytes go on as typed.
constexpr std::size_t kLongestReply = 256;

bool isParam(char c) { return (c >= '0' && c <= '9') || c == ';'; }

std::vector<int> paramsOf(std::string_view s) {
    std::vector<int> out;
    int value = 0;
    bool any = false;
    for (char c : s) {
        if (c == ';') {
            out.push_back(value);
            value = 0;
            any = false;
        } else {
            if (value < 100000) value = value * 10 + (c - '0');
            any = true;
        }
    }
    if (any || !out.empty()) out.push_back(value);
    return out;
}
}  // namespace

ReplyFilter::Match ReplyFilter::match() {
    const std::string_view h = held_;
    if (h.size() == 1) return Match::Partial;
    if (h.size() > kLongestReply) return Match::No;
    if (h[1] == '[') {
        if (h.size() == 2) return Match::Partial;
        const bool query = h[2] == '?';
        std::size_t i = query ? 3 : 2;
        while (i < h.size() && isParam(h[i])) ++i;
        if (i == h.size()) return Match::Partial;
        if (i + 1 != h.size()) return Match::No;
        const char final = h[i];
        if (query && (final == 'c' || final == 'S')) return Match::Done;
        if (!query && final == 't' && i > 2) return Match::Done;
        return Match::No;
    }
    if (h[1] == '_') {
        if (h.size() == 2) return Match::Partial;
        if (h[2] != 'G') return Match::No;
        if (h.size() >= 5 && h[h.size() - 2] == kEsc && h.back() == '\\') return Match::Done;
        return Match::Partial;
    }
    return Match::No;
}

void ReplyFilter::take(std::string_view reply) {
    if (reply[1] == '_') {
        if (reply.find(";OK") != std::string_view::npos) replies_.kittyGraphics = true;
        return;
    }
    const bool query = reply[2] == '?';
    const char final = reply.back();
    const std::vector<int> p = paramsOf(reply.substr(query ? 3 : 2, reply.size() - (query ? 4 : 3)));
    if (final == 'c') {
        replies_.deviceAttributesSeen = true;
        replies_.deviceAttributes = p;
    } else if (final == 'S') {
        // Item 1 (colour registers), status 0 (success), the value.
        if (p.size() >= 3 && p[0] == 1 && p[1] == 0 && p[2] > 0) replies_.colourRegisters = p[2];
    } else if (p.size() >= 3 && p[1] > 0 && p[2] > 0) {
        const PixelSize size{p[2], p[1]};
        if (p[0] == 6) replies_.cellSize = size;
        else if (p[0] == 4) replies_.textAreaSize = size;
    }
}

std::string ReplyFilter::feed(std::string_view bytes) {
    std::string out;
    for (char b : bytes) {
        if (held_.empty()) {
            if (b == kEsc) held_ = b;
            else out += b;
            continue;
        }
        held_ += b;
        switch (match()) {
        case Match::Partial:
            break;
        case Match::Done:
            take(held_);
            held_.clear();
            break;
        case Match::No:
            // An Esc that broke the sequence may start the next one.
            if (b == kEsc) {
                out.append(held_, 0, held_.size() - 1);
                held_ = kEsc;
            } else {
                out += held_;
                held_.clear();
            }
            break;
        }
    }
    return out;
}

std::string ReplyFilter::flush() {
    std::string out;
    out.swap(held_);
    return out;
}

}  // namespace kukka::term
