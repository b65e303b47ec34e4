// Writes the translations' template from the Finnish catalogue: write_pot FILE, or
// write_pot --check FILE to fail when FILE is not what it would write.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

#include "tools/po_file.hpp"

int main(int argc, char** argv) {
    const bool check = argc == 3 && std::string_view(argv[1]) == "--check";
    // An option given by mistake (--help) is no file name to write.
    if ((argc != 2 && !check) || (!check && argv[1][0] == '-')) {
        std::fprintf(stderr, "usage: write_pot [--check] FILE\n");
        return 2;
    }
    const char* path = argv[argc - 1];
    const std::string pot = kukka::poFile(kukka::originalCatalogue(), nullptr);
    if (check) {
        std::ifstream in(path, std::ios::binary);
        const std::string committed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (committed == pot) return 0;
        std::size_t line = 1;
        for (std::size_t i = 0; i < committed.size() && i < pot.size() && committed[i] == pot[i]; ++i)
            line += committed[i] == '\n';
        std::fprintf(stderr, "%s:%zu: not the template of the catalogue: write it with the build's target 'pot'\n",
                     path, line);
        return 1;
    }
    std::ofstream out(path, std::ios::binary);
    out << pot;
    out.close();
    if (!out) {
        std::fprintf(stderr, "write_pot: cannot write %s\n", path);
        return 1;
    }
    return 0;
}
