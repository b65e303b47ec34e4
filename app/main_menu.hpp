// The main menu and the loop that hands each choice to its screen.
#pragma once

#include <string>

#include "console/console.hpp"
#include "quiz/quiz_answers.hpp"

namespace kukka {

// Draws the whole menu and returns the text typed at its prompt.
std::string showMainMenu(Console& console);

// The menu for the rest of the run; only the farewell leaves it, by ending the program.
[[noreturn]] void runMainMenuLoop(Console& console, QuizAnswers& answers);

}  // namespace kukka
