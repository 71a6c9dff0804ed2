#include "platform/commandline.h"

#include <cstdio>
#include <cstring>

// KORVANTIS_VERSION is given to this file alone by the build (cmake/version.cmake),
// so that a new version number recompiles nothing else.
#ifndef KORVANTIS_VERSION
#define KORVANTIS_VERSION "unknown"
#endif

std::optional<int> AnswerCommandLine(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("Korvantis %s\n", KORVANTIS_VERSION);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("Usage: korvantis [--version] [--help] [Qt options]\n"
                        "Korvantis, a strategy card game of the Three Kingdoms.\n"
                        "  --version  print the version and exit\n"
                        "  --help     print this help and exit\n");
            return 0;
        }
    }
    return std::nullopt;
}
