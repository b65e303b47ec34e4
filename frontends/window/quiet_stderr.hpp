// Keeps what the graphics and sound libraries print while they start off the user's terminal.
#pragma once

namespace kukka::window {

// While one lives, descriptor 2 writes to /dev/null; the program's own messages come after,
// from the reasons the libraries return.
class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace kukka::window
