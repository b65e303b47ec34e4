// Shared helpers: the menu loop on a scripted headless host, and row, colour and frame access.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "program/main_menu.hpp"
#include "console/cp437.hpp"
#include "console/console.hpp"
#include "frontends/headless/headless_host.hpp"
#include "frontends/pixels/png_writer.hpp"
#include "program/quiz/quiz_answers.hpp"

namespace kukka {
// gtest prints a screen's identity by its name.
inline void PrintTo(const ScreenId& id, std::ostream* out) { *out << screenKindName(id.kind) << ' ' << id.number; }
}  // namespace kukka

namespace kukka::testing {

// A screen's name in a failure's message: "question 3", "menu".
inline std::string screenName(const ScreenId& id) {
    std::string name(screenKindName(id.kind));
    if (id.number != 0) name += " " + std::to_string(id.number);
    return name;
}

// Row text in UTF-8; `trim` drops the trailing blanks.
inline std::string row(const Display& s, int r, bool trim = true) {
    std::string t = cp437ToUtf8(s.rowText(r));
    if (trim) t.erase(t.find_last_not_of(' ') + 1);
    return t;
}

// Length in code page 437 characters of a UTF-8 text.
inline std::size_t cpLength(const std::string& utf8) { return utf8ToCp437(utf8).size(); }

// Colours of the row's non-blank cells, each listed once, in order of first use.
inline std::vector<int> rowColours(const Display& s, int r) {
    std::vector<int> colours;
    for (int c = 1; c <= s.geometry.cols; ++c) {
        const Cell& cell = s.cell(r, c);
        if (cell.ch == ' ') continue;
        bool seen = false;
        for (int k : colours) seen = seen || k == cell.fg;
        if (!seen) colours.push_back(cell.fg);
    }
    return colours;
}

// The code page 437 byte of one UTF-8 character.
inline std::uint8_t cpByte(const std::string& utf8) { return static_cast<std::uint8_t>(utf8ToCp437(utf8).at(0)); }

inline std::string repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

inline bool rowsBlank(const Display& s, int first, int last) {
    for (int r = first; r <= last; ++r)
        if (!row(s, r).empty()) return false;
    return true;
}

// Saves the frame as a PNG in the test's temporary folder so a person can look.
inline std::string keepFrame(const Display& s, const std::string& name) {
    std::string path = ::testing::TempDir() + name + ".png";
    pixels::savePng(s, path);
    return "frame saved to " + path;
}

// Keys for a whole quiz: each answer and Enter. The definition screen after
// answer 3 to question 4 is left with a lone modifier, which queues nothing.
using AnswerList = std::array<int, kQuestionCount>;

inline void typeQuiz(HeadlessHost& host, const AnswerList& answers) {
    for (int q = 1; q <= kQuestionCount; ++q) {
        const int a = answers[static_cast<std::size_t>(q - 1)];
        host.type(std::to_string(a) + "\n");
        if (q == 4 && a == 3) host.modifier();
    }
}

inline QuizAnswers toAnswers(const AnswerList& list) {
    QuizAnswers answers;
    for (int q = 1; q <= kQuestionCount; ++q)
        answers.answer(q) = static_cast<std::int16_t>(list[static_cast<std::size_t>(q - 1)]);
    return answers;
}

// One run of the program from the menu on, with its keys and its frames.
struct ProgramRun {
    HeadlessHost host;
    QuizAnswers answers;

    // Runs the menu loop until the program ends or the script runs out.
    RunOutcome runMenu() {
        return runHeadless(host, [this](Console& console) { runMainMenuLoop(console, originalCatalogue(), answers); });
    }

    const std::vector<Display>& frames() const { return host.frames(); }

    // Indices of the frames that satisfy `pred`, in order.
    std::vector<std::size_t> framesWhere(const std::function<bool(const Display&)>& pred) const {
        std::vector<std::size_t> found;
        for (std::size_t i = 0; i < frames().size(); ++i)
            if (pred(frames()[i])) found.push_back(i);
        return found;
    }
};

struct ProgramTest : ::testing::Test, ProgramRun {};

// Screens are found by the identity the program gives them, never by their words.
inline bool shows(const Display& s, ScreenKind kind, int number = 0) {
    return s.screenId == ScreenId{kind, number};
}

inline bool showsQuestion(const Display& s, int n) { return s.mode == ScreenMode::Vga16 && shows(s, ScreenKind::Question, n); }

inline bool showsMenu(const Display& s) { return s.mode == ScreenMode::Vga16 && shows(s, ScreenKind::Menu); }

inline bool showsResult(const Display& s) {
    return s.mode == ScreenMode::Vga16 && s.screenId.kind == ScreenKind::Result;
}

}  // namespace kukka::testing
