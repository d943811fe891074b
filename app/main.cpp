/*
 * Parses the command line and picks the exit status: a bad one prints the reason and usage to
 * stderr, help goes to stdout, and the rest is left to RunClient.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/Client.h"
#include "app/ClientExitStatus.h"
#include "app/ClientOptions.h"

int main(int argc, char** argv) {
    // The program name is skipped, leaving only flags and values.
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ParsedOptions parsed = ParseClientOptions(args, DefaultClientOptions());
    if (!parsed.options) {
        std::fprintf(stderr, "vqr-client: %s\n%s\n", parsed.error.c_str(), ClientUsage().c_str());
        return ClientExitStatus::kBadCommandLine;
    }
    if (parsed.options->help) {
        std::fputs(ClientHelp().c_str(), stdout);
        return ClientExitStatus::kFinished;
    }
    return RunClient(*parsed.options);
}
