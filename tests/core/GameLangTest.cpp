/*
 * Checks how VQRUtils settles on a game language from a shared-storage file, a stored choice and
 * the device language, in that order of preference, and how it fits the result to the languages in
 * the configuration. The fixture replaces the DeviceQueries hooks with lambdas over its own
 * members, so a test only sets strings and then asks. GetGameLang keeps its answer in the static
 * VQRCore::GameLang, so inputs must be set before the first call or the cache emptied between
 * calls.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>

#include "core/DeviceQueries.h"
#include "core/VQRConf.h"
#include "core/VQRCore.h"
#include "core/VQRUtils.h"
#include "engine/services/Application.h"
#include "engine/services/PlayerPrefs.h"
#include "tests/support/EngineLogCapture.h"
#include "tests/support/TempDir.h"

namespace {

// Also the base of the language file name: the hook in SetUp answers only for
// com.vqr.langtest.lang.
constexpr const char* kPackage = "com.vqr.langtest";

// A device whose language, shared-storage language file and stored choice the test sets.
class GameLangTest : public ::testing::Test {
protected:
    // Application, preferences, configuration and cached language are all global, so each is reset
    // here and again in TearDown. The preferences are reloaded after Configure, once the new
    // application info with the temporary directory is in place.
    void SetUp() override {
        engine::ApplicationInfo info;
        info.persistentDataPath = dir.str();
        info.identifier = kPackage;
        engine::Application::Configure(info);
        engine::PlayerPrefs::ReloadForTests();
        VQRConf::ResetForTests();
        VQRCore::GameLang.clear();
        // Both hooks capture this and read the members when called, so a test may change device or
        // langFile at any time after SetUp. They must not outlive the fixture, which is why
        // TearDown resets them.
        DeviceQueries::deviceLang = [this] { return device; };
        DeviceQueries::readSharedFile = [this](const std::string& name) {
            return name == std::string(kPackage) + ".lang" ? langFile : std::string();
        };
    }
    void TearDown() override {
        DeviceQueries::ResetForTests();
        VQRCore::GameLang.clear();
        VQRConf::ResetForTests();
        engine::Application::Configure({});
        engine::PlayerPrefs::ReloadForTests();
    }

    // An empty string means no stored choice, and the key is then left unset rather than stored as
    // empty.
    static void store(const std::string& lang) {
        if (!lang.empty()) engine::PlayerPrefs::SetString("Sarvo.Lang", lang);
    }

    testsupport::TempDir dir;
    std::string device;
    std::string langFile;
};

// One row of inputs and the resolved language. An empty file, stored or device string means that
// this source knows nothing.
struct Resolution {
    const char* name;
    const char* config;
    const char* file;
    const char* stored;
    const char* device;
    const char* expected;
    friend void PrintTo(const Resolution& c, std::ostream* os) { *os << c.name; }
};

class GameLangResolution : public GameLangTest, public ::testing::WithParamInterface<Resolution> {};

TEST_P(GameLangResolution, PicksTheGameLanguage) {
    const Resolution& c = GetParam();
    VQRConf::InitConfig(c.config);
    langFile = c.file;
    store(c.stored);
    device = c.device;

    EXPECT_EQ(VQRUtils::GetGameLang(), c.expected);
    // The answer must also land in the cache, which other code such as IsArabicLang reads.
    EXPECT_EQ(VQRCore::GameLang, c.expected);
}

constexpr const char* kThree = R"({"support_langs": ["en_en", "de_de", "fr_fr"]})";

// A candidate is first translated through special_langs, then matched exactly, then by family, the
// part before the underscore; en_en is the last resort. Thus es_ar is not listed and takes es_mx,
// the first es entry, although es_es follows. With the map zh_cn becomes zh_tw; without it the
// first zh entry, zh_hk, wins. The stored "br" maps to pt_pt, which is not supported either, so
// the family rule turns it into pt_br.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameLangResolution,
    ::testing::Values(
        Resolution{"FileWinsOverStoredAndDevice", kThree, "fr_fr", "de_de", "en_en", "fr_fr"},
        Resolution{"StoredWinsOverDevice", kThree, "", "de_de", "fr_fr", "de_de"},
        Resolution{"DeviceIsLowerCased", kThree, "", "", "DE_DE", "de_de"},
        Resolution{"FirstOfTheSameFamilyInFileOrder", R"({"support_langs": ["en_en", "es_mx", "es_es"]})", "", "",
                   "es_ar", "es_mx"},
        Resolution{"OtherFamilyFallsBackToEnglish", R"({"support_langs": ["en_en", "de_de"]})", "", "", "fr_fr",
                   "en_en"},
        Resolution{"SpecialMapsChineseMainland", R"({"support_langs": ["en_en", "zh_hk", "zh_tw"],
                   "special_langs": {"zh_cn": "zh_tw"}})", "", "", "zh_cn", "zh_tw"},
        Resolution{"WithoutSpecialMapTheFamilyDecides", R"({"support_langs": ["en_en", "zh_hk", "zh_tw"]})", "", "",
                   "zh_cn", "zh_hk"},
        Resolution{"MappedCodeStillGoesThroughTheFamilyRule", R"({"support_langs": ["en_en", "pt_br"],
                   "special_langs": {"br": "pt_pt"}})", "", "br", "", "pt_br"},
        Resolution{"CandidateWithoutUnderscoreMatchesItsFamily", kThree, "", "", "de", "de_de"},
        Resolution{"NoSupportedLanguagesGivesEnglish", R"({"name": "x"})", "", "", "de_de", "en_en"},
        Resolution{"NoCandidateGivesEnglishEvenWhenUnsupported", R"({"support_langs": ["de_de"]})", "", "", "",
                   "en_en"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameLangTest, CacheHoldsUntilEmptied) {
    VQRConf::InitConfig(kThree);
    store("de_de");
    ASSERT_EQ(VQRUtils::GetGameLang(), "de_de");

    // A newly stored choice has no effect while the cache is filled; code that changes the
    // language must clear GameLang as well.
    store("fr_fr");
    EXPECT_EQ(VQRUtils::GetGameLang(), "de_de");

    VQRCore::GameLang.clear();
    EXPECT_EQ(VQRUtils::GetGameLang(), "fr_fr");
}

// Without a configuration the stored de_de is ignored and en_en is cached. Loading the
// configuration does not drop that cached value, so a language asked for too early sticks until
// GameLang is cleared.
TEST_F(GameLangTest, WithoutAConfigTheCachedEnglishIsResolvedAgainAfterReset) {
    store("de_de");
    ASSERT_EQ(VQRUtils::GetGameLang(), "en_en");

    VQRConf::InitConfig(kThree);
    EXPECT_EQ(VQRUtils::GetGameLang(), "en_en");
    VQRCore::GameLang.clear();
    EXPECT_EQ(VQRUtils::GetGameLang(), "de_de");
}

struct Support {
    const char* lang;
    bool expected;
    friend void PrintTo(const Support& c, std::ostream* os) { *os << '"' << c.lang << '"'; }
};

class SupportLangTest : public GameLangTest, public ::testing::WithParamInterface<Support> {};

// zh_cn and plain zh pass through the family of zh_tw. The family has to match as a whole: "z" is
// merely a prefix of "zh" and is refused.
TEST_P(SupportLangTest, AnswersByExactEntryOrFamily) {
    VQRConf::InitConfig(R"({"support_langs": ["en_en", "zh_tw", "es_mx"]})");
    EXPECT_EQ(VQRUtils::IsSupportLang(GetParam().lang), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Langs, SupportLangTest,
                         ::testing::Values(Support{"en_en", true}, Support{"zh_cn", true}, Support{"zh", true},
                                           Support{"es_es", true}, Support{"fr_fr", false}, Support{"z", false},
                                           Support{"", false}),
                         [](const auto& info) {
                             // GoogleTest does not accept an empty parameter name, so the empty
                             // code needs a substitute.
                             const std::string lang = info.param.lang;
                             return lang.empty() ? std::string("Empty") : lang;
                         });

// Support is denied even for en_en, although GetGameLang falls back to en_en in the same state.
TEST_F(GameLangTest, NothingIsSupportedWithoutSupportedLanguages) {
    device = "en_en";
    EXPECT_FALSE(VQRUtils::IsSupportLang("en_en"));
    EXPECT_FALSE(VQRUtils::IsSupportDeviceLang());
}

TEST_F(GameLangTest, DeviceLanguageSupportIsTestedLowerCased) {
    VQRConf::InitConfig(R"({"support_langs": ["en_en", "zh_tw"]})");
    // ZH_CN passes only if it is lower-cased first and then matched by family, as the list holds
    // zh_tw and not zh_cn.
    const std::pair<const char*, bool> cases[] = {{"ZH_CN", true}, {"fr_fr", false}, {"", false}};
    for (const auto& [lang, expected] : cases) {
        device = lang;
        EXPECT_EQ(VQRUtils::IsSupportDeviceLang(), expected) << lang;
    }
}

// Inputs for the three sources, followed by the expected answer of each of three getters that work
// without a configuration.
struct Codes {
    const char* name;
    const char* file;
    const char* stored;
    const char* device;
    const char* setLang;
    const char* gameLangCode;
    const char* transLangCode;
    friend void PrintTo(const Codes& c, std::ostream* os) { *os << c.name; }
};

class LangCodesTest : public GameLangTest, public ::testing::WithParamInterface<Codes> {};

// GetSetLang takes the file, then the stored choice, else an empty string. GetGameLangCode goes on
// to the lower-cased device language and then to en_en. GetTransLangCode looks at the device
// alone: in StoredChoice it gives fr_fr beside de_de, and in FileWins, where the device is silent,
// en_en beside ja_jp.
TEST_P(LangCodesTest, FallBackInTurn) {
    const Codes& c = GetParam();
    langFile = c.file;
    store(c.stored);
    device = c.device;
    EXPECT_EQ(VQRUtils::GetSetLang(), c.setLang);
    EXPECT_EQ(VQRUtils::GetGameLangCode(), c.gameLangCode);
    EXPECT_EQ(VQRUtils::GetTransLangCode(), c.transLangCode);
}

INSTANTIATE_TEST_SUITE_P(Cases, LangCodesTest,
                         ::testing::Values(Codes{"NothingKnown", "", "", "", "", "en_en", "en_en"},
                                           Codes{"DeviceOnly", "", "", "FR_FR", "", "fr_fr", "fr_fr"},
                                           Codes{"StoredChoice", "", "de_de", "fr_fr", "de_de", "de_de", "fr_fr"},
                                           Codes{"FileWins", "ja_jp", "de_de", "", "ja_jp", "ja_jp", "en_en"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameLangTest, AFailingBridgeIsReportedAndAnswersEmpty) {
    // The return type must be spelled out, since a lambda that only throws would be deduced to
    // return void and would not fit the hook.
    DeviceQueries::deviceLang = []() -> std::string { throw std::runtime_error("bridge down"); };
    testsupport::EngineLogCapture log;

    // The exception must not reach the caller: it becomes one logged error and an empty device
    // language, from which the usual fallback gives en_en.
    EXPECT_EQ(VQRUtils::GetTransLangCode(), "en_en");
    EXPECT_EQ(log.count(engine::LogType::Error), 1u);
}

TEST_F(GameLangTest, UnsetHooksAnswerEmpty) {
    // Leaves the hooks without a target, so the queries have to cope with that instead of calling
    // them. The stored choice needs no hook and is still found.
    DeviceQueries::ResetForTests();
    store("de_de");
    EXPECT_EQ(VQRUtils::GetSetLang(), "de_de");
    EXPECT_EQ(VQRUtils::GetTransLangCode(), "en_en");
}

TEST_F(GameLangTest, ArabicAndKoreanFollowTheGameLanguage) {
    struct Case {
        const char* lang;
        bool arabic;
        bool korean;
    };
    // The two checks treat case differently: AR_eg counts as Arabic, while ko_KR does not count as
    // Korean. "ar" alone is enough, "a" is not.
    const Case cases[] = {{"ar_sa", true, false}, {"AR_eg", true, false}, {"ar", true, false},
                          {"a", false, false},    {"ko_kr", false, true}, {"ko_KR", false, false},
                          {"en_en", false, false}};
    for (const Case& c : cases) {
        // Filling the cache directly skips the resolution, so no configuration is needed.
        VQRCore::GameLang = c.lang;
        EXPECT_EQ(VQRUtils::IsArabicLang(), c.arabic) << c.lang;
        EXPECT_EQ(VQRUtils::IsKo(), c.korean) << c.lang;
    }
}

}  // namespace
