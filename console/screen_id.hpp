// Which of the program's screens the display shows: how tests, tools and text outputs find a screen.
#pragma once

#include <cstdint>
#include <string_view>

namespace kukka {

enum class ScreenKind : std::uint8_t {
    Startup,     // the start-up text screen before anything is shown
    Report,      // the picture file's report, or why there is none
    Picture,     // the 256-colour picture
    Menu,
    Question,    // number: the question, 1 to 11 (6 shows the figures)
    Definition,  // the word in block letters and what it means
    Result,      // number: the hippie value; the findings follow on the same screen
    Info,
    Credits,
    Farewell,    // number: the quotation, 1 to 14
};

struct ScreenId {
    ScreenKind kind = ScreenKind::Startup;
    int number = 0;
    bool operator==(const ScreenId&) const = default;
};

// A short stable name: "menu", "question", ... for tools and test output.
constexpr std::string_view screenKindName(ScreenKind kind) {
    switch (kind) {
    case ScreenKind::Startup: return "startup";
    case ScreenKind::Report: return "report";
    case ScreenKind::Picture: return "picture";
    case ScreenKind::Menu: return "menu";
    case ScreenKind::Question: return "question";
    case ScreenKind::Definition: return "definition";
    case ScreenKind::Result: return "result";
    case ScreenKind::Info: return "info";
    case ScreenKind::Credits: return "credits";
    case ScreenKind::Farewell: return "farewell";
    }
    return "unknown";
}

}  // namespace kukka
