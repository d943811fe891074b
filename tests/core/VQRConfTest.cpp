/*
 * Checks how VQRConf reads its JSON text into values shared by the whole process. A read first
 * puts the five server addresses back to their defaults and then applies the keys it finds, while
 * the other fields keep their earlier value when a key is absent, null or of the wrong type. Most
 * tests therefore read a full configuration first and a second text after it, to see what
 * survives. VQRUtils is a second way to the same CDN address.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/VQRConf.h"
#include "core/VQRUtils.h"
#include "tests/support/EngineLogCapture.h"

namespace {

using Strings = std::vector<std::string>;

// Written out here and not taken from VQRConf, so that a change to a built-in default shows up as
// a failing test.
const std::string kDefaultVersionCheck = "https://api.vqr-game.example/api/v1";
const std::string kDefaultCdn = "https://cdn.vqr-game.example/";
const std::string kDefaultAvatar = "https://cdn.vqr-game.example/avatars/";
const std::string kDefaultChatRes = "https://cdn.vqr-game.example/chat_res/";
const std::string kDefaultUpload = "https://api.vqr-game.example/";

// The repeats are deliberate: "ui" and "zh_tw" must appear once in their sets, while "b.bytes"
// must stay twice in the preload list.
constexpr const char* kFullConfig = R"({
    "version": "1.2.3",
    "name": "client",
    "ab_dirs": ["ui", "scene", "ui"],
    "cache_abs": ["shader.bytes", "font.bytes"],
    "preload_abs": ["b.bytes", "a.bytes", "b.bytes"],
    "test": true,
    "vc_url": "https://vc.test/api",
    "cdn_url": "https://cdn.test/",
    "avatar_url": "https://cdn.test/av/",
    "chat_res_url": "https://cdn.test/chat/",
    "upload_url": "https://up.test/",
    "support_langs": ["en_en", "zh_tw", "de_de", "zh_tw"],
    "special_langs": {"zh_cn": "zh_tw", "en_us": "en_en"}
})";

class VQRConfTest : public ::testing::Test {
protected:
    // The configuration is static, so values from one test would otherwise still be there in the
    // next.
    void SetUp() override { VQRConf::ResetForTests(); }
    void TearDown() override { VQRConf::ResetForTests(); }

    static Strings items(const OrderedStringSet& set) { return set.items(); }

    // Used after failed reads too, to show that the addresses go back to their defaults even when
    // nothing could be applied.
    static void expectDefaultBases() {
        EXPECT_EQ(VQRConf::VersionCheckUrl(), kDefaultVersionCheck);
        EXPECT_EQ(VQRConf::CdnUrl(), kDefaultCdn);
        EXPECT_EQ(VQRConf::AvatarUrl(), kDefaultAvatar);
        EXPECT_EQ(VQRConf::ChatResUrl(), kDefaultChatRes);
        EXPECT_EQ(VQRConf::UploadUrl(), kDefaultUpload);
    }

    // Everything kFullConfig sets apart from the server bases.
    static void expectFullConfigValues() {
        EXPECT_EQ(VQRConf::Name(), "client");
        EXPECT_EQ(items(VQRConf::ABDirs()), (Strings{"ui", "scene"}));
        EXPECT_EQ(items(VQRConf::CacheABs()), (Strings{"shader.bytes", "font.bytes"}));
        // This list keeps its repeats and its order, unlike the sets around it.
        EXPECT_EQ(VQRConf::PreloadABs(), (Strings{"b.bytes", "a.bytes", "b.bytes"}));
        EXPECT_TRUE(VQRConf::IsTest());
        EXPECT_EQ(items(VQRConf::SupportLangs()), (Strings{"en_en", "zh_tw", "de_de"}));
        EXPECT_EQ(VQRConf::SpecialLangs(), (VQRConf::LangMap{{"zh_cn", "zh_tw"}, {"en_us", "en_en"}}));
        EXPECT_EQ(VQRConf::Version(), "1.2.3");
    }
};

TEST_F(VQRConfTest, BeforeAnyReadOnlyTheServerBasesHaveValues) {
    expectDefaultBases();
    EXPECT_TRUE(VQRConf::Name().empty());
    EXPECT_TRUE(VQRConf::SupportLangs().empty());
    EXPECT_FALSE(VQRConf::IsTest());
    // The tree is null until a text has been read, which differs from an empty object.
    EXPECT_TRUE(VQRConf::Data().is_null());
}

TEST_F(VQRConfTest, ReadsEveryKeyKeepingFileOrderAndDroppingRepeatsFromSets) {
    VQRConf::InitConfig(kFullConfig);

    expectFullConfigValues();
    EXPECT_EQ(VQRConf::VersionCheckUrl(), "https://vc.test/api");
    EXPECT_EQ(VQRConf::CdnUrl(), "https://cdn.test/");
    EXPECT_EQ(VQRConf::AvatarUrl(), "https://cdn.test/av/");
    EXPECT_EQ(VQRConf::ChatResUrl(), "https://cdn.test/chat/");
    EXPECT_EQ(VQRConf::UploadUrl(), "https://up.test/");
    EXPECT_TRUE(VQRConf::ABDirs().Contains("scene"));
    // Membership is case-sensitive.
    EXPECT_FALSE(VQRConf::ABDirs().Contains("Scene"));
}

TEST_F(VQRConfTest, DataKeepsTheWholeTreeInMemberOrder) {
    // The members are out of alphabetical order, and some are keys that no accessor covers. A tree
    // that sorted its keys or kept only known ones would print differently.
    VQRConf::InitConfig(R"({"zeta": 1, "name": "n", "alpha": {"b": 2, "a": 1}})");
    EXPECT_EQ(VQRConf::Data().dump(), R"({"zeta":1,"name":"n","alpha":{"b":2,"a":1}})");
}

TEST_F(VQRConfTest, ASecondReadKeepsAbsentKeysButResetsTheServerBases) {
    VQRConf::InitConfig(kFullConfig);
    // Only the upload address is given, so the other four addresses fall back to defaults although
    // the first text had set them. The raw tree, in contrast, is replaced as a whole.
    VQRConf::InitConfig(R"({"upload_url": "https://up2.test/"})");

    expectFullConfigValues();
    EXPECT_EQ(VQRConf::UploadUrl(), "https://up2.test/");
    EXPECT_EQ(VQRConf::CdnUrl(), kDefaultCdn);
    EXPECT_EQ(VQRConf::VersionCheckUrl(), kDefaultVersionCheck);
    EXPECT_EQ(VQRConf::Data().dump(), R"({"upload_url":"https://up2.test/"})");
}

TEST_F(VQRConfTest, NullValuesCountAsAbsent) {
    VQRConf::InitConfig(kFullConfig);
    VQRConf::InitConfig(R"({"name": null, "test": null, "support_langs": null, "special_langs": null,
                            "preload_abs": null, "cdn_url": null})");

    expectFullConfigValues();
    // Null leaves the field alone like a missing key, but for an address that means the default,
    // since the read has already reset it.
    EXPECT_EQ(VQRConf::CdnUrl(), kDefaultCdn);
}

TEST_F(VQRConfTest, ArraysAndMapsAreReplacedNotMerged) {
    VQRConf::InitConfig(kFullConfig);
    // An empty array and false are real values: they clear the set and turn the flag off, where
    // null would have kept both.
    VQRConf::InitConfig(R"({"support_langs": ["ja_jp"], "ab_dirs": [], "preload_abs": ["c.bytes"],
                            "special_langs": {"ko": "ko_kr"}, "test": false})");

    EXPECT_EQ(items(VQRConf::SupportLangs()), Strings{"ja_jp"});
    EXPECT_TRUE(VQRConf::ABDirs().empty());
    EXPECT_EQ(VQRConf::PreloadABs(), Strings{"c.bytes"});
    EXPECT_EQ(VQRConf::SpecialLangs(), (VQRConf::LangMap{{"ko", "ko_kr"}}));
    EXPECT_FALSE(VQRConf::IsTest());
}

TEST_F(VQRConfTest, SetCdnUrlIgnoresAnEmptyUrlAndLastsUntilTheNextRead) {
    VQRConf::InitConfig(R"({"cdn_url": "https://cdn.test/"})");

    // An empty address is ignored, so the one from the configuration stays.
    VQRUtils::SetCdnUrl("");
    EXPECT_EQ(VQRUtils::CdnUrl(), "https://cdn.test/");

    VQRUtils::SetCdnUrl("https://mirror.test/");
    EXPECT_EQ(VQRUtils::CdnUrl(), "https://mirror.test/");
    EXPECT_EQ(VQRConf::CdnUrl(), "https://mirror.test/");

    // Even an object without keys counts as a read and discards the address set by hand.
    VQRConf::InitConfig("{}");
    EXPECT_EQ(VQRUtils::CdnUrl(), kDefaultCdn);
}

struct BadText {
    const char* name;
    const char* text;
    // Lets a failed case show its name in place of the text.
    friend void PrintTo(const BadText& c, std::ostream* os) { *os << c.name; }
};

// Joins the fixture above with a parameter, so the bad texts get the same reset and helper checks
// as the plain tests.
class VQRConfBadText : public VQRConfTest, public ::testing::WithParamInterface<BadText> {};

TEST_P(VQRConfBadText, IsLoggedAsAnErrorAndKeepsEveryValueButTheServerBases) {
    VQRConf::InitConfig(kFullConfig);
    // Moves the CDN address away from both the default and the file's value, to show that a failed
    // read discards this setting too.
    VQRConf::SetCdnUrl("https://mirror.test/");
    const std::string dataBefore = VQRConf::Data().dump();

    // Starts after the good read, so the count covers only the messages of the bad one.
    testsupport::EngineLogCapture log;
    VQRConf::InitConfig(GetParam().text);

    // Must stop the test on failure, because front() on an empty list is undefined.
    ASSERT_EQ(log.count(engine::LogType::Error), 1u);
    EXPECT_NE(log.messages().front().condition.find("VQRConf"), std::string::npos);
    expectFullConfigValues();
    expectDefaultBases();
    EXPECT_EQ(VQRConf::Data().dump(), dataBefore);
}

// The last three texts are valid JSON, but their top level is not an object, and they are refused
// like broken syntax.
INSTANTIATE_TEST_SUITE_P(Texts, VQRConfBadText,
                         ::testing::Values(BadText{"Truncated", R"({"name": "x", "test": tr)"},
                                           BadText{"OnlySpace", " \n"},
                                           BadText{"NotJson", "name = x"},
                                           BadText{"Array", R"(["name", "x"])"},
                                           BadText{"String", R"("config")"},
                                           BadText{"Null", "null"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VQRConfTest, AMissingFileKeepsTheValuesWithoutAnError) {
    VQRConf::InitConfig(kFullConfig);
    testsupport::EngineLogCapture log;
    // An empty text stands for a missing file and is no error, unlike the text of white space
    // among the bad cases. The server addresses are reset all the same.
    VQRConf::InitConfig("");
    EXPECT_EQ(log.count(engine::LogType::Error), 0u);
    expectFullConfigValues();
    expectDefaultBases();
}

TEST_F(VQRConfTest, AValueOfTheWrongTypeIsReportedAndKeepsItsField) {
    VQRConf::InitConfig(kFullConfig);

    testsupport::EngineLogCapture log;
    VQRConf::InitConfig(R"({"name": 5, "test": "false", "support_langs": "en_en", "special_langs": ["x"],
                            "cdn_url": 7, "version": "2.0"})");

    // Five of the six keys have the wrong type, and each gives one error. The sixth, version, is
    // still applied, so one bad value does not end the read.
    EXPECT_EQ(log.count(engine::LogType::Error), 5u);
    EXPECT_EQ(VQRConf::Name(), "client");
    // The string "false" is not converted to a boolean, so the flag keeps its earlier true.
    EXPECT_TRUE(VQRConf::IsTest());
    EXPECT_EQ(items(VQRConf::SupportLangs()), (Strings{"en_en", "zh_tw", "de_de"}));
    EXPECT_EQ(VQRConf::SpecialLangs().size(), 2u);
    EXPECT_EQ(VQRConf::CdnUrl(), kDefaultCdn);
    EXPECT_EQ(VQRConf::Version(), "2.0");
}

TEST_F(VQRConfTest, EntriesThatAreNotStringsAreSkipped) {
    // Unlike a value whose whole type is wrong, a bad entry costs only itself: 1, null, true and 3
    // drop out and their neighbours stay in order.
    VQRConf::InitConfig(R"({"ab_dirs": ["a", 1, null, "b"], "preload_abs": [true, "p"],
                            "special_langs": {"zh_cn": "zh_tw", "xx": 3}})");

    EXPECT_EQ(items(VQRConf::ABDirs()), (Strings{"a", "b"}));
    EXPECT_EQ(VQRConf::PreloadABs(), Strings{"p"});
    EXPECT_EQ(VQRConf::SpecialLangs(), (VQRConf::LangMap{{"zh_cn", "zh_tw"}}));
}

}  // namespace
