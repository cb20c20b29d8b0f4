/*
 * Tests buttons, toggles and the back key on a bare device loop with no game around them. Swipes
 * and key presses go to the host and take effect when a frame runs, in which the panel polls the
 * input service. Widgets answer with messages that the panel keeps as strings, in order, for the
 * tests to compare. BackKey adds a counter under a ScreenManager to see which presses get as far
 * as the screens.
 */
#include "app/SoundManager.h"
#include "engine/core/Bag.h"
#include "engine/input/InputService.h"
#include "engine/scenes/ScreenManager.h"
#include "generated/Resources.h"
#include "scene/widgets/BackButton.h"
#include "scene/widgets/ButtonView.h"
#include "scene/widgets/ToggleButtonView.h"
#include "support/Device.h"

#include <gmock/gmock.h>

namespace plinkaroo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The box spans 100 to 300 across and 100 to 180 down, so INSIDE is its centre and OUTSIDE misses
// it both ways.
constexpr Box BOX = Box::ofSize(100, 100, 200, 80);
constexpr Vec2 INSIDE{200, 140};
constexpr Vec2 OUTSIDE{400, 400};

/// Holds widgets, and notes what they report.
class Panel final : public Entity {
public:
    Group group;
    std::vector<std::string> reports;

private:
    void onTick(double /*dt*/) override { live<InputService>().poll(); }

    void onMessage(Message& message) override
    {
        // Whatever is not a button's selection is read as a toggle's event, so a widget that sends
        // anything else must not be put into a panel.
        if (message.type == ButtonView::MSG_SELECT)
            reports.push_back(message.payload<Bag>().get<std::string>(ButtonView::KEY_NAME));
        else
            reports.emplace_back(message.payload<ToggleButtonEvent>().on ? "was on" : "was off");
    }
};

class Widgets : public testing::Test {
protected:
    Widgets()
    {
        // Members are initialised before this body runs, so the panel is in the tree before the
        // services are. It looks up the input service only when it ticks, and no frame has run
        // yet.
        device.loop.root().add<InputService>();
        device.loop.root().add<SoundManager>();
        assetRegistry().request(std::array{res::BUTTON_CLICK});
    }

    ButtonView& addButton()
    {
        auto& button = panel.add<ButtonView>(panel.group, BOX, res::BUTTON);
        button.name = "play";
        button.set_enabled(true);
        return button;
    }

    void swipe(Vec2 from, Vec2 to)
    {
        // Both events are posted before the one frame that handles them, so equal points make the
        // shortest possible tap.
        device.host.press(from);
        device.host.release(to);
        device.frames(1);
    }

    // Must stay above panel, whose initialiser already uses it.
    Device device;
    Panel& panel = device.loop.root().add<Panel>();
};

TEST_F(Widgets, AButtonReportsOnceAfterItsDelayAndThenRestsForHalfASecond)
{
    addButton();
    swipe(INSIDE, INSIDE);
    // The first swipe's own frame, these 14 and the second swipe's frame make 16 without a report,
    // and the 17th brings it. The second tap falls into the delay and is dropped.
    device.frames(14);
    swipe(INSIDE, INSIDE);
    EXPECT_THAT(panel.reports, IsEmpty());
    device.frames(1);
    EXPECT_THAT(panel.reports, ElementsAre("play"));

    // Still within the half second of rest that starts with the report, so this tap neither
    // reports nor clicks.
    device.seconds(0.45);
    swipe(INSIDE, INSIDE);
    device.seconds(1);
    EXPECT_EQ(panel.reports.size(), 1);
    EXPECT_EQ(device.timesPlayed(res::BUTTON_CLICK), 1);

    swipe(INSIDE, INSIDE);
    device.seconds(1);
    EXPECT_EQ(panel.reports.size(), 2);
}

TEST_F(Widgets, AButtonNeedsBothPressAndReleaseWhileItIsThere)
{
    ButtonView& button = addButton();
    // With no delay, a wrongly accepted swipe would report right away and not be lost when the
    // button is switched off later.
    button.delay = 0;
    swipe(INSIDE, OUTSIDE);
    swipe(OUTSIDE, INSIDE);
    button.setVisible(false);
    swipe(INSIDE, INSIDE);
    button.setVisible(true);
    button.set_enabled(false);
    swipe(INSIDE, INSIDE);
    device.seconds(1);
    EXPECT_THAT(panel.reports, IsEmpty());
    EXPECT_EQ(panel.group.contentBounds(), BOX) << "it has sprung back";

    // Shows that the silence so far came from the swipes and not from a button that had stopped
    // working.
    button.set_enabled(true);
    swipe(INSIDE, INSIDE);
    EXPECT_THAT(panel.reports, ElementsAre("play"));
}

TEST_F(Widgets, SwitchingAButtonOffDropsTheSelectionThatItIsWaitingOut)
{
    ButtonView& button = addButton();
    swipe(INSIDE, INSIDE);
    // No frame runs between off and on, so the pending selection must be dropped by the switching
    // itself and not by a check when the delay ends.
    button.set_enabled(false);
    button.set_enabled(true);
    device.seconds(1);
    EXPECT_THAT(panel.reports, IsEmpty());
}

TEST_F(Widgets, AToggleReportsTheStateThatItLeavesAndIgnoresADoubleTap)
{
    auto& toggle = panel.add<ToggleButtonView>(panel.group, BOX, true, "On", "Off");
    toggle.set_enabled(true);
    swipe(OUTSIDE, INSIDE);
    swipe(INSIDE, OUTSIDE);
    EXPECT_TRUE(toggle.isOn());

    swipe(INSIDE, INSIDE);
    swipe(INSIDE, INSIDE);
    EXPECT_FALSE(toggle.isOn());
    // Outlasts the pause in which the second tap was ignored, so the next one turns the toggle
    // from off to on and reports "was off".
    device.seconds(0.6);
    swipe(INSIDE, INSIDE);
    EXPECT_THAT(panel.reports, ElementsAre("was on", "was off"));
}

/// Counts the back key's messages.
class BackKeyCounter final : public Entity {
public:
    int count = 0;

private:
    void onMessage(Message& message) override { count += message.type == BackButton::MSG_ON_PRESS; }
};

class BackKey : public Widgets {
protected:
    Entity& addBackButton() { return device.loop.root().add<BackButton>(); }

    /// How many presses have reached the screens so far.
    int pressBack()
    {
        device.host.pressKey(KEY_BACK);
        device.frames(1);
        return mCounter.count;
    }

private:
    // Placed below the ScreenManager, where screens live, to receive what the back button sends to
    // them.
    const BackKeyCounter& mCounter = device.loop.root().add<ScreenManager>().add<BackKeyCounter>();
};

TEST_F(BackKey, IsKeptFromThePlatformAlsoWhileNoBackButtonLives)
{
    Entity& backButton = addBackButton();
    EXPECT_EQ(pressBack(), 1);
    // With no back button the press reaches no screen and the count stands still, yet it must not
    // fall through to the platform and end the program.
    backButton.free();
    EXPECT_EQ(pressBack(), 1);
    EXPECT_FALSE(runtime().isExiting());

    addBackButton();
    EXPECT_EQ(pressBack(), 2);
    EXPECT_FALSE(runtime().isExiting());
}

TEST_F(BackKey, ReachesTheScreensOnceAPressUntilTheLastBackButtonGoes)
{
    Entity& first = addBackButton();
    // Two back buttons are alive, but a press must still count once.
    Entity& second = addBackButton();
    EXPECT_EQ(pressBack(), 1);
    first.free();
    EXPECT_EQ(pressBack(), 2);
    second.free();
    EXPECT_EQ(pressBack(), 2);
    EXPECT_FALSE(runtime().isExiting());
}

} // namespace
} // namespace plinkaroo
