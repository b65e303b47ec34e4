// Shared helpers: a console on a scripted headless host, and row/pixel access.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "console/cp437.hpp"
#include "console/console.hpp"
#include "frontends/headless/headless_host.hpp"
#include "frontends/pixels/png_writer.hpp"

namespace kukka::testing {

// Row text in UTF-8 with trailing blanks removed.
inline std::string row(const Display& s, int r) {
    std::string t = cp437ToUtf8(s.rowText(r));
    t.erase(t.find_last_not_of(' ') + 1);
    return t;
}

// Saves the frame next to the test's output on failure so a person can look at it.
inline std::string keepFrame(const Display& s, const std::string& name) {
    std::string path = ::testing::TempDir() + name + ".png";
    pixels::savePng(s, path);
    return "frame saved to " + path;
}

struct ConsoleTest : ::testing::Test {
    HeadlessHost host;
    Console console{host};
    const Display& screen() const { return console.screen(); }
};

}  // namespace kukka::testing
