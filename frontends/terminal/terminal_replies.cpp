// Recognises the few reply shapes the probe can bring and passes every other byte on unchanged.
#include "frontends/terminal/terminal_replies.hpp"

#include <cctype>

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
    if (h[1] == 'P') {
        // Only the shapes of our questions' answers: "ESC P 1 + r", "ESC P 0 $ r" and the like.
        if (h.size() >= 3 && h[2] != '0' && h[2] != '1') return Match::No;
        if (h.size() >= 4 && h[3] != '+' && h[3] != '$') return Match::No;
        if (h.size() >= 5 && h[4] != 'r') return Match::No;
        if (h.size() < 6) return Match::Partial;
        if (h[h.size() - 2] == kEsc) return h.back() == '\\' ? Match::Done : Match::Cut;
        // No answer holds a control character: an Enter typed after a cut answer is a key.
        const auto last = static_cast<unsigned char>(h.back());
        return last < 0x20 && last != kEsc ? Match::Cut : Match::Partial;
    }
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

namespace {
bool sameHex(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}
}  // namespace

void ReplyFilter::takeString(std::string_view reply) {
    const bool valid = reply[2] == '1';
    const std::string_view body = reply.substr(5, reply.size() - 7);
    if (reply[3] == '+') {
        // name=value;name=value...: any of RGB and Tc said to be there.
        if (!valid) return;
        for (std::size_t start = 0; start <= body.size();) {
            std::size_t end = body.find(';', start);
            if (end == std::string_view::npos) end = body.size();
            const std::string_view item = body.substr(start, end - start);
            const std::string_view name = item.substr(0, item.find('='));
            if (sameHex(name, "5247") || sameHex(name, "5463")) replies_.trueColourName = true;
            start = end + 1;
        }
        return;
    }
    // The graphic rendition in force: a colour kept as set, in either notation, is 24-bit.
    if (!valid || body.empty() || body.back() != 'm') return;
    for (std::string_view kept : {"38:2::1:2:3", "38:2:1:2:3", "38;2;1;2;3"}) {
        const std::size_t at = body.find(kept);
        if (at == std::string_view::npos) continue;
        const std::size_t after = at + kept.size();
        const bool wholeStart = at == 0 || body[at - 1] == ';';
        const bool wholeEnd = after < body.size() && (body[after] == ';' || body[after] == 'm');
        if (wholeStart && wholeEnd) replies_.directColourKept = true;
    }
}

void ReplyFilter::take(std::string_view reply) {
    if (reply[1] == 'P') {
        takeString(reply);
        return;
    }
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
        // Item 2 (sixel geometry), status 0, width and height.
        if (p.size() >= 4 && p[0] == 2 && p[1] == 0 && p[2] > 0 && p[3] > 0) replies_.sixelLimit = PixelSize{p[2], p[3]};
    } else if (p.size() >= 3 && p[1] > 0 && p[2] > 0) {
        const PixelSize size{p[2], p[1]};
        if (p[0] == 6) replies_.cellSize = size;
        else if (p[0] == 4) replies_.textAreaSize = size;
    }
}

std::string ReplyFilter::feed(std::string_view bytes) {
    std::string out;
    for (char b : bytes) step(b, out);
    return out;
}

void ReplyFilter::step(char b, std::string& out) {
    if (held_.empty()) {
        if (b == kEsc) held_ = b;
        else out += b;
        return;
    }
    held_ += b;
    const Match m = match();
    // An endless answer keeps only its start and its last bytes, and counts for nothing.
    if (m == Match::Partial && held_[1] == 'P' && held_.size() > kLongestReply) {
        held_.erase(5, held_.size() - 7);
        overlong_ = true;
    }
    switch (m) {
    case Match::Partial:
        break;
    case Match::Done:
        if (!overlong_) take(held_);
        overlong_ = false;
        held_.clear();
        break;
    case Match::Cut: {
        // What came before was an answer, not keys. Where an Esc broke it, that Esc and
        // this byte start whatever comes next.
        const bool escaped = held_.size() >= 2 && held_[held_.size() - 2] == kEsc;
        held_.clear();
        overlong_ = false;
        if (escaped) {
            held_ = kEsc;
            step(b, out);
        } else {
            out += b;  // the control character that broke it
        }
        break;
    }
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

std::string ReplyFilter::flush() {
    std::string out;
    // An answer to our string questions that stopped short is still no key.
    if (held_.size() >= 5 && held_[1] == 'P') {
        held_.clear();
        overlong_ = false;
        return out;
    }
    out.swap(held_);
    return out;
}

}  // namespace kukka::term
