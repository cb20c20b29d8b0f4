/*
 * Drives a small tree of entities through whole frames and compares the log they leave with the
 * expected order. Each Probe writes its ticks and messages into the fixture's log and then runs
 * the callback a test has given it, which frees, adds or removes entities in the middle of a walk
 * or a notification. Freed entities keep their memory for a while, so several tests call
 * collectGarbage() to bring its end forward to a chosen moment.
 */
#include "engine/entity/Observable.h"
#include "engine/graphics/Group.h"
#include "support/Device.h"

#include <gmock/gmock.h>

namespace plinkaroo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using Log = std::vector<std::string>;

/// Notes its ticks and messages, and does what the test gives it to do in them.
class Probe final : public Observable {
public:
    PLINKAROO_ENTITY(Probe, 100);

    Probe(Log& log, std::string probeName, int updatePhase = 0) : mLog(log)
    {
        name = std::move(probeName);
        phase = updatePhase;
    }

    void goLive() { becomeLive(ENTITY_TYPE); }

    // Runs in one tick only, unlike inMessage, which runs for every message.
    Callback inTick;
    std::function<void(Message&)> inMessage;
    Group group;

private:
    void onTick(double /*dt*/) override
    {
        mLog.push_back(name);
        // Taken out of the member before the call, so it runs once and stays whole even when it
        // frees this probe.
        if (const Callback once = std::exchange(inTick, {}))
            once();
    }

    void onMessage(Message& message) override
    {
        mLog.push_back(name + " got " + std::to_string(message.type));
        if (inMessage)
            inMessage(message);
    }

    Log& mLog;
};

class EntityTree : public testing::Test {
protected:
    Probe& probe(Entity& parent, std::string name, int phase = 0)
    {
        return parent.add<Probe>(log, std::move(name), phase);
    }

    // Hands over the log and leaves it empty, so an expectation sees only the ticks it asked for.
    Log tick(int count = 1)
    {
        device.frames(count);
        return std::exchange(log, {});
    }

    // Declared before the device, so it outlives the tree whose probes hold a reference to it.
    Log log;
    Device device;
    Entity& root = device.loop.root();
};

TEST_F(EntityTree, AnEntityFreedInMidTickStopsAtOnceAndItsSiblingsGoOn)
{
    Probe& a = probe(root, "a");
    Probe& child = probe(a, "child");
    probe(a, "second child");
    Probe& b = probe(root, "b");
    probe(root, "c");
    child.inTick = [&] {
        a.free();
        b.free();
        // Freeing a has freed this child as well, yet its tick is still running, so its memory has
        // to last at least until that returns.
        child.name = "its memory is still there";
    };

    // The second child and b are freed before their turn, so neither ticks, while c does.
    EXPECT_THAT(tick(), ElementsAre("a", "child", "c"));
    EXPECT_THAT(tick(), ElementsAre("c"));
}

TEST_F(EntityTree, AChildAddedInMidWalkTicksInThatWalkAndASortWaitsForItsEnd)
{
    probe(root, "render", 5).inTick = [&] {
        for (const char* name : {"force 1", "force 2", "force 3", "force 4", "force 5", "force 6", "force 7"})
            probe(root, name, 1);
        // Phase 1 belongs before phase 5, but sorting now would move children under the walk that
        // is going on.
        root.sortChildren();
    };

    EXPECT_EQ(tick().front(), "render");
    // Those of equal phase keep the order in which they were added.
    EXPECT_THAT(tick(), ElementsAre("force 1", "force 2", "force 3", "force 4", "force 5", "force 6",
                                    "force 7", "render"));
}

TEST_F(EntityTree, AnEntityCanBeTakenOutInItsOwnTickAndPutBackOrDropped)
{
    Probe& kept = probe(root, "kept");
    Probe& dropped = probe(root, "dropped");
    EntityPtr<Probe> aside;
    // remove() hands over ownership, so aside keeps this one alive, while the reset() below drops
    // the other inside its own tick.
    kept.inTick = [&] { aside = root.remove(kept); };
    dropped.inTick = [&] { root.remove(dropped).reset(); };

    // Two ticks give one entry each: both had left the tree before the second.
    EXPECT_THAT(tick(2), ElementsAre("kept", "dropped"));
    root.adopt(std::move(aside));
    EXPECT_THAT(tick(), ElementsAre("kept"));
}

TEST_F(EntityTree, SubscribersMayComeAndGoDuringANotification)
{
    Probe& source = probe(root, "source");
    Probe& a = probe(root, "a");
    Probe& b = probe(root, "b");
    Probe& picky = probe(root, "picky");
    Probe& late = probe(root, "late");
    source.subscribe(a);
    source.subscribe(b);
    source.subscribe(picky, {2});
    a.inMessage = [&](Message&) {
        a.free();
        b.free();
        source.subscribe(late);
    };

    // Only a hears this: b is freed before its turn, and late joins too late for a message already
    // under way.
    source.notify(1);
    // Ends the memory of a and b, so a subscription left behind would now point at nothing.
    Entity::collectGarbage();
    source.notify(2);
    EXPECT_THAT(log, ElementsAre("a got 1", "picky got 2", "late got 2"));

    // Neither order of going leaves the other with a dangling subscription.
    source.free();
    Entity::collectGarbage();
    picky.free();
}

TEST_F(EntityTree, AMessageOnItsWayUpEndsWhereItIsConsumed)
{
    Probe& top = probe(root, "top");
    Probe& middle = probe(top, "middle");
    Probe& leaf = probe(middle, "leaf");
    // True stops message 1 here, and false lets message 2 go on to the top.
    middle.inMessage = [](Message& message) { message.consumed = message.payload<bool>(); };

    leaf.sendToAncestors(1, true);
    leaf.sendToAncestors(2, false);
    top.sendToDescendants(3, true);
    // On the way down, consuming does not stop a message: leaf still gets 3. The sender gets none
    // of its own.
    EXPECT_THAT(log, ElementsAre("middle got 1", "middle got 2", "top got 2", "middle got 3", "leaf got 3"));
}

TEST_F(EntityTree, DelayedCallsAndTweensEndWithTheirOwnerEvenInTheTickTheyAreDue)
{
    Probe& first = probe(root, "first");
    Probe& second = probe(root, "second");
    Probe& third = probe(root, "third");
    // Keeps names out of the log; delayed calls and tweens run without ticks.
    first.tickEnabled = second.tickEnabled = third.tickEnabled = false;

    first.after(0.5, [&] { second.free(); });
    second.after(0.5, [&] { log.emplace_back("call of a freed entity"); });
    second.group.tweenAlpha({0, 0.5, {}, [&] { log.emplace_back("tween of a freed entity"); }});
    // The callback frees its own owner and then still writes to the log, so it must outlive that
    // owner until it returns.
    first.group.tweenAlpha({0, 0.5, {}, [&] {
                                third.free();
                                first.free();
                                log.emplace_back("first ended");
                            }});
    third.group.tweenAlpha({0, 0.5, {}, [&] { log.emplace_back("tween of one freed by a tween"); }});

    // Half a second is 30 ticks, so nothing is due after 29 and everything is in the next one.
    EXPECT_THAT(tick(29), IsEmpty());
    EXPECT_THAT(tick(), ElementsAre("first ended"));
    EXPECT_THAT(tick(60), IsEmpty());
}

TEST_F(EntityTree, SteppingTheClockFromInsideATickRunsNothing)
{
    Probe& a = probe(root, "a");
    a.inTick = [&] {
        // Due one step from now, and the nested step() takes the clock there. The call still has
        // to wait for the next regular tick, where it comes before the ticks of the entities.
        a.after(TimeBase::DT, [&] { log.emplace_back("due"); });
        timeBase().step();
    };

    EXPECT_THAT(tick(), ElementsAre("a"));
    EXPECT_DOUBLE_EQ(timeBase().elapsed(), 2 * TimeBase::DT);
    EXPECT_THAT(tick(), ElementsAre("due", "a"));
}

TEST_F(EntityTree, ALiveEntityCanBeReplacedBeforeItsMemoryHasGone)
{
    Probe& parent = probe(root, "parent");
    probe(parent, "old").goLive();
    parent.free();
    // Freeing the parent ends the child's standing as the live Probe at once, before its memory
    // goes.
    EXPECT_EQ(findLive<Probe>(), nullptr);

    probe(root, "new").goLive();
    // The old probe's memory goes only now, and must not take the new one's registration with it.
    Entity::collectGarbage();
    EXPECT_EQ(live<Probe>().name, "new");
}

} // namespace
} // namespace plinkaroo
