// orlo-cli: the client in a terminal or a pipe.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("orlo-cli %s\n", ORLO_VERSION);
            return 0;
        }
    }
    std::fprintf(stderr, "orlo-cli %s: the terminal client is not connected to the core yet; try --version\n",
                 ORLO_VERSION);
    return 0;
}
