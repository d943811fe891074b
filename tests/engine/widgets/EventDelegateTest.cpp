/*
 * Runs a callback list that is changed by its own callbacks and checks which of them run and how
 * many remain.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/widgets/EventDelegate.h"

namespace {

using engine::EventDelegateList;

TEST(EventDelegates, RunInOrderDropOneShotsAndLeaveAdditionsForTheNextRun) {
    EventDelegateList list;
    std::vector<std::string> seen;
    list.Add([&] { seen.push_back("first"); });
    list.Add([&] { seen.push_back("once"); }, true);
    list.Add([&] {
        seen.push_back("adder");
        list.Add([&] { seen.push_back("added"); });
    });
    list.Execute();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "once", "adder"}));
    // The one-shot is gone and the added callback is counted, though it has not run yet.
    EXPECT_EQ(list.count(), 3);
    seen.clear();
    list.Execute();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "adder", "added"}));
}

TEST(EventDelegates, ACallbackTheMatchAcceptsIsNotAddedTwiceAndClearingWhileRunningStops) {
    EventDelegateList list;
    int runs = 0;
    list.Add([&] {
        ++runs;
        list.Clear();
    });
    // The match returns true for the callback already present, so this one is dropped.
    list.Add([&] { ++runs; }, false, [](const EventDelegateList::Callback&) { return true; });
    EXPECT_EQ(list.count(), 1);
    list.Add([&] { ++runs; });
    list.Execute();
    // Clear ran inside the first callback, so the second was skipped.
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(list.count(), 0);
    // An empty callback is not stored.
    list.Add({});
    EXPECT_EQ(list.count(), 0);
}

}  // namespace
