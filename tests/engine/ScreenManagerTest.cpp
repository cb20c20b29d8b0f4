/*
 * Runs a ScreenManager on a test device and compares the order in which scene hooks run with an
 * expected string. The scenes, the loader and the transition effect append to one shared trail;
 * the fixture's after() lets time pass, then returns and empties it, so an expectation covers only
 * what ran since the previous take. Entries in a scene's extras make it need assets, become ready
 * late or count as covered.
 */
#include "engine/scenes/ScreenManager.h"
#include "engine/graphics/RenderService.h"
#include "generated/Resources.h"
#include "support/Device.h"

#include <gmock/gmock.h>

namespace plinkaroo {
namespace {

/// Every hook that has run since it was last taken, as "scene.hook ".
std::string trail;

class Spinner final : public LoaderScene {
public:
    PLINKAROO_ENTITY(Spinner, 110);

private:
    void onShow() override { trail += "spinner.show "; }
    void onHide() override { trail += "spinner.hide "; }
    void onTick(double /*dt*/) override
    {
        // The loader itself starts the waiting scene, on the first tick that finds it running and
        // the assets loaded.
        if (isRunning() && isWaitingSceneLoaded())
            startWaitingScene();
    }
};

template <int NUMBER, char LETTER, bool PERSISTENT = true>
class Traced : public Scene {
public:
    PLINKAROO_ENTITY(Traced, NUMBER);

protected:
    std::vector<ResourceId> getRequiredAssets() const override
    {
        return extras().template get<std::vector<ResourceId>>("needs");
    }
    SceneKind getLoaderClass() const override { return sceneKind<Spinner>(); }
    bool isPersistent() const override { return PERSISTENT; }
    bool isFullSize() const override { return false; }
    bool isCovered() const override { return extras().has("covered"); }

    void onCreateScene() override
    {
        note("create");
        // With "slow" in its extras the scene is created unready and becomes ready through the
        // delayed call, so its show has to come later than its create.
        setReady(!extras().has("slow"));
        after(1, [this] { setReady(true); });
    }
    void onShow() override { note("show"); }
    void onActivate() override { note("on"); }
    void onDeactivate() override { note("off"); }
    void onHide() override { note("hide"); }
    void onDestroyScene() override { note("destroy"); }

private:
    // The braces pick the initializer list, which gives "a."; parentheses would ask for 97 dots,
    // the code of 'a'.
    static void note(const char* hook) { trail += std::string{LETTER, '.'} + hook + " "; }
};

using ScreenA = Traced<101, 'a'>;
using ScreenB = Traced<102, 'b', false>;
using Dialog = Traced<103, 'd'>;
using Notice = Traced<104, 'n', false>;

class HalfSecond final : public TransitionEffect {
    double duration(const Transition& /*transition*/) const override { return 0.5; }
    void begin(const Transition& /*transition*/) override { trail += "begin "; }
    // Only the final step is logged, so the trail does not depend on how many frames a transition
    // takes.
    void progress(const Transition& /*transition*/, double t) override { trail += t == 1 ? "t=1 " : ""; }
    void end(const Transition& /*transition*/) override { trail += "end "; }
};

class SceneStack : public testing::Test {
protected:
    SceneStack()
    {
        device.loop.root().add<RenderService>();
        // Only Dialog has an effect, so "begin" and "end" turn up in its transitions and not in
        // those between the other scenes.
        manager.registerEffect(sceneKind<Dialog>(), std::make_shared<HalfSecond>());
        manager.start(sceneKind<ScreenA>());
        // Discards the hooks of the first scene's start, and whatever an earlier test left in the
        // global trail.
        after(0.1);
    }

    std::string after(double seconds)
    {
        device.seconds(seconds);
        return std::exchange(trail, {});
    }

    Scene& top() { return *manager.top(); }

    Device device;
    // The initializer uses device, so this has to stay declared after it.
    ScreenManager& manager = device.loop.root().add<ScreenManager>();
};

TEST_F(SceneStack, AChildOpensAndHandsItsResultToTheSceneBelow)
{
    Scene& screen = top();
    screen.openChild(sceneKind<Dialog>(), Bag().set("level", 7));
    EXPECT_EQ(after(0), "a.off ");
    // Half of the effect's 0.5 seconds: it has begun but not reached t=1, and the new scene is not
    // running yet.
    EXPECT_EQ(after(0.25), "d.create d.show begin ");
    EXPECT_FALSE(top().isRunning());
    EXPECT_EQ(after(0.25), "t=1 end d.on ");
    EXPECT_EQ(top().extras().get<int>("level"), 7);
    EXPECT_EQ(screen.childScene(), &top());

    top().finish(Bag().set("resume"));
    // The second finish must change nothing: the trail shows one closing, and the result handed
    // down is the first one.
    top().finish(Bag().set("twice"));
    EXPECT_EQ(after(2), "d.off begin t=1 end d.hide a.on ");
    EXPECT_TRUE(screen.intent().isFrom<Dialog>());
    EXPECT_TRUE(screen.extras().has("resume"));

    screen.openChild(sceneKind<Dialog>());
    EXPECT_EQ(after(1), "a.off d.show begin t=1 end d.on ") << "a persistent scene is built once";
}

TEST_F(SceneStack, RequestsMadeInMidTransitionWaitTheirTurn)
{
    Scene& screen = top();
    screen.openChild(sceneKind<Dialog>());
    after(0.25);
    top().finish();
    // Asked for twice while the dialog is still opening, the notice must open once, and only after
    // the dialog has opened and closed.
    screen.openChild(sceneKind<Notice>());
    screen.openChild(sceneKind<Notice>());

    EXPECT_EQ(after(2), "t=1 end d.on d.off begin t=1 end d.hide a.on a.off n.create n.show n.on ");
    EXPECT_EQ(top().parentScene(), &screen);
}

TEST_F(SceneStack, AChangeOfScreenDropsTheChildrenAndKeepsOnlyPersistentScenes)
{
    Scene& first = top();
    first.openChild(sceneKind<Notice>());
    after(0.1);
    first.changeTo(sceneKind<ScreenB>());
    top().finish();
    first.changeTo(sceneKind<ScreenB>());
    // There is no "a.off" because the notice had already deactivated that scene, and no
    // "a.destroy" because it is persistent.
    EXPECT_EQ(after(0.1), "n.off n.hide n.destroy b.create b.show a.hide b.on ");

    top().changeTo(sceneKind<ScreenA>());
    EXPECT_EQ(after(0.1), "b.off a.show b.hide b.destroy a.on ");
    EXPECT_EQ(&top(), &first);
    EXPECT_TRUE(first.intent().isFrom<ScreenB>());
}

TEST_F(SceneStack, ASceneWaitsForItsAssetsBehindTheLoaderAndThenForItself)
{
    const std::vector<ResourceId> many{res::BG0, res::BG1, res::BG2, res::BG3, res::BG4,
                                       res::BG5, res::BG6, res::BG7, res::BG8, res::BG9};
    top().changeTo(sceneKind<ScreenB>(), Bag().set("needs", many).set("slow"));
    // The assets are in and the loader is gone, but the slow scene is only created; its show waits
    // for the next stretch.
    EXPECT_EQ(after(0.9), "a.off spinner.show spinner.hide b.create ");
    EXPECT_TRUE(assetRegistry().areLoaded(many));
    EXPECT_EQ(after(0.5), "b.show a.hide b.on ");

    top().openChild(sceneKind<Notice>(), Bag().set("needs", std::vector{res::DIALOG}));
    EXPECT_EQ(after(0.1), "b.off n.create n.show n.on ") << "a short wait needs no loader";
}

TEST_F(SceneStack, UnderACoverTheNextScenesAssetsLoadFasterAndALoaderWaitsLonger)
{
    const std::vector<ResourceId> many{res::BG0, res::BG1, res::BG2, res::BG3, res::BG4,
                                       res::BG5, res::BG6, res::BG7, res::BG8, res::BG9};
    top().changeTo(sceneKind<ScreenB>(), Bag().set("covered"));
    after(0.1);
    top().changeTo(sceneKind<ScreenA>(), Bag().set("needs", many));
    // The same ten assets brought up the spinner in the test above; leaving a covered scene, they
    // must not.
    EXPECT_EQ(after(0.3), "b.off a.show b.hide b.destroy a.on ");
    EXPECT_FALSE(assetRegistry().hurried);
}

} // namespace
} // namespace plinkaroo
