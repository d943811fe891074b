/*
 * Checks that JsonUtils keeps member order, logs text it cannot parse and encodes broken UTF-8
 * without failing.
 */
#include <gtest/gtest.h>

#include "core/JsonUtils.h"
#include "tests/support/EngineLogCapture.h"

namespace {

TEST(JsonUtilsTest, RoundTripsKeepingMemberOrder) {
    const std::string text = R"({"zeta":1,"alpha":[true,null,"x"],"mid":{"b":2.5,"a":"\u00e9"}})";
    const auto node = JsonUtils::Decode(text);
    ASSERT_TRUE(node.is_object());
    // A map sorted by key would put "alpha" first.
    EXPECT_EQ(node.begin().key(), "zeta");
    EXPECT_EQ(JsonUtils::Encode(node), R"({"zeta":1,"alpha":[true,null,"x"],"mid":{"b":2.5,"a":"é"}})");
}

TEST(JsonUtilsTest, TextThatDoesNotParseIsLoggedAndGivesNull) {
    for (const char* text : {"", "{", "{\"a\":}", "[1,2", "nul", "{} extra"}) {
        SCOPED_TRACE(text);
        // A fresh capture for each text, so the count of one holds per failure.
        testsupport::EngineLogCapture log;
        EXPECT_TRUE(JsonUtils::Decode(text).is_null());
        ASSERT_EQ(log.count(engine::LogType::Error), 1u);
        EXPECT_NE(log.messages().back().condition.find("[JsonUtils]"), std::string::npos);
    }
}

TEST(JsonUtilsTest, NullTextParsesQuietly) {
    testsupport::EngineLogCapture log;
    EXPECT_TRUE(JsonUtils::Decode(" null ").is_null());
    // Decode returns null here as for a parse error; only the silent log tells them apart.
    EXPECT_TRUE(log.messages().empty());
}

TEST(JsonUtilsTest, EncodingAStringThatIsNotUtf8DoesNotFail) {
    const nlohmann::ordered_json node = {{"bad", std::string("a\xFF" "b")}};
    // The stray byte becomes U+FFFD, EF BF BD in UTF-8. The literals are split because b is a hex
    // digit and would join the escape.
    EXPECT_EQ(JsonUtils::Encode(node), "{\"bad\":\"a\xEF\xBF\xBD" "b\"}");
}

}  // namespace
