#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/DownloadFrames.h"
#include "core/VQRDef.h"
#include "engine/services/Application.h"

// The client's download path as a whole process, to be timed from outside beside the
// command-line HTTP tool and md5sum on the same server:
//   FetchAt30Fps [--threaded] FOLDER LIST
// LIST holds one "url md5" pair a line; every file is fetched at once into FOLDER (which also
// holds the data directory) at 30 frames per second. Prints the frames and the longest frame;
// exits 0 when every download succeeded.
namespace {

std::vector<std::pair<std::string, std::string>> ReadList(const std::string& path) {
    std::vector<std::pair<std::string, std::string>> files;
    std::ifstream list(path);
    std::string url, md5;
    while (list >> url >> md5) files.emplace_back(url, md5);
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool threaded = !args.empty() && args.front() == "--threaded";
    if (threaded) args.erase(args.begin());
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: FetchAt30Fps [--threaded] FOLDER LIST\n");
        return 2;
    }
    const std::filesystem::path folder = args[0];
    const auto files = ReadList(args[1]);
    if (files.empty()) {
        std::fprintf(stderr, "no \"url md5\" lines in %s\n", args[1].c_str());
        return 2;
    }
    std::filesystem::create_directories(folder / "data");
    engine::ApplicationInfo info;
    info.persistentDataPath = (folder / "data").string();
    engine::Application::Configure(info);
    VQRDef::InitResSetting();

    downloadframes::FrameStats stats;
    int failed = -1;
    {
        downloadframes::Host host(threaded);
        failed = downloadframes::DownloadAll(host, files, folder, stats);
    }
    std::printf("files %zu failed %d frames %d longest frame %.1f ms\n", files.size(), failed, stats.frames,
                stats.maxMs);
    return failed == 0 ? 0 : 1;
}
