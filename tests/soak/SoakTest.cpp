// Every seed is one bout of a monkey with the whole game, and always the same one. For a longer soak,
// or for one seed again:
//
//     PLINKAROO_SOAK_FIRST_SEED=1000 PLINKAROO_SOAK_SEEDS=500 ./test.sh -L soak

#include "app/RunningApp.h"
#include "app/SaveGame.h"
#include "app/services/ZorvaneGameServices.h"
#include "engine/graphics/RenderService.h"
#include "game/Game.h"
#include "soak/Monkey.h"
#include "soak/SensiblePlayer.h"

#include <gmock/gmock.h>

namespace plinkaroo {
namespace {

// A shard takes every eighth seed from its own starting point; with the usual 96 seeds, each shard
// plays 12.
constexpr int NUM_SHARDS = 8;
constexpr int USUAL_NUM_SEEDS = 96;
// The count is looked at only between two acts of the monkey, so the last act may run past it.
constexpr int FRAMES_PER_SEED = 10'000;
constexpr int FRAMES_BETWEEN_PICTURES = 16;
constexpr double SECONDS_TO_SETTLE = 5;
/// Those of the two overlays that the tour does not pass.
constexpr int SPRITES_OFF_THE_TOUR = 2;

// An unset variable gives the usual value; text that does not begin with a number makes std::stoi
// throw.
int setting(const char* variable, int usual)
{
    const char* value = std::getenv(variable);
    return value ? std::stoi(value) : usual;
}

// Derives the whole setup from the seed's random numbers. Initializers in braces are evaluated
// from first to last, so an added draw or another order changes what the seeds play.
WholeGame::Setup anySetup(int seed, Random& random)
{
    constexpr int NEW = 0;
    // One past the last level. std::min below turns it back into the last level, and allPassed is
    // then what tells the two apart.
    constexpr int ALL_PASSED = SaveGame::NUM_LEVELS + 1;
    const int anyLevel = random.integer(1, SaveGame::NUM_LEVELS);
    const int level =
        pickFrom(std::array{NEW, 1, 19, 20, 21, 40, 999, 1000, 1000, ALL_PASSED, anyLevel, anyLevel}, random);
    return {.level = std::min(level, SaveGame::NUM_LEVELS),
            .stars = random.integer(0, SaveGame::MAX_STARS),
            .allPassed = level == ALL_PASSED,
            .quickLevels = random.real() < 0.5,
            .phone = random.real() < 0.5,
            .gpuProfile = pickFrom(std::array{GpuProfile::Baseline, GpuProfile::Standard}, random),
            .window = Monkey::anyWindowSize(random),
            .language =
                pickFrom(std::array{"en", "de", "fr", "it", "es", "pt", "tr", "pl", "nl", "ja"}, random),
            .seed = static_cast<std::uint32_t>(seed)};
}

/// Takes a game that has just passed a level through the scenes that keep their sprites between showings,
/// and to a state in which every game looks the same.
int countSpritesAfterATour(WholeGame& game)
{
    // The baseline game and the soaked game take the same steps from here, in the same window
    // size, so that their counts can be compared.
    game.host().resize(WholeGame::PORTRAIT);
    getOnToALevel(game);
    game.back();
    game.tap(btn::PAUSE);
    game.tap(btn::RESTART);
    game.loseLevel();
    game.tap(btn::OK);
    game.winLevel();
    game.wait(SECONDS_TO_SETTLE);
    return runtime().spritePool.numInUse();
}

// Measures the baseline with the same tour instead of relying on a fixed number. The count is
// taken before the game is destroyed at the end of the scope.
int countSpritesOfAnUnharmedGame()
{
    WholeGame game({.level = 2});
    getOnAndPassALevel(game);
    return countSpritesAfterATour(game);
}

class Soak {
public:
    // mRandom has to be declared before mGame, because the setup draws from it. The monkey then
    // goes on with the same sequence.
    explicit Soak(int seed) : mRandom(seed), mGame(anySetup(seed, mRandom)) {}

    void run(int spriteBaseline)
    {
        // This callback is what counts the frames, so the loop below depends on the monkey calling
        // it.
        Monkey monkey(mGame, mRandom, [this] { afterFrame(); });
        greetProgram();
        while (mNumFrames < FRAMES_PER_SEED) {
            monkey.act();
            restartIfEnded();
        }
        monkey.leave();
        restartIfEnded();
        require(!live<RenderService>().isAsleep(), "nothing is drawn although the advert has gone");

        // The monkey no longer acts from here on, so its callback does not check progress either;
        // that is why checkProgress() is called directly after the pass.
        mGame.useLevel(WholeGame::quickLevel());
        getOnAndPassALevel(mGame);
        checkProgress();
        // With a baseline of 50, a count of 52 is accepted and 53 is reported as 3 leaked sprites.
        if (const int surplus = countSpritesAfterATour(mGame) - spriteBaseline;
            surplus > SPRITES_OFF_THE_TOUR)
            throw Error(std::to_string(surplus) + " sprites have leaked");
        if (const auto reports = mGame.host().files().list("reports"); !reports.empty())
            throw Error("there is a report: " + *mGame.host().files().read(reports.front()));
    }

    std::string whereabouts() const
    {
        const Point window = windowSize();
        return "after " + std::to_string(mNumFrames) + " frames, at " + nameOfTop() + " in a window of " +
               std::to_string(window.x) + " x " + std::to_string(window.y);
    }

private:
    static std::string nameOfTop()
    {
        // For a reference to a polymorphic object, typeid gives the class of the object itself, so
        // the failure names the actual scene.
        const Scene& scene = WholeGame::top();
        return demangle(typeid(scene).name());
    }

    void greetProgram()
    {
        mGame.host().answerRequest(pickFrom(std::array{"1.2.3", "1.2.3", "nonsense", "2.0.0"}, mRandom));
        if (mRandom.real() < 0.8)
            mGame.extension.send(ZorvaneGameServicesEvent::INITIALIZED);
    }

    void restartIfEnded()
    {
        if (!runtime().isExiting())
            return;
        // The level noted before the end is compared with the one after the relaunch, so progress
        // that did not survive it fails here.
        mGame.relaunch();
        greetProgram();
        checkProgress();
    }

    void afterFrame()
    {
        if (++mNumFrames % FRAMES_BETWEEN_PICTURES == 0)
            checkPicture();
        // Tested both ways: a paused game without its dialog fails, and so does the dialog over a
        // game that is not paused.
        if (WholeGame::isAt<DialogPause>() || WholeGame::isAt<ScreenGame>())
            require((WholeGame::play().gamePhase == GamePhase::Paused) == WholeGame::isAt<DialogPause>(),
                    "the game and the pause dialog disagree");
        checkProgress();
    }

    static void checkPicture()
    {
        // One test does for both coordinates, since a sum with an infinite or undefined part is
        // not finite either.
        for (const DrawList::Quad& quad : live<RenderService>().buildFrame().quads()) {
            for (const DrawList::Vertex& corner : quad)
                require(std::isfinite(corner.x + corner.y), "something is drawn at no place");
        }
    }

    // Compares the level with that of the previous check. A step from 19 to 20 needs the pass
    // dialog on top; a step from 20 to 19 fails in any case.
    void checkProgress()
    {
        const int before = std::exchange(mLevel, SaveGame::level);
        require(mLevel >= before, "progress was lost");
        require(mLevel == before || WholeGame::top().type() == DialogLevelPass::ENTITY_TYPE,
                "a level was unlocked without a pass");
    }

    Random mRandom;
    WholeGame mGame;
    // Declared after mGame, so it is read once the game has been constructed from its setup.
    int mLevel = SaveGame::level;
    int mNumFrames = 0;
};

class Shard : public testing::TestWithParam<int> {
protected:
    Shard() { deployment().contentHost = "content.example"; }

    TestDeployment mRelease;
};

INSTANTIATE_TEST_SUITE_P(Soak, Shard, testing::Range(0, NUM_SHARDS));

TEST_P(Shard, AfterAnyAbuseThereIsNoReportNoLeakAndAPlayerCanGetOn)
{
    const int spriteBaseline = countSpritesOfAnUnharmedGame();
    const int firstSeed = setting("PLINKAROO_SOAK_FIRST_SEED", 1);
    // With the usual settings, shard 3 plays the seeds 4, 12, 20 and so on up to 92.
    for (int i = GetParam(); i < setting("PLINKAROO_SOAK_SEEDS", USUAL_NUM_SEEDS); i += NUM_SHARDS) {
        // Flushed, for the failures that end the process.
        std::cout << "seed " << firstSeed + i << std::endl;
        // Constructed outside the try block, so that the handler can still ask it for its
        // whereabouts.
        Soak soak(firstSeed + i);
        try {
            soak.run(spriteBaseline);
        } catch (const std::exception& error) {
            // Records the failure without leaving the loop, so that the shard's remaining seeds
            // still run.
            ADD_FAILURE() << "seed " << firstSeed + i << ", " << soak.whereabouts() << ": " << error.what();
        }
    }
}

} // namespace
} // namespace plinkaroo
