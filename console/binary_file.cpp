// Positioned byte reads over a read-only file descriptor, through a small window.
//
// This is the one place console/ calls the operating system directly: standard
// C++ cannot open a path without blocking on a FIFO or refuse non-regular files.
#include "console/binary_file.hpp"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace kukka {
namespace {
constexpr std::int64_t kWindowSize = 64 * 1024;
}

BinaryFile::~BinaryFile() { close(); }

BinaryFile::BinaryFile(BinaryFile&& other) noexcept { *this = std::move(other); }

BinaryFile& BinaryFile::operator=(BinaryFile&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = other.fd_;
        length_ = other.length_;
        position_ = other.position_;
        window_ = std::move(other.window_);
        windowStart_ = other.windowStart_;
        readsBeforeStart_ = other.readsBeforeStart_;
        other.fd_ = -1;
        other.length_ = 0;
        other.position_ = 1;
        other.window_.clear();
    }
    return *this;
}

BinaryFile::OpenResult BinaryFile::open(const std::string& name) {
    close();
    // O_NONBLOCK keeps a FIFO from hanging the open; it is refused below anyway.
    int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? OpenResult::Missing : OpenResult::Unreadable;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return OpenResult::Unreadable;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return OpenResult::NotRegular;
    }
    fd_ = fd;
    length_ = st.st_size > std::numeric_limits<std::int32_t>::max()
                  ? std::numeric_limits<std::int32_t>::max()
                  : static_cast<std::int32_t>(st.st_size);
    position_ = 1;
    window_.clear();
    windowStart_ = 0;
    return OpenResult::Ok;
}

std::uint8_t BinaryFile::byteAt(std::int64_t index) {
    if (index < windowStart_ || index >= windowStart_ + static_cast<std::int64_t>(window_.size())) {
        windowStart_ = index - index % kWindowSize;
        std::int64_t want = std::min<std::int64_t>(kWindowSize, length_ - windowStart_);
        window_.resize(static_cast<std::size_t>(want));
        std::int64_t got = 0;
        while (got < want) {
            ssize_t n = ::pread(fd_, window_.data() + got, static_cast<std::size_t>(want - got), windowStart_ + got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += n;
        }
        // A file that shrank under us reads as zeros, like any byte past the end.
        std::fill(window_.begin() + static_cast<std::ptrdiff_t>(got), window_.end(), std::uint8_t{0});
    }
    return window_[static_cast<std::size_t>(index - windowStart_)];
}

std::uint8_t BinaryFile::readByteAt(std::int64_t pos) {
    if (pos < 1) {
        ++readsBeforeStart_;
        return 0;
    }
    if (fd_ < 0) return 0;
    if (pos > length_) {
        position_ = static_cast<std::int64_t>(length_) + 1;
        return 0;
    }
    std::uint8_t b = byteAt(pos - 1);
    position_ = pos + 1;
    return b;
}

std::uint8_t BinaryFile::readNextByte() { return readByteAt(position_); }

void BinaryFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    length_ = 0;
    position_ = 1;
    window_.clear();
    window_.shrink_to_fit();
}


}  // namespace kukka
