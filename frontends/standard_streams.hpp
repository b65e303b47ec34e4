// Gives the process a standard input, output and error before anything else opens a descriptor.
#pragma once

namespace kukka {

// Opens /dev/null on any of descriptors 0-2 that is closed.
void openMissingStandardStreams();

}  // namespace kukka
