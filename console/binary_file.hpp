// A file read byte by byte at 1-based positions; bytes past the end read as 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kukka {

class BinaryFile {
public:
    enum class OpenResult { Ok, Missing, NotRegular, Unreadable };

    BinaryFile() = default;
    ~BinaryFile();
    BinaryFile(const BinaryFile&) = delete;
    BinaryFile& operator=(const BinaryFile&) = delete;
    BinaryFile(BinaryFile&& other) noexcept;
    BinaryFile& operator=(BinaryFile&& other) noexcept;

    // Never creates a file and never blocks: a FIFO, device or directory is NotRegular.
    OpenResult open(const std::string& name);
    bool isOpen() const { return fd_ >= 0; }
    std::int32_t fileLength() const { return length_; }
    // 1-based; at or past the end gives 0 and leaves the position at the end.
    std::uint8_t readByteAt(std::int64_t pos);
    std::uint8_t readNextByte();
    void close();
    // Reads asked for at positions before the start; they read nothing. For tests and fuzzing.
    std::int64_t readsBeforeStart() const { return readsBeforeStart_; }

    // Removes the file; false when it could not be removed.

private:
    std::uint8_t byteAt(std::int64_t index);  // 0-based, inside the file
    int fd_ = -1;
    std::int32_t length_ = 0;
    std::int64_t position_ = 1;  // 1-based position of the next readNextByte
    // One window of the file, so per-byte reads don't each cost a system call.
    std::vector<std::uint8_t> window_;
    std::int64_t windowStart_ = 0;
    std::int64_t readsBeforeStart_ = 0;
};

}  // namespace kukka
