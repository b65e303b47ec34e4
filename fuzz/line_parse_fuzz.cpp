// Fuzzes the entry parsing: whatever the line, an accepted number is a 16-bit value
// that parses back to itself, and an accepted text has no blanks around it unless quoted.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/line_parse.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view line(reinterpret_cast<const char*>(data), size);
    const kukka::NumberEntry n = kukka::parseNumberEntry(line);
    if (n.status == kukka::NumberEntry::Status::Ok) {
        const int v = n.value;
        if (v < -32768 || v > 32767) std::abort();
        const kukka::NumberEntry back = kukka::parseNumberEntry(std::to_string(v));
        if (back.status != kukka::NumberEntry::Status::Ok || back.value != n.value) std::abort();
    } else if (n.value != 0) {
        std::abort();
    }
    if (auto text = kukka::parseTextEntry(line)) {
        const bool quoted = line.find_first_not_of(' ') != std::string_view::npos &&
                            line[line.find_first_not_of(' ')] == '"';
        if (!quoted && !text->empty() && (text->front() == ' ' || text->back() == ' ')) std::abort();
        if (!quoted && text->find(',') != std::string::npos) std::abort();
        if (text->size() > line.size()) std::abort();
    }
    return 0;
}
