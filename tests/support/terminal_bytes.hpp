// Terminal bytes as a failing test shows them: ESC as \e, other control bytes and bytes past ASCII
// as \xNN, and a long stream cut in the middle, so a failure reads like the sequences it is about.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>

namespace kukka::test {

inline std::string readableBytes(std::string_view bytes, std::size_t limit = 600) {
    std::string out = "\"";
    const auto put = [&out](unsigned char c) {
        if (c == 0x1b) {
            out += "\\e";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    };
    if (bytes.size() <= limit) {
        for (const char c : bytes) put(static_cast<unsigned char>(c));
    } else {
        for (const char c : bytes.substr(0, limit / 2)) put(static_cast<unsigned char>(c));
        out += "\" ... " + std::to_string(bytes.size() - limit) + " bytes ... \"";
        for (const char c : bytes.substr(bytes.size() - limit / 2)) put(static_cast<unsigned char>(c));
    }
    return out + "\" (" + std::to_string(bytes.size()) + " bytes)";
}

// A byte string that prints readably in a failure: EXPECT_EQ(Bytes{a}, Bytes{b}), or << Bytes{out}.
struct Bytes {
    std::string_view bytes;
    bool operator==(const Bytes& other) const { return bytes == other.bytes; }
};

inline void PrintTo(const Bytes& b, std::ostream* os) { *os << readableBytes(b.bytes); }
inline std::ostream& operator<<(std::ostream& os, const Bytes& b) { return os << readableBytes(b.bytes); }

// EXPECT_PRED_FORMAT2(HasBytes, output, "\x1b[2J"): the failure shows both readably.
inline ::testing::AssertionResult HasBytes(const char* outExpr, const char* partExpr, std::string_view out,
                                           std::string_view part) {
    if (out.find(part) != std::string_view::npos) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << outExpr << " lacks " << partExpr << " " << readableBytes(part)
                                         << "; it is " << readableBytes(out);
}

inline ::testing::AssertionResult LacksBytes(const char* outExpr, const char* partExpr, std::string_view out,
                                             std::string_view part) {
    const std::size_t at = out.find(part);
    if (at == std::string_view::npos) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << outExpr << " holds " << partExpr << " " << readableBytes(part)
                                         << " at byte " << at << "; it is " << readableBytes(out);
}

}  // namespace kukka::test
