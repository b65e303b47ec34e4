// What the command line asks of whichever frontend starts.
#pragma once

namespace kukka {

struct FrontendOptions {
    bool fullscreen = false;
};

}  // namespace kukka
