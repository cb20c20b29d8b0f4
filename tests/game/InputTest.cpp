/*
 * Checks what presses, drags, keys and pauses do to the cannon. The fixture loads colour 7, which
 * is not on the field, so its shots pop nothing. Places are worked out in the world and turned
 * into pixels, and the outcome is read from the numbers of fire and swap messages. Where a test
 * goes on after a shot or swap, runUntilReady waits until the cannon accepts input again.
 */
#include "GameTest.h"

namespace plinkaroo {
namespace {

class Input : public GameTest {
protected:
    Input() { startOver(); }

    // Starting the level again also resets the message counts, on which the tests that loop over
    // several cases depend.
    void startOver()
    {
        play("1 2 3");
        load(7);
    }

    Vec2 onCannon() const { return pixelOf(world().cannonRay.p); }
    Vec2 onField() const { return pixelOf(ahead()); }
    static Vec2 onPause() { return BlindPresentation::PAUSE_AREA.max(); }

    int numShots() const { return countMessages(Game::MSG_ON_BULLET_FIRE); }
    int numSwaps() const { return countMessages(Game::MSG_DO_SWAP_COLORS); }
};

// What counts is where a gesture starts and ends, and whether it left the cannon in between. The
// touch area is centred 1 below the cannon, and the two rim points at 3.4 and 3.6 enclose its
// radius from both sides.
TEST_F(Input, GestureFiresSwapsOrDoesNothing)
{
    struct Gesture {
        const char* what;
        Vec2 from, via, to;
        int numShots;
        int numSwaps;
    };
    const Vec2 touchCenter = world().cannonRay.p + Vec2(0, 1);
    const Vec2 insideRim = pixelOf(touchCenter + Vec2(0, 3.4));
    const Vec2 outsideRim = pixelOf(touchCenter - Vec2(0, 3.6));
    const Gesture gestures[] = {
        {"tap on the field", outsideRim, outsideRim, outsideRim, 1, 0},
        {"tap on the cannon", onCannon(), insideRim, onCannon(), 0, 1},
        {"drag out of the cannon", onCannon(), onField(), onField(), 1, 0},
        {"out and back again", onCannon(), onField(), onCannon(), 0, 0},
        {"drag into the cannon", onField(), onCannon(), onCannon(), 0, 0},
        {"tap on the pause area", onPause(), onPause(), onPause(), 0, 0},
        {"drag off the pause area", onPause(), onField(), onField(), 0, 0},
    };
    for (const Gesture& gesture : gestures) {
        startOver();
        press(gesture.from);
        moveTo(gesture.via);
        release(gesture.to);
        EXPECT_EQ(numShots(), gesture.numShots) << gesture.what;
        EXPECT_EQ(numSwaps(), gesture.numSwaps) << gesture.what;
        EXPECT_EQ(game().gamePhase, GamePhase::Playing) << gesture.what;
    }
}

// While the swap is running, a second swap and a shot are both refused. The bubbles themselves
// trade places, so the former front bubble is found again as the next one, at the smaller scale.
TEST_F(Input, SpaceAndTheSecondaryButtonSwap)
{
    Bo* front = cannon().currentBubble;
    device.pressKey(KEY_SPACE);
    tick();
    EXPECT_EQ(game().nextBulletType, 7);
    EXPECT_FALSE(game().swapColors());
    EXPECT_FALSE(game().shoot());
    runUntilReady();
    EXPECT_EQ(cannon().nextBubble, front);
    EXPECT_EQ(front->scale, CannonObject::NEXT_BULLET_SCALE);

    // The pause area takes the secondary button too, so the count stays at the one swap made by
    // the key.
    tap(onPause(), PointerButton::Secondary);
    EXPECT_EQ(numSwaps(), 1);
    tap(onField(), PointerButton::Secondary);
    runUntilReady();
    EXPECT_EQ(cannon().currentBubble, front);
    EXPECT_EQ(countSounds(res::SWAP_BUBBLES), 2);
    EXPECT_EQ(numShots(), 0);
}

// With one move left the second bubble could never be fired, and with two equal colours a swap
// would change nothing.
TEST_F(Input, SwapNeedsTwoColorsAndTwoMoves)
{
    game().numMovesLeft = 1;
    EXPECT_FALSE(game().swapColors());
    game().numMovesLeft = 2;
    load(game().nextBulletType);
    EXPECT_FALSE(game().swapColors());
}

TEST_F(Input, NothingFiresBeforePlayBeginsOrInAPause)
{
    setUp(levelOf("1"));
    // Input is switched on by force, so that the phase alone has to hold back the shot.
    game().inputEnabled = true;
    EXPECT_FALSE(game().pause());
    tap(onField());

    beginPlay();
    EXPECT_TRUE(game().pause());
    EXPECT_FALSE(game().pause());
    tap(onField());
    EXPECT_EQ(numShots(), 0);
}

// A release may only fire if the game also saw the press that belongs to it. Otherwise closing a
// dialog would cost the player a move.
TEST_F(Input, ReleaseOfThePressThatClosedADialogDoesNotFire)
{
    // The dialog takes the first press's release, and the second press.
    press(onField());
    game().pause();
    game().resume();
    release(onField());
    EXPECT_EQ(numShots(), 0);
}

// The first shot always counts. The release of the second press fires only if that press began on
// the field, even though it ends there in both cases.
TEST_F(Input, AimingMayBeginWhileTheLastShotFliesButNotOnThePauseArea)
{
    for (const Vec2& start : {onPause(), onField()}) {
        startOver();
        tap(onField());
        press(start);
        runUntilReady();
        release(onField());
        EXPECT_EQ(numShots(), start == onPause() ? 1 : 2);
    }
}

// The shot snaps while the game is paused, but the test for the end of the level waits for the
// first tick after resume. Until then a further shot is refused, as the level might already be
// decided.
TEST_F(Input, ShotInFlightLandsDuringAPause)
{
    tap(onField());
    EXPECT_TRUE(game().pause());
    runUntilMessage(Game::MSG_ON_BULLET_SNAP);
    run(1);

    game().resume();
    EXPECT_FALSE(game().shoot()) << "its end test is still to come";
    tick();
    EXPECT_TRUE(game().shoot());
}

// The three shots take the moves from 7 to 6, 5 and 4. The warning sounds at 5 and is not repeated
// at 4. The nudge follows after 180 idle ticks, and ten more seconds bring no second one.
TEST_F(Input, PlayerIsWarnedAtFiveMovesAndNudgedOnceAfterEachShot)
{
    game().numMovesLeft = 7;
    for (int column = 3; column < 6; ++column) {
        placeShot({column, 0}, column);
        EXPECT_EQ(countSounds(res::FEW_MOVES), game().numMovesLeft > 5 ? 0 : 1);
    }
    EXPECT_NEAR(runUntilMessage(Game::MSG_ON_PLAYER_IDLE), 180, 1);
    run(10);
    EXPECT_EQ(countMessages(Game::MSG_ON_PLAYER_IDLE), 1);
}

} // namespace
} // namespace plinkaroo
