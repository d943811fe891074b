/*
 * Runs small JSON texts through VersionList::Parse and checks the entries that come out, the
 * lookups by path built on them, and the refusal of malformed texts. A refused text yields no list
 * at all, so one bad entry is enough to lose the good ones beside it.
 */
#include <gtest/gtest.h>

#include <string>

#include "resources/upgrade/VersionList.h"

namespace {

TEST(VersionList, ReadsEntriesAndKeepsTheirOtherMembers) {
    const auto list = VersionList::Parse(R"({"version":"9","resources":[
        {"path":"ui/a.bytes","md5":"AB12","type":4,"res":"ui/a","size":5000000000,"group":"g"},
        {"path":"ui/b.bytes"}]})");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->entries().size(), 2u);
    const VersionEntry& a = list->entries()[0];
    EXPECT_EQ(a.path, "ui/a.bytes");
    EXPECT_EQ(a.md5, "AB12");
    EXPECT_EQ(a.type, 4);
    EXPECT_EQ(a.res, "ui/a");
    // Above the 32-bit limit of 4294967295, so the size must be held in 64 bits.
    EXPECT_EQ(a.size, 5000000000);
    EXPECT_EQ(a.json["group"], "g");
    const VersionEntry& b = list->entries()[1];
    // The second entry gave only its path; absent members read as empty or zero.
    EXPECT_EQ(b.md5, "");
    EXPECT_EQ(b.type, 0);
    EXPECT_EQ(b.size, 0);
}

TEST(VersionList, TheFirstEntryOfAPathCounts) {
    const auto list = VersionList::Parse(R"({"resources":[
        {"path":"a","md5":"first"},{"path":"b","md5":"only"},{"path":"a","md5":"second"}]})");
    ASSERT_TRUE(list);
    ASSERT_NE(list->Find("a"), nullptr);
    EXPECT_EQ(list->Find("a")->md5, "first");
    EXPECT_EQ(list->Find("c"), nullptr);
    EXPECT_EQ(list->Find("A"), nullptr);
    const auto digests = list->DigestsByPath();
    EXPECT_EQ(digests.size(), 2u);
    EXPECT_EQ(digests.at("a"), "first");
}

TEST(VersionList, RefusesTextThatIsNotAList) {
    // The two large numbers would otherwise wrap into plausible values: 4294967298 is 2^32 + 2 and
    // would become type 2, and 2^64 - 1 would become a signed size of -1.
    const std::vector<std::string> texts = {
        "",
        "not json",
        R"({"resources":{}})",
        R"({"resources":[{"path":"a"},3]})",
        R"({"resources":[{"path":""}]})",
        R"({"resources":[{"path":7}]})",
        R"({"resources":[{"path":"a","res":false}]})",
        R"({"resources":[{"path":"a","type":2.5}]})",
        R"({"resources":[{"path":"a","type":4294967298}]})",
        R"({"resources":[{"path":"a","size":"10"}]})",
        R"({"resources":[{"path":"a","size":18446744073709551615}]})",
    };
    for (const std::string& text : texts) {
        std::string whyNot;
        EXPECT_FALSE(VersionList::Parse(text, &whyNot)) << text;
        EXPECT_FALSE(whyNot.empty()) << text;
    }
    // No entries is still a valid list.
    EXPECT_TRUE(VersionList::Parse(R"({"resources":[]})"));
}

}  // namespace
