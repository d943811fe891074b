#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/pack/Packer.h"

#include "tests/support/TestFiles.h"

namespace packfixture {

namespace fs = std::filesystem;

inline void WriteText(const fs::path& path, const std::string& text) { testsupport::WriteFile(path, text); }

// A source folder for the packer: asset files plus its "bundles.json", built up in code.
class SourceFolder {
public:
    explicit SourceFolder(fs::path root) : root_(std::move(root)) { fs::create_directories(root_); }

    // A bundle holding one text asset named after the bundle's last segment.
    SourceFolder& TextBundle(const std::string& url, const std::vector<std::string>& dependencies = {},
                             int type = 0) {
        const std::string stem = fs::path(url).stem().string();
        const std::string file = "src/" + url + ".txt";
        WriteText(root_ / file, "text of " + url);
        nlohmann::json bundle = {{"url", url},
                                 {"type", type},
                                 {"dependencies", dependencies},
                                 {"assets", {{{"file", file}, {"type", "TextAsset"}, {"name", stem}}}}};
        bundles_.push_back(std::move(bundle));
        return *this;
    }
    SourceFolder& Bundle(nlohmann::json bundle) {
        bundles_.push_back(std::move(bundle));
        return *this;
    }
    SourceFolder& File(const std::string& path, const std::string& content) {
        WriteText(root_ / path, content);
        return *this;
    }
    nlohmann::json Json() const { return {{"bundles", bundles_}}; }
    const fs::path& root() const { return root_; }

    // Writes "bundles.json" and packs into output; throws PackError as Pack does.
    std::vector<vqrpack::PackedFile> PackInto(const fs::path& output, const std::string& platform = "Android") const {
        WriteText(root_ / "bundles.json", Json().dump());
        vqrpack::PackOptions options;
        options.source = root_;
        options.output = output;
        options.platform = platform;
        return vqrpack::Pack(options);
    }

private:
    fs::path root_;
    nlohmann::json bundles_ = nlohmann::json::array();
};

}  // namespace packfixture
