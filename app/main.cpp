#include <cstdio>
#include <string>
#include <vector>

#include "app/Client.h"
#include "app/ClientOptions.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ParsedOptions parsed = ParseClientOptions(args, DefaultClientOptions());
    if (!parsed.options) {
        std::fprintf(stderr, "vqr-client: %s\nusage: vqr-client [--package PATH] [--data DIR] [--frames N | --seconds S]\n",
                     parsed.error.c_str());
        return 2;
    }
    return RunClient(*parsed.options);
}
