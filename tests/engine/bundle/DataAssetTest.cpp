/*
 * Checks how a JSON payload becomes a game-defined DataAsset. AssetPayload::Decode picks the
 * reader registered under the payload's "class", and that reader fills the object from "fields",
 * resolving references to other assets through the lookup it is given. A payload that cannot be
 * read gives null and a reason.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/bundle/AssetPayload.h"
#include "engine/bundle/DataAsset.h"
#include "engine/bundle/RenderAssets.h"
#include "engine/templates/TemplateFields.h"

namespace {

using engine::Asset;
using engine::AssetType;

// A data class of the test: a title and a font of the same bundle.
class Card : public engine::DataAsset {
public:
    using DataAsset::DataAsset;
    std::string title;
    std::shared_ptr<engine::Font> font;
};

// No result is checked here: a field of the wrong type makes the whole decode fail with its own
// reason, as the case with "title": 3 shows.
std::shared_ptr<engine::DataAsset> readCard(const std::string& name, const nlohmann::json& fields,
                                            const engine::TemplateAssetLookup& assets) {
    auto card = std::make_shared<Card>(name);
    engine::templatefields::Read(fields, "title", card->title);
    engine::templatefields::ReadAsset(fields, "font", AssetType::Font, assets, card->font);
    return card;
}

class DataAssets : public ::testing::Test {
protected:
    // Runs before each test, so registering the same name again must be harmless. Without it
    // "Card" would be as unknown as "Deck".
    void SetUp() override { engine::DataAssetClasses::Register("Card", &readCard); }

    std::shared_ptr<Asset> Decode(const std::string& payload, std::string* why) {
        const std::vector<std::uint8_t> bytes(payload.begin(), payload.end());
        engine::BundleAssets bundle;
        // Stands in for the bundle's contents, with a single font called "main". Kinds are
        // compared by address, since each AssetType is one shared object.
        bundle.find = [this](const std::string& name, const AssetType& kind) -> std::shared_ptr<Asset> {
            return name == "main" && &kind == &AssetType::Font ? font : nullptr;
        };
        return engine::AssetPayload::Decode("card", AssetType::DataAsset, bytes, bundle, why);
    }
    std::shared_ptr<engine::Font> font = std::make_shared<engine::Font>("main");
};

TEST_F(DataAssets, ARegisteredClassReadsItsFieldsAndReferences) {
    std::string why;
    const auto asset =
        Decode(R"({"class": "Card", "fields": {"title": "hi", "font": {"asset": "main", "kind": "Font"}}})", &why);
    auto* card = dynamic_cast<Card*>(asset.get());
    ASSERT_NE(card, nullptr) << why;
    EXPECT_EQ(card->name(), "card");
    EXPECT_EQ(card->title, "hi");
    // Pointer equality shows that the card refers to the bundle's own font and not to a second one
    // of that name.
    EXPECT_EQ(card->font, font);
    EXPECT_TRUE(card->IsA(AssetType::DataAsset));
    EXPECT_EQ(AssetType::Find("DataAsset"), &AssetType::DataAsset);
}

TEST_F(DataAssets, RefusesWhatNoClassCanRead) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"[1, 2]", "must be {\"class\""},
        {R"({"fields": {}})", "must be {\"class\""},
        {R"({"class": "Deck"})", "class 'Deck' is not known"},
        {R"({"class": "Card", "fields": [1]})", "\"fields\" must be an object"},
        {R"({"class": "Card", "fields": {"title": 3}})", "field 'title' is not a string"},
    };
    // Each reason is only a part of the full message, so the wording around it may change without
    // breaking the test.
    for (const auto& [payload, reason] : cases) {
        std::string why;
        EXPECT_EQ(Decode(payload, &why), nullptr) << payload;
        EXPECT_NE(why.find(reason), std::string::npos) << payload << ": " << why;
    }
    EXPECT_EQ(engine::DataAssetClasses::ClassOf(std::vector<std::uint8_t>{'{', '}'}), "");
}

}  // namespace
