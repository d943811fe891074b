/*
 * Checks a per-type static list of raw pointers: adding, the two ways of removing, and use during
 * process exit. Every test uses element types of its own because the list is shared by all code
 * that names the same type. The exit case runs in a forked child, which reports its result through
 * its exit status.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <vector>

#include "engine/scene/LiveList.h"
#include "tests/support/EngineLogCapture.h"
#include "tests/support/ForkedChild.h"

namespace {

using engine::LiveList;

// Kinds of their own, so each test starts from an empty list.
struct Ordered {};
struct Unordered {};
struct Unlisted {};
struct AtExit {};

TEST(LiveListTest, RemovingKeepsTheOrderOrMovesTheLastIntoTheGap) {
    Ordered a, b, c;
    for (Ordered* item : {&a, &b, &c}) LiveList<Ordered>::Add(item);
    LiveList<Ordered>::Remove(&a);
    EXPECT_EQ(LiveList<Ordered>::Items(), (std::vector<Ordered*>{&b, &c}));

    Unordered x, y, z;
    for (Unordered* item : {&x, &y, &z}) LiveList<Unordered>::Add(item);
    // The last item fills the hole: {x, y, z} becomes {z, y}, without shifting the items between.
    LiveList<Unordered>::RemoveUnordered(&x);
    EXPECT_EQ(LiveList<Unordered>::Items(), (std::vector<Unordered*>{&z, &y}));
    LiveList<Unordered>::RemoveUnordered(&y);
    LiveList<Unordered>::RemoveUnordered(&z);
    EXPECT_TRUE(LiveList<Unordered>::Items().empty());
    // The items live on this test's stack, so both lists are emptied before their pointers would
    // dangle.
    LiveList<Ordered>::Remove(&b);
    LiveList<Ordered>::Remove(&c);
}

#ifdef NDEBUG
TEST(LiveListTest, RemovingWhatWasNeverAddedIsABrokenInvariantAndChangesNothing) {
    testsupport::EngineLogCapture log;
    Unlisted listed, stranger;
    LiveList<Unlisted>::Add(&listed);
    LiveList<Unlisted>::Remove(&stranger);
    LiveList<Unlisted>::RemoveUnordered(&stranger);
    EXPECT_EQ(log.count(engine::LogType::Error), 2u);
    EXPECT_EQ(LiveList<Unlisted>::Items(), (std::vector<Unlisted*>{&listed}));
    LiveList<Unlisted>::Remove(&listed);
}
#endif

// Made before the list's storage, so destroyed after it at exit, as a component of a template
// still cached at exit is.
struct RemovesAtExit {
    AtExit* item;
    ~RemovesAtExit() {
        const bool listed = LiveList<AtExit>::Items() == std::vector<AtExit*>{item};
        LiveList<AtExit>::Remove(item);
        // The process is already exiting with status 0, and std::exit must not be called again
        // from here. _Exit ends it on the spot and lets the destructor choose the status.
        std::_Exit(listed && LiveList<AtExit>::Items().empty() ? 0 : 1);
    }
};

TEST(LiveListTest, AnObjectDestroyedAtExitStillFindsItsList) {
    const testsupport::ChildResult child = testsupport::RunInChild([] {
        // std::exit destroys static objects but doesn't unwind the stack, so a local remover would
        // never have its destructor run.
        static AtExit item;
        static RemovesAtExit remover{&item};
        LiveList<AtExit>::Add(&item);
        std::exit(0);
    });
    // The exit code has meaning only after a normal exit. A child killed by a signal stops the
    // test here.
    ASSERT_TRUE(WIFEXITED(child.status)) << "status " << child.status;
    EXPECT_EQ(WEXITSTATUS(child.status), 0);
}

}  // namespace
