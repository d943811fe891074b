/*
 * Checks the trail of recent clicks at three levels: the ClickTrail functions alone, LuaManager
 * called from C++, and LuaManager called from Lua. A click is made from its names and a time,
 * appended to a list that a limit keeps short, and written as JSON text on request. The list and
 * its last JSON text are kept in the manager, so they outlive a restart of the interpreter.
 */
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/lua/ClickTrail.h"
#include "core/lua/LuaManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "tests/support/ScriptHostFixture.h"
#include "tests/support/WorldTest.h"

namespace {

// Keeps the order of the list, which is oldest first, so comparing the result checks both which
// clicks remain and their order.
std::vector<std::string> namesOf(const ClickNameInfoList& list) {
    std::vector<std::string> names;
    for (const ClickNameInfo& click : list.clickNameArr) names.push_back(click.name);
    return names;
}

// Both ends are included: numbered(2, 4) gives c2, c3, c4.
std::vector<std::string> numbered(int from, int to) {
    std::vector<std::string> names;
    for (int i = from; i <= to; ++i) names.push_back("c" + std::to_string(i));
    return names;
}

// A null name is an absent one (nil from a script).
struct KindCase {
    const char* sceneName;
    const char* moduleName;
    const char* clickType;
};

// An empty text stays a present value and only a null pointer becomes absent. The kind of a click
// depends on that difference.
std::optional<std::string> absentOr(const char* name) { return name ? std::optional<std::string>(name) : std::nullopt; }

// The module name is looked at first: unless it is present and empty, the click is a "window"
// click. Otherwise the scene name decides "scene" in the same way, and two empty names give no
// kind. So an absent name counts like a filled one, and with both absent the module wins.
TEST(ClickTrailTest, TheKindOfAClickFollowsTheNamesGiven) {
    const std::vector<KindCase> cases = {
        {"", "", ""},
        {"Battle", "", "scene"},
        {"", "UIMain", "window"},
        {"Battle", "UIMain", "window"},
        {nullptr, "", "scene"},
        {"", nullptr, "window"},
        {nullptr, nullptr, "window"},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(std::string(c.sceneName ? c.sceneName : "nil") + "/" + (c.moduleName ? c.moduleName : "nil"));
        const ClickNameInfo click = ClickTrail::MakeClick("btn", 2.5f, absentOr(c.sceneName), absentOr(c.moduleName));
        EXPECT_EQ(click.name, "btn");
        EXPECT_EQ(click.time, 2.5f);
        // An absent name is stored as empty text, so after this only clickType still shows the
        // difference.
        EXPECT_EQ(click.sceneName, c.sceneName ? c.sceneName : "");
        EXPECT_EQ(click.moduleName, c.moduleName ? c.moduleName : "");
        EXPECT_EQ(click.clickType, c.clickType);
    }
}

// Compares the text itself, since parsed JSON would hide the member order. It also fixes how
// numbers look: the float 0.1f is written as 0.1, without the extra digits it would show as a
// double, and zero as 0.0.
TEST(ClickTrailTest, JsonKeepsTheMemberOrderAndWritesUnsetFieldsAsEmptyText) {
    ClickNameInfoList list;
    EXPECT_EQ(ClickTrail::ToJsonText(list), R"({"clickNameArr":[]})");
    ClickTrail::Record(list, ClickTrail::MakeClick("close", 1.5f, "", "UIBag"), 50);
    ClickTrail::Record(list, ClickTrail::MakeClick("npc", 0.1f, "Town", ""), 50);
    ClickTrail::Record(list, ClickNameInfo{}, 50);
    EXPECT_EQ(ClickTrail::ToJsonText(list),
              R"({"clickNameArr":[)"
              R"({"name":"close","time":1.5,"sceneName":"","moduleName":"UIBag","clickType":"window"},)"
              R"({"name":"npc","time":0.1,"sceneName":"Town","moduleName":"","clickType":"scene"},)"
              R"({"name":"","time":0.0,"sceneName":"","moduleName":"","clickType":""}]})");
}

// The byte 0xFF never occurs in UTF-8, and the JSON library by default throws when it writes such
// text. The byte must come out as the replacement character U+FFFD, whose UTF-8 bytes are EF BF
// BD.
TEST(ClickTrailTest, ANameThatIsNotUtf8IsWrittenNotThrown) {
    ClickNameInfoList list;
    ClickTrail::Record(list, ClickTrail::MakeClick("bad\xff", 0, "", ""), 50);
    std::string text;
    ASSERT_NO_THROW(text = ClickTrail::ToJsonText(list));
    EXPECT_EQ(nlohmann::json::parse(text)["clickNameArr"][0]["name"], "bad\xEF\xBF\xBD");
}

class LuaManagerClickTrailTest : public testsupport::WorldTest {
protected:
    void Click(int from, int to) {
        for (const std::string& name : numbered(from, to)) manager->SetClickName(name, "Town", "");
    }

    LuaManager* manager = engine::GameObject::Create("LuaManager")->AddComponent<LuaManager>();
};

// At exactly 50 clicks nothing is removed. Click 51 pushes out c1 and leaves c2 to c51.
TEST_F(LuaManagerClickTrailTest, TheClickAfterTheLimitRemovesTheOldest) {
    ASSERT_EQ(manager->clickCountLimit, 50);
    Click(1, 50);
    EXPECT_EQ(namesOf(manager->clickList), numbered(1, 50));
    Click(51, 51);
    EXPECT_EQ(namesOf(manager->clickList), numbered(2, 51));
}

// One removal per click: a trail over a lowered limit drops its oldest entry as each new one
// comes in, and so holds its length rather than jumping down to the limit.
TEST_F(LuaManagerClickTrailTest, ALoweredLimitDropsOneOldEntryPerNewClick) {
    // Ten clicks against a limit of 5: c11 removes c1 and leaves ten, then c12 and c13 remove c2
    // and c3, leaving c4 to c13.
    Click(1, 10);
    manager->clickCountLimit = 5;
    Click(11, 11);
    EXPECT_EQ(namesOf(manager->clickList), numbered(2, 11));
    Click(12, 13);
    EXPECT_EQ(namesOf(manager->clickList), numbered(4, 13));
    manager->clickCountLimit = 0;
    // The list is replaced first because one removal per click would leave older entries behind.
    // With a limit of 0 even the click just recorded goes.
    manager->clickList = ClickNameInfoList();
    Click(14, 14);
    EXPECT_TRUE(manager->clickList.clickNameArr.empty());
}

TEST_F(LuaManagerClickTrailTest, ClicksCarryTheEngineTimeAndTheJsonIsKeptUntilCleared) {
    // Moves the clock off zero, so a click whose time was never set cannot pass the comparison
    // below.
    Frames(3);
    const float now = engine::Time::time();
    ASSERT_GT(now, 0.0f);
    manager->SetClickName("btn", "", "UIMain");
    const std::string text = manager->GetClickNameJson();
    EXPECT_EQ(manager->clickNameJson, text);
    const nlohmann::json click = nlohmann::json::parse(text)["clickNameArr"][0];
    ASSERT_TRUE(click["time"].is_number());
    EXPECT_FLOAT_EQ(click["time"].get<float>(), now);

    manager->ClearClickNameArr();
    EXPECT_TRUE(manager->clickList.clickNameArr.empty());
    EXPECT_EQ(manager->clickNameJson, "");
    // Clearing empties the kept text, but asking again builds it from the list, so the answer is
    // valid JSON with an empty array and not an empty text.
    EXPECT_EQ(manager->GetClickNameJson(), R"({"clickNameArr":[]})");
}

using ClickTrailScriptTest = hosttest::ScriptHostTest;

// With a limit of 2 the third click removes "a". The click "c" has neither name and is still
// recorded, so the kind does not decide whether a click is kept.
TEST_F(ClickTrailScriptTest, ScriptsRecordAndReadTheTrailWhichOutlivesARestart) {
    ASSERT_TRUE(Run(R"(
        local m = LuaManager.Instance
        m.clickCountLimit = 2
        m:SetClickName("a", "", "UIMain")
        m:SetClickName("b", "Town", "")
        m:SetClickName("c", "", "")
        limit = m.clickCountLimit
        json = m:GetClickNameJson()
    )"));
    EXPECT_EQ(Global<int>("limit"), 2);
    const std::string json = Global<std::string>("json").value_or("");
    EXPECT_EQ(json, manager->clickNameJson);
    EXPECT_EQ(namesOf(manager->clickList), (std::vector<std::string>{"b", "c"}));

    // The script's globals do not carry the trail across this restart: the new script asks the
    // manager again and must get the same text.
    manager->Reset();
    manager->StartInit();
    ASSERT_TRUE(Run("again = LuaManager.Instance:GetClickNameJson()"));
    EXPECT_EQ(Global<std::string>("again"), json);
    ASSERT_TRUE(Run("LuaManager.Instance:ClearClickNameArr() after = LuaManager.Instance:GetClickNameJson()"));
    EXPECT_EQ(Global<std::string>("after"), R"({"clickNameArr":[]})");
    EXPECT_TRUE(Errors().empty());
}

// Scripts pass nil where a name is unknown: an absent scene name still makes a scene click.
TEST_F(ClickTrailScriptTest, ANilNameIsAnAbsentOne) {
    // The first call has an absent scene and an empty module, which gives "scene". The second has
    // an absent module, which gives "window". A nil click name is recorded as empty text and does
    // not make the call fail.
    ASSERT_TRUE(Run("LuaManager.Instance:SetClickName(nil, nil, '') LuaManager.Instance:SetClickName('b', '', nil)"));
    ASSERT_EQ(manager->clickList.clickNameArr.size(), 2u);
    const ClickNameInfo& scene = manager->clickList.clickNameArr[0];
    EXPECT_EQ(scene.name, "");
    EXPECT_EQ(scene.sceneName, "");
    EXPECT_EQ(scene.clickType, "scene");
    EXPECT_EQ(manager->clickList.clickNameArr[1].clickType, "window");
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
