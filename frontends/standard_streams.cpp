// Gives the process a standard input, output and error before anything else opens a descriptor.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "frontends/standard_streams.hpp"

namespace kukka {

void openMissingStandardStreams() {
    // A closed 1 would otherwise be handed to the X connection, and the report would go into its socket.
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
}

}  // namespace kukka
