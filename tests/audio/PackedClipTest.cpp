/*
 * Packs a one-clip bundle from a JSON description and loads it back, then feeds the packer
 * descriptions it has to reject. Both tests go through PackClip, which starts from a valid clip,
 * lets the caller spoil one field and packs the result. The output lands in a temporary folder
 * owned by the fixture.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/bundle/AssetBundle.h"
#include "tests/support/PackFixture.h"
#include "tests/support/TempDir.h"
#include "tools/pack/PackError.h"

namespace {

using nlohmann::json;

// The packer makes a clip from its length alone; a clip without a usable length is refused.
class PackedClip : public ::testing::Test {
protected:
    void PackClip(const std::function<void(json& clip)>& edit) {
        json clip = {{"type", "AudioClip"}, {"name", "Click"}, {"length", 0.35}};
        edit(clip);
        source.Bundle({{"url", "sound/ui.bytes"}, {"assets", {clip}}});
        source.PackInto(dir.path() / "out");
    }

    testsupport::TempDir dir;
    // Built from dir, so dir has to be declared first: members are initialised in order of
    // declaration.
    packfixture::SourceFolder source{dir.path() / "source"};
};

TEST_F(PackedClip, IsPackedFromItsLength) {
    PackClip([](json&) {});
    const auto bundle = engine::AssetBundle::LoadFromFile((dir.path() / "out/sound/ui.bytes").string());
    ASSERT_NE(bundle, nullptr);
    // The clip was packed as "Click" and is found as "click", so the lookup does not depend on
    // case.
    const auto clip = std::dynamic_pointer_cast<engine::AudioClip>(bundle->LoadAsset("click", engine::AssetType::AudioClip));
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->length(), 0.35f);
}

TEST_F(PackedClip, WithoutAPositiveLengthOrANameIsRefused) {
    const std::vector<std::pair<const char*, std::function<void(json&)>>> cases = {
        {"no length", [](json& c) { c.erase("length"); }},
        {"zero length", [](json& c) { c["length"] = 0; }},
        {"negative length", [](json& c) { c["length"] = -1.5; }},
        {"length as text", [](json& c) { c["length"] = "2"; }},
        {"no name", [](json& c) { c.erase("name"); }},
    };
    for (const auto& [name, edit] : cases) {
        SCOPED_TRACE(name);
        // A new folder for each case keeps the bundle of one case out of the next pack.
        source = packfixture::SourceFolder(dir.path() / ("source-" + std::string(name)));
        try {
            PackClip(edit);
            ADD_FAILURE() << "packed";
        } catch (const vqrpack::PackError& error) {
            const std::string reason = error.what();
            // The length cases share one message; the missing name has to be reported by its
            // quoted key.
            EXPECT_NE(reason.find(std::string(name) == "no name" ? "\"name\"" : "positive number of seconds"), std::string::npos)
                << reason;
        }
    }
}

}  // namespace
