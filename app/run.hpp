// One run of the program on a host, speaking one catalogue, and its end as an exit code.
#pragma once

#include <string>

#include "console/host.hpp"
#include "program/picture/picture_check.hpp"
#include "texts/texts.hpp"

namespace kukka {

struct RunEnd {
    int exitCode = 0;
    // Why the run broke off other than through endProgram (exit code 1); empty when it ended.
    std::string failure;
};

// Runs the program on `host` with the picture `picture` names; the request keeps why the picture
// could not be shown. Every entry point runs the program through this, native and browser alike.
RunEnd runProgram(Host& host, const TextCatalogue& texts, PictureRequest& picture);

}  // namespace kukka
