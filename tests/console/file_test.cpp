// BinaryFile: positioned reads, the end of the file, and what open refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "console/binary_file.hpp"

namespace kukka {
namespace {
namespace fs = std::filesystem;

// Tries BinaryFile on real files, in a directory made afresh for each test and removed afterwards.
// The process id in its name keeps test processes running at the same time out of each other's
// files. Tests create their input with write(), open the path it returns, and then check the
// bytes, the open result or the number of descriptors held.
struct FileTest : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) / ("binary_file_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string write(const std::string& name, const std::string& bytes) {
        // The stream is a temporary, destroyed at the end of this statement, so the bytes are in
        // the file before the path is returned.
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return (dir / name).string();
    }
};

TEST_F(FileTest, ReadsAtPositionsAndNext) {
    BinaryFile f;
    ASSERT_EQ(f.open(write("a.bin", "BMxyz")), BinaryFile::OpenResult::Ok);
    EXPECT_EQ(f.fileLength(), 5);
    EXPECT_EQ(f.readNextByte(), 'B');
    EXPECT_EQ(f.readNextByte(), 'M');
    // Positions count from 1, so 4 is the fourth byte, and the next read goes on from position 5.
    EXPECT_EQ(f.readByteAt(4), 'y');
    EXPECT_EQ(f.readNextByte(), 'z');
}

TEST_F(FileTest, AtOrPastTheEndGivesZeroAndStaysAtTheEnd) {
    BinaryFile f;
    ASSERT_EQ(f.open(write("b.bin", "AB")), BinaryFile::OpenResult::Ok);
    // The length is 2, so this is position 3, the first one past the end.
    EXPECT_EQ(f.readByteAt(f.fileLength() + 1), 0);
    EXPECT_EQ(f.readByteAt(1000000), 0);
    EXPECT_EQ(f.readNextByte(), 0);
    EXPECT_EQ(f.readByteAt(2), 'B');
    EXPECT_EQ(f.readNextByte(), 0);
    // Positions before the start read nothing.
    EXPECT_EQ(f.readByteAt(0), 0);
    EXPECT_EQ(f.readByteAt(-5), 0);
    EXPECT_EQ(f.readsBeforeStart(), 2);
}

TEST_F(FileTest, ReadsAcrossItsBufferWindow) {
    std::string bytes(200000, '\0');
    // The values repeat only every 251 bytes. As 65536 is not a multiple of 251, a read that is
    // off by a whole 64 KiB gives a different byte and fails.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 % 251);
    BinaryFile f;
    ASSERT_EQ(f.open(write("big.bin", bytes)), BinaryFile::OpenResult::Ok);
    // The order jumps forwards and backwards, and takes both sides of the 65536 boundary, so bytes
    // buffered for one position must not be used for another.
    for (std::int64_t pos : {200000, 1, 65536, 65537, 131072, 7, 199999})
        EXPECT_EQ(f.readByteAt(pos), static_cast<std::uint8_t>(bytes[static_cast<std::size_t>(pos - 1)])) << pos;
}

TEST_F(FileTest, OpenRefusesWithoutCreatingOrBlocking) {
    BinaryFile f;
    EXPECT_EQ(f.open((dir / "missing.bmp").string()), BinaryFile::OpenResult::Missing);
    EXPECT_FALSE(fs::exists(dir / "missing.bmp"));
    fs::create_directory(dir / "folder");
    EXPECT_EQ(f.open((dir / "folder").string()), BinaryFile::OpenResult::NotRegular);
    // Nobody writes to this pipe, so a plain blocking open for reading would hang the test here.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    EXPECT_EQ(f.open((dir / "fifo").string()), BinaryFile::OpenResult::NotRegular);
    EXPECT_EQ(f.open("/dev/null"), BinaryFile::OpenResult::NotRegular);
    // An open that creates files would follow the link and create its target, which is why the
    // target is checked below.
    fs::create_symlink(dir / "nowhere", dir / "dangling");
    EXPECT_EQ(f.open((dir / "dangling").string()), BinaryFile::OpenResult::Missing);
    EXPECT_FALSE(fs::exists(dir / "nowhere"));
    EXPECT_FALSE(f.isOpen());
}

TEST_F(FileTest, UnreadableFileIsReported) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    const std::string path = write("secret.bin", "BM");
    fs::permissions(path, fs::perms::none);
    BinaryFile f;
    EXPECT_EQ(f.open(path), BinaryFile::OpenResult::Unreadable);
}

TEST_F(FileTest, CloseLeavesTheFile) {
    const std::string path = write("kept.bin", "");
    BinaryFile f;
    ASSERT_EQ(f.open(path), BinaryFile::OpenResult::Ok);
    EXPECT_EQ(f.fileLength(), 0);
    f.close();
    EXPECT_FALSE(f.isOpen());
    EXPECT_EQ(f.readNextByte(), 0);
    EXPECT_TRUE(fs::exists(path));
}

// The iterator holds a descriptor of its own while it counts, so the number is one too high each
// time; only differences between two calls mean something.
int openDescriptors() {
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator("/proc/self/fd")) ++n;
    return n;
}

TEST_F(FileTest, OwnerGoingAwayClosesTheFile) {
    const std::string path = write("held.bin", "x");
    const int before = openDescriptors();
    {
        BinaryFile f;
        ASSERT_EQ(f.open(path), BinaryFile::OpenResult::Ok);
        EXPECT_EQ(openDescriptors(), before + 1);
        // The move hands the descriptor over: the count stays the same and the source reports
        // itself closed.
        BinaryFile moved = std::move(f);
        EXPECT_EQ(openDescriptors(), before + 1);
        EXPECT_FALSE(f.isOpen());
        EXPECT_EQ(moved.readNextByte(), 'x');
    }
    EXPECT_EQ(openDescriptors(), before);
}

}  // namespace
}  // namespace kukka
