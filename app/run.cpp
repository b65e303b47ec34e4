/*
 * Runs the program on a fresh console and turns its end into a RunEnd: ProgramEnd gives its exit
 * code, another std::exception gives 1 and its message.
 */
#include "app/run.hpp"

#include <exception>

#include "console/console.hpp"
#include "program/program.hpp"

namespace kukka {

RunEnd runProgram(Host& host, const TextCatalogue& texts, PictureRequest& picture) {
    try {
        Console console(host);
        runWithPicture(console, texts, picture);
    } catch (const ProgramEnd& end) {
        return {end.exitCode, {}};
    } catch (const std::exception& e) {
        return {1, e.what()};
    }
    return {};
}

}  // namespace kukka
