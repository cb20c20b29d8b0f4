/*
 * Starts levels on the game rig and checks what a start renews, what it keeps, and how a failure
 * in it is reported. The fixture installs a file of identical levels before each test, so a
 * difference between two starts comes from the starting and not from the level data. Tests then
 * pick a level by number through initLevel, or hand over a single level with play or setUp. One
 * test attaches a scripted extension and reads the calls it recorded.
 */
#include "GameTest.h"

#include "app/Ga.h"
#include "app/SaveGame.h"
#include "app/services/ZorvaneExtension.h"
#include "app/services/ZorvaneGameServices.h"
#include "bake/levels/LevelFileWriter.h"
#include "board/LevelBytes.h"
#include "support/ScriptedExtension.h"

namespace plinkaroo {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

/// A level file of 21 levels alike: the last one is in the second stage.
class LevelStart : public GameTest {
protected:
    static constexpr int LAST_LEVEL = 21;

    LevelStart()
    {
        // The picture is drawn in color 1 while the layout lists 4, 5 and 6, so a 1 left on the
        // board would mean that the drawn colors were not replaced.
        LevelData level = levelOf(belowObstacles(12, "1 1 1 1 1 1 1 1 1 1 1"));
        level.meta.theme = "bg0";
        level.meta.layout = {.colors = {4, 5, 6}};
        level.meta.objective = {.scoreStars = {10, 20, 30}, .numMoves = 2};
        LevelBytes::setLevelFile(writeLevelFile(std::vector(LAST_LEVEL, level)));
    }
    // This body runs before the member extension is destroyed, so the services let go of the
    // pointer while it is still valid.
    ~LevelStart() override { ZorvaneGameServices::attach(nullptr); }

    ScriptedExtension extension;
};

TEST_F(LevelStart, EachAttemptIsCountedSavedAndColoredAnew)
{
    game().initLevel(1);
    EXPECT_TRUE(SaveGame::exists());
    const std::string firstBoard = board();
    const int firstSeed = game().seed;
    EXPECT_THAT(firstBoard, Not(HasSubstr("1")));

    // The count is of earlier attempts: the second start of level 1 gives 1, and changing to level
    // 2 gives 0 again.
    game().initLevel(1);
    EXPECT_EQ(game().numAttempts, 1);
    EXPECT_NE(board(), firstBoard);
    EXPECT_NE(game().seed, firstSeed);

    game().initLevel(2);
    EXPECT_EQ(game().numAttempts, 0);
}

TEST_F(LevelStart, GridWaitsUntilItIsShown)
{
    game().initLevel(1);
    run(5);
    EXPECT_FALSE(game().isGapIdle);
    game().showBubbles();
    EXPECT_EQ(runUntil([&] { return game().isGapIdle; }), 180);
}

TEST_F(LevelStart, SceneryIsReleasedOnlyWhenTheStageChanges)
{
    game().initLevel(1);
    const GameAssets first = game().assets;
    // Holding the pointer keeps this texture alive, so a newly loaded one cannot get the same
    // address and pass for it. The release is still seen below, since isAllocated turns false
    // although the test holds on.
    const auto background = textures().allocate(first.bg);
    game().initLevel(20);
    EXPECT_EQ(textures().allocate(first.bg), background);

    game().initLevel(21);
    EXPECT_FALSE(textures().isAllocated(first.bg) || textures().isAllocated(first.ground));
    EXPECT_TRUE(textures().isAllocated(game().assets.bg) && textures().isAllocated(res::SPRITES));
}

TEST_F(LevelStart, ArtThatEveryLevelSharesStaysFromOneLevelToTheNext)
{
    game().initLevel(1);
    const GameAssets look = game().assets;
    const std::vector<ResourceId> ids = Game::getSharedArt();
    std::vector<std::shared_ptr<Texture>> shared;
    for (const ResourceId id : ids)
        shared.push_back(textures().allocate(id));

    game().putAway();
    EXPECT_FALSE(textures().isAllocated(look.bg) || textures().isAllocated(look.ground));
    game().initLevel(2);
    for (size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(textures().allocate(ids[i]).get(), shared[i].get()) << "page " << ids[i];
}

TEST_F(LevelStart, PassIsReportedAndTheLastLevelLeadsToTheFirst)
{
    // The extension has to be attached and initialized before the level starts, or the first
    // expected event, Level_Start, would have nowhere to go.
    ZorvaneGameServices::attach(&extension);
    ZorvaneExtension::init("test", true);
    extension.send(ZorvaneGameServicesEvent::INITIALIZED);
    Ga::begin(0, false);

    game().initLevel(LAST_LEVEL);
    game().showBubbles();
    beginPlay();
    run(2.5);
    game().givePoints(30);
    runUntilMessage(Game::MSG_ON_LEVEL_PASS);

    EXPECT_EQ(game().levelId, 1);
    // The list is exact in number and order. The events name level 21 although levelId has already
    // moved on to 1.
    EXPECT_THAT(extension.callsOf("trackEvent"),
                ElementsAre(HasSubstr("Level_Start|Level_0021"), HasSubstr("Level_Win|Level_0021|2"),
                            HasSubstr("Level_End|Level_0021|1"), HasSubstr("Stat_AvgFPS|Level_0021|"),
                            HasSubstr("Stat_Score|Level_0021|" + std::to_string(game().score)),
                            HasSubstr("Stat_NumStars|Level_0021|3"),
                            HasSubstr("Stat_TimePlayed|Level_0021|2"),
                            HasSubstr("Stat_NumFailedTries|Level_0021|0")));
}

TEST_F(LevelStart, NegativeMovesAreReportedAndThrown)
{
    LevelData level = levelOf("1");
    play(level);
    game().numMovesLeft = -1;
    EXPECT_THROW(fireAt(ahead()), Error);

    level.meta.objective.numMoves = -3;
    EXPECT_THROW(setUp(level), Error);
    EXPECT_THAT(reports(),
                ElementsAre(AllOf(HasSubstr("invalid #moves2"), HasSubstr("#-1")),
                            AllOf(HasSubstr("invalid #moves1"), HasSubstr("#-3"), HasSubstr("dump"))));
}

TEST_F(LevelStart, ErrorInTheOldWorldsTeardownIsReportedAndThrown)
{
    // Throws while it is being freed, which happens when the second play replaces the world that
    // holds it.
    class Stubborn final : public Entity {
        void onFree() override { throw Error("will not go"); }
    };
    play("1");
    world().add<Stubborn>();
    EXPECT_THROW(play("2"), Error);
    EXPECT_THAT(reports(), ElementsAre(HasSubstr("will not go")));
}

} // namespace
} // namespace plinkaroo
