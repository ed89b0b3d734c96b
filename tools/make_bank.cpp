// make_bank OUT N K [DATA_DIR]: writes a bank of N questions over K chapters.
#include "bankgen.h"

#include <cstdio>
#include <cstdlib>

#ifndef HALVORAN_DATA_DIR
// Without a build-time definition, the scripts are read from "data" relative to the working
// directory.
#define HALVORAN_DATA_DIR "data"
#endif

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s OUT QUESTIONS CHAPTERS [DATA_DIR]\n", argv[0]);
        return 2;
    }
    // atoi gives 0 for text that is not a number, so such a question count makes an empty bank and
    // such a chapter count is rejected below.
    const int n = std::atoi(argv[2]);
    const int k = std::atoi(argv[3]);
    if (n < 0 || k < 1) {
        std::fprintf(stderr, "need QUESTIONS >= 0 and CHAPTERS >= 1\n");
        return 2;
    }
    const std::string error = bankgen::makeBank(argv[1], n, k, argc > 4 ? argv[4] : HALVORAN_DATA_DIR);
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::printf("%s: %d questions over %d chapters\n", argv[1], n, k);
    return 0;
}
