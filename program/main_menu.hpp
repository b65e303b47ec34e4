// The main menu and the loop that hands each choice to its screen.
#pragma once

#include <string>

#include "console/console.hpp"
#include "program/quiz/quiz_answers.hpp"
#include "texts/texts.hpp"

namespace kukka {

// Draws the whole menu and returns the text typed at its prompt.
std::string showMainMenu(Console& console, const TextCatalogue& texts);

// The menu for the rest of the run; only the farewell leaves it, by ending the program.
[[noreturn]] void runMainMenuLoop(Console& console, const TextCatalogue& texts, QuizAnswers& answers);

}  // namespace kukka
