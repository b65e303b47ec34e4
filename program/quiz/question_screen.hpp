// The quiz: one screen per question, asked again until an offered number is typed.
#pragma once

#include "console/console.hpp"
#include "program/quiz/question_table.hpp"
#include "program/quiz/quiz_answers.hpp"
#include "texts/texts.hpp"

namespace kukka {

// Questions 1 to 11 in order; every slot of `answers` then holds an accepted answer.
void askQuestions(Console& console, const TextCatalogue& texts, QuizAnswers& answers);

// Shows one screen and reads entries into its slot until one is accepted.
void askQuestion(Console& console, const TextCatalogue& texts, QuizAnswers& answers, const QuestionScreen& screen);

}  // namespace kukka
