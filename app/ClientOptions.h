#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

// vqr-client [--package PATH] [--data DIR] [--frames N | --seconds S] [--help]
struct ClientOptions {
    std::string package;
    std::string dataDir;
    std::optional<int> frames;
    std::optional<double> seconds;
    bool help = false;
    // Called before each frame with its number (from 0): a test injects input there.
    std::function<void(int frame)> beforeFrame;
};

// The parsed options, or the one-line reason they are wrong.
struct ParsedOptions {
    std::optional<ClientOptions> options;
    std::string error;
};

ParsedOptions ParseClientOptions(const std::vector<std::string>& args, const ClientOptions& defaults);

// "usage: ..." in one line, and the text --help prints: the options and the exit statuses.
std::string ClientUsage();
std::string ClientHelp();
