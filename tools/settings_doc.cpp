// Writes docs/SETTINGS.md, the reference of the [Options] fields, from the
// option table: orlo_settings_doc FILE (standard output without FILE).
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "config/options_reference.h"

int main(int argc, char** argv) {
    const std::string text = orlo::options_reference();
    if (argc < 2) {
        std::cout << text;
        return std::cout ? 0 : 1;
    }
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (!file) {
        std::fprintf(stderr, "orlo_settings_doc: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
