// The start-up order: the picture, the seed, then the menu for the rest of the run.
#include "program/program.hpp"

#include "program/main_menu.hpp"
#include "program/picture/picture_check.hpp"
#include "program/picture/picture_display.hpp"
#include "program/quiz/quiz_answers.hpp"

namespace kukka {

void runKukkaviisari(Console& console, const TextCatalogue& texts) {
    PictureRequest request;
    runWithPicture(console, texts, request);
}

void runWithPicture(Console& console, const TextCatalogue& texts, PictureRequest& request) {
    {
        OpenPicture picture = checkPictureFile(console, texts, request);
        showPicture(console, texts, picture.header, picture.file, picture.name);
    }
    console.randomize(static_cast<double>(console.timerSeconds()));
    QuizAnswers answers;
    runMainMenuLoop(console, texts, answers);
}

}  // namespace kukka
