// Reads a module's own ELF headers and compares every range they name with the file's size.
#include "frontends/elf_check.hpp"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace kukka {
namespace {

using Ehdr = ElfW(Ehdr);
using Phdr = ElfW(Phdr);
using Shdr = ElfW(Shdr);

#if defined(__x86_64__)
constexpr int kMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr int kMachine = EM_AARCH64;
#elif defined(__i386__)
constexpr int kMachine = EM_386;
#elif defined(__arm__)
constexpr int kMachine = EM_ARM;
#elif defined(__riscv)
constexpr int kMachine = EM_RISCV;
#else
constexpr int kMachine = -1;  // unknown here: the machine field is not compared
#endif

// The class follows from the pointer size of this build, so a program with 8-byte pointers accepts
// only ELFCLASS64 modules.
constexpr unsigned char kClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char kData = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;

// Subtracting and dividing, instead of adding and multiplying, keeps huge header values from
// wrapping round 64 bits. With fileSize 1000, offset 900 and entrySize 56, 100 / 56 leaves room
// for one entry and a count of 2 fails. An entrySize of 0 passes here and is left for readTable to
// refuse.
bool within(std::uint64_t offset, std::uint64_t count, std::uint64_t entrySize, std::uint64_t fileSize) {
    if (offset > fileSize) return false;
    if (entrySize != 0 && count > (fileSize - offset) / entrySize) return false;
    return true;
}

// pread may return fewer bytes than asked for, so the loop goes on from where it stopped. A return
// of 0 means the file ended early and counts as failure.
bool readAt(int fd, void* into, std::size_t size, std::uint64_t offset) {
    auto* out = static_cast<char*>(into);
    while (size > 0) {
        const ssize_t n = ::pread(fd, out, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        out += n;
        size -= static_cast<std::size_t>(n);
        offset += static_cast<std::uint64_t>(n);
    }
    return true;
}

// Entries are read straight into the vector, so the file's entry size must equal the struct's,
// even when count is 0. Callers test the range with within first, which bounds the resize by the
// file's size.
template <typename Entry>
bool readTable(int fd, std::uint64_t offset, std::uint64_t count, std::uint64_t entrySize, std::vector<Entry>& out) {
    if (entrySize != sizeof(Entry)) return false;
    out.resize(static_cast<std::size_t>(count));
    return count == 0 || readAt(fd, out.data(), out.size() * sizeof(Entry), offset);
}

// Returns a pointer to one of the texts in `said`, or nullptr when nothing is wrong, so `said`
// must outlive the result. Each table is tested with within before it is read, which tells a cut
// file from one that fails to read.
const std::string_view* checkOpen(int fd, std::uint64_t size, const CommandLineTexts& said) {
    Ehdr header{};
    if (size < sizeof header || !readAt(fd, &header, sizeof header, 0)) return &said.moduleTooShort;
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) return &said.moduleNotElf;
    // Class and byte order come before the wider fields, because Ehdr has this build's layout and
    // e_machine would be misread in a foreign one.
    if (header.e_ident[EI_CLASS] != kClass || header.e_ident[EI_DATA] != kData) return &said.moduleForeign;
    if (kMachine >= 0 && header.e_machine != kMachine) return &said.moduleForeign;
    if (header.e_type != ET_DYN) return &said.moduleNotShared;

    if (!within(header.e_phoff, header.e_phnum, header.e_phentsize, size)) return &said.moduleCutShort;
    std::vector<Phdr> segments;
    if (!readTable(fd, header.e_phoff, header.e_phnum, header.e_phentsize, segments)) return &said.moduleHeadersUnreadable;
    // Only PT_LOAD segments are mapped. p_filesz is compared and not p_memsz, which may be larger
    // where zeroed data takes no room in the file.
    for (const Phdr& p : segments)
        if (p.p_type == PT_LOAD && !within(p.p_offset, p.p_filesz, 1, size)) return &said.moduleCutShort;

    if (!within(header.e_shoff, header.e_shnum, header.e_shentsize, size)) return &said.moduleCutShort;
    std::vector<Shdr> sections;
    if (!readTable(fd, header.e_shoff, header.e_shnum, header.e_shentsize, sections)) return &said.moduleHeadersUnreadable;
    // SHT_NOBITS sections such as .bss state a size but hold no bytes in the file, so their range
    // may pass its end.
    for (const Shdr& s : sections)
        if (s.sh_type != SHT_NOBITS && !within(s.sh_offset, s.sh_size, 1, size)) return &said.moduleCutShort;
    return nullptr;
}

}  // namespace

bool elfFileComplete(const std::string& path, const CommandLineTexts& said, std::string& whyNot) {
    // O_NONBLOCK keeps the open from waiting on a FIFO without a writer, and O_NOCTTY keeps a
    // terminal from becoming the controlling one; S_ISREG then turns both away.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        whyNot = path + ": " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    const std::string_view* problem = nullptr;
    if (::fstat(fd, &st) != 0) problem = &said.moduleNotExamined;
    else if (!S_ISREG(st.st_mode)) problem = &said.moduleNotRegular;
    else problem = checkOpen(fd, static_cast<std::uint64_t>(st.st_size), said);
    ::close(fd);
    if (problem == nullptr) return true;
    whyNot = path + ": " + std::string(*problem);
    return false;
}

}  // namespace kukka
