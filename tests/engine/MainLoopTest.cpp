/*
 * Drives the main loop through a simulated device and checks when it ticks, draws, exits and hands
 * on input. The device's host keeps the clock, which moves on when a test skips time and when the
 * loop waits. A test queues events or skips time, runs some frames and then reads what the counter
 * entity recorded.
 */
#include "engine/input/InputService.h"
#include "support/Device.h"

#include <gmock/gmock.h>

namespace plinkaroo {
namespace {

class Counter final : public Entity {
public:
    int ticks = 0;
    int draws = 0;
    std::vector<int> messages;

private:
    void onTick(double /*dt*/) override { ++ticks; }
    void onDraw() override { ++draws; }
    void onMessage(Message& message) override { messages.push_back(message.type); }
};

class MainLoop : public testing::Test {
protected:
    Device device;
    // Refers to an entity inside the device's loop, so device has to be declared first.
    Counter& counter = device.loop.root().add<Counter>();
};

TEST_F(MainLoop, RunsSixtyTicksASecondOnAnyDisplay)
{
    for (const double refreshRate : {30.0, 50.0, 59.94, 60.0, 144.0}) {
        counter.ticks = counter.draws = 0;
        for (const double end = device.host.now() + 10; device.host.now() < end;) {
            device.frames(1);
            // Showing a frame waits for the display's next refresh.
            const double now = device.host.now();
            // Jumps to the next multiple of the refresh period: at 50 Hz and 0.03 s, floor(1.5) +
            // 1 = 2 leads to 0.04 s. The 1e-6 keeps a time that rounding left just short of a
            // refresh from giving a wait of almost nothing.
            device.host.skipTime((std::floor(now * refreshRate + 1e-6) + 1) / refreshRate - now);
        }
        EXPECT_NEAR(counter.ticks, 600, 3) << refreshRate;
        // Above 60 Hz some refreshes pass without a drawing, while at 30 Hz each drawing stands
        // for two ticks.
        EXPECT_NEAR(counter.draws, 10 * std::min(refreshRate, 60.0), 3) << refreshRate;
    }
}

TEST_F(MainLoop, CatchesUpOnlyALittleAfterAStall)
{
    device.host.skipTime(5);
    device.frames(1);
    // Five seconds are worth 300 ticks. Six are run and the rest dropped, since the ten frames
    // that follow add only one each.
    EXPECT_EQ(counter.ticks, 6);
    device.frames(10);
    EXPECT_EQ(counter.ticks, 16);
}

TEST_F(MainLoop, WhilePausedItOnlyRepaintsWhatNeedsIt)
{
    timeBase().pause();
    device.frames(10);
    EXPECT_GE(device.host.now(), 5) << "it should have been waiting";
    EXPECT_EQ(counter.draws, 0);

    device.host.resize({800, 600});
    device.frames(10);
    EXPECT_EQ(counter.draws, 1);

    device.host.post({Event::Sleep});
    device.host.post({Event::Exposed});
    device.frames(10);
    EXPECT_EQ(counter.draws, 1) << "nothing is drawn while minimised";

    device.host.post({Event::Wake});
    timeBase().resume();
    device.frames(1);
    // The seconds spent paused or asleep must not come back as a burst of ticks.
    EXPECT_LE(counter.ticks, 6);
    EXPECT_EQ(counter.draws, 2);
}

TEST_F(MainLoop, TheBackKeyEndsTheApplicationUnlessAListenerPreventsIt)
{
    Connection first = runtime().keyDown.connect(
        [](KeyEvent& key) { key.defaultPrevented = key.propagationStopped = true; });
    const Connection second =
        runtime().keyDown.connect([&](KeyEvent& key) { counter.messages.push_back(key.keyCode); });
    device.host.pressKey(KEY_BACK);
    device.frames(1);
    EXPECT_FALSE(runtime().isExiting());
    // The first listener stopped the event before it reached the second.
    EXPECT_TRUE(counter.messages.empty());

    first.reset();
    device.host.pressKey(KEY_BACK);
    device.frames(1);
    EXPECT_TRUE(runtime().isExiting());
}

TEST_F(MainLoop, ABufferedTapThatArrivesInOneFrameLastsTwoPolls)
{
    auto& input = runtime().root().add<InputService>();
    input.subscribe(counter);
    input.buffering = true;
    device.host.press({1, 1}, PointerButton::Secondary);
    device.host.move({5, 5});
    device.host.move({10, 10});
    device.host.press({10, 10});
    device.host.release({20, 20});
    device.frames(1);

    input.poll();
    // The two moves come as one message and the secondary press sends none. The release is held
    // back for the next poll, so that a listener that polls sees the pointer down in between.
    EXPECT_THAT(counter.messages,
                testing::ElementsAre(InputService::MSG_ON_MOVE, InputService::MSG_ON_PRESS));
    EXPECT_EQ(input.position(), Vec2(10, 10));
    input.poll();
    EXPECT_EQ(counter.messages.back(), InputService::MSG_ON_RELEASE);
    EXPECT_EQ(input.position(), Vec2(20, 20));
}

} // namespace
} // namespace plinkaroo
