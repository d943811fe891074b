#include <gtest/gtest.h>

#include "ui/arabic/ArabicFixer.h"

namespace {

// beh beh shapes to final + initial, shown right to left; tags and entities stay where they are.
TEST(FixerHtml, TagsAndEntitiesStayWhileTheTextBetweenIsFixed) {
    EXPECT_EQ(ArabicFixer::FixHtmlStr("<font color=\"#FF0000\">\u0628\u0628</font>", false, false, false),
              "<font color=\"#FF0000\">\uFE90\uFE91</font>");
    EXPECT_EQ(ArabicFixer::FixHtmlStr("\u0628\u0628&nbsp;<br>\u0628 12", false, true, false),
              "\uFE90\uFE91&nbsp;<br>\u0661\u0662 \uFE8F");
    EXPECT_EQ(ArabicFixer::FixHtmlStr("a < b & c", false, true, false), "a < b & c");
    EXPECT_EQ(ArabicFixer::FixHtmlStr("<b>ab</b>", false, true, false), "<b>ab</b>");
}

}  // namespace
