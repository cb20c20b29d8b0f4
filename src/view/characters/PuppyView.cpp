/*
 * Runs the puppy as a small state machine: mState names what to do next, and mWait how long until
 * then. Messages and finished steps set both through enter, which replaces whatever was pending,
 * and onTick acts once the wait is over. The idle routine keeps itself going from step to step,
 * while a reaction to a shot leaves nothing pending until another message comes.
 */
#include "view/characters/PuppyView.h"

#include "game/Game.h"
#include "game/solver/Solver.h"
#include "generated/Resources.h"
#include "view/Scales.h"
#include "view/characters/Reaction.h"

#include <utility>

namespace plinkaroo {
namespace {

constexpr Clip frames(int first, int last)
{
    return {res::PUPPY, "puppy/", first, last, 0.04};
}

constexpr Clip BLINK = frames(0, 6);
constexpr Clip PANT = frames(7, 14);
constexpr Clip BARK = frames(16, 20);
constexpr Clip DUCK = frames(22, 24);
constexpr Clip WAG = frames(25, 31);
constexpr Clip GET_UP = frames(31, 35);
constexpr Clip JUMP = frames(36, 50);
constexpr Clip EXCITED = frames(16, 50);
constexpr std::string_view FRAME_AT_REST = "puppy/0000";
constexpr std::string_view FRAME_LET_DOWN = "puppy/0001";

constexpr double HEIGHT = 6.5;
/// Of its top left corner, from the game area's bottom right.
constexpr Vec2 OFFSET{-6.3, -6};

/// The wait for a clip, as a multiple of its length.
constexpr double CLIP_WAIT = 1.1;
constexpr double FIDGET_INTERVAL = 2;
constexpr double DUCK_CHANCE = 0.25;
constexpr double LONGEST_DUCK = 3;
constexpr double WAG_AGAIN_CHANCE = 0.2;
/// When it stays up, a roll above the first makes it blink, and one above the second bark. Else it pants.
constexpr double ROLL_TO_BLINK = 0.66;
constexpr double ROLL_TO_BARK = 0.33;

/// A shot that affects fewer bubbles earns a blink at most.
constexpr int NOTABLE_MATCH = 4;
constexpr double UNIMPRESSED_CHANCE = 0.3;
constexpr double UNIMPRESSED_BLINK_CHANCE = 0.5;
/// When it is impressed, a roll above these makes it bark. Else it jumps.
constexpr double ROLL_TO_BARK_ONCE = 0.5;
constexpr double ROLL_TO_BARK_TWICE = 0.25;
/// By the size of a big match, from 1.
constexpr std::array EXCITED_CHANCE{0.1, 0.25, 1.0};

} // namespace

void PuppyView::init()
{
    mSprite = makeSprite(&game->getLayerAt(Game::LAYER_BACKGROUND), res::PUPPY, FRAME_AT_REST);
    enter(PlayEvent::Idle, FIDGET_INTERVAL);
    resize();
    game->subscribe(*this);
}

void PuppyView::resize()
{
    mSprite->setScale(scaleForHeight(*mSprite, HEIGHT, *world));
    // The top is 6 above the lower edge and the puppy is 6.5 tall, so its lowest 0.5 hangs below
    // the game area.
    mSprite->position = world->viewport.max() + OFFSET * world->zoom;
}

void PuppyView::enter(PlayEvent state, double seconds)
{
    mState = state;
    mWait = {seconds};
}

void PuppyView::playThen(const Clip& clip, int runs, PlayEvent state)
{
    playAnimation(clip, runs);
    enter(state, CLIP_WAIT * runs * clip.length());
}

void PuppyView::onMessage(Message& message)
{
    AnchoredView::onMessage(message);
    switch (message.type) {
    // Drops the pending step, so that the idle routine stops. A clip that is already playing is
    // not stopped here.
    case Game::MSG_ON_BULLET_FIRE: mState = PlayEvent::None; break;
    case Game::MSG_ON_BULLET_SNAP: noticeShot(); break;
    case Game::MSG_ON_GAME_OVER:
        if (game->levelFail)
            playAnimation(BLINK, unseeded().integer(1, 2));
        break;
    case Game::MSG_ON_SHOW_GAME_OVER_MESSAGE: reactToResult(); break;
    case Game::MSG_ON_PLAYER_IDLE: enter(PlayEvent::Idle, FIDGET_INTERVAL); break;
    default: break;
    }
}

void PuppyView::onTick(double dt)
{
    if (mWait.advance(dt) < 1)
        return;

    // The state is cleared before the step runs, so that a state entered by the step survives, and
    // a step that enters none happens only once.
    switch (std::exchange(mState, PlayEvent::None)) {
    case PlayEvent::None: break;
    case PlayEvent::Idle: fidget(); break;
    case PlayEvent::Ducked: playThen(WAG, unseeded().integer(2, 6), PlayEvent::Wagging); break;
    case PlayEvent::Wagging: restOrGetUp(); break;
    case PlayEvent::MissedShot: mSprite->setFrame(FRAME_LET_DOWN); break;
    case PlayEvent::BigMatch: reactToMatch(); break;
    // Enters itself again, so the blinks go on until a message changes the state.
    case PlayEvent::GameOver:
        playAnimation(BLINK);
        enter(PlayEvent::GameOver, unseeded().integer(1, 3));
        break;
    }
}

void PuppyView::fidget()
{
    // A quarter of the fidgets are ducks. The other 0.75 splits by the roll: about 0.255 blink,
    // and about 0.248 each bark or pant.
    if (chance(DUCK_CHANCE)) {
        playAnimation(DUCK);
        // The shortest wait still outlasts the clip, so that the wagging does not cut it off.
        enter(PlayEvent::Ducked, unseeded().real(CLIP_WAIT * DUCK.length(), LONGEST_DUCK));
        return;
    }

    const double roll = unseeded().real();
    if (roll > ROLL_TO_BLINK)
        playAnimation(BLINK, unseeded().integer(1, 2));
    else
        playAnimation(roll > ROLL_TO_BARK ? BARK : PANT);
    enter(PlayEvent::Idle, FIDGET_INTERVAL);
}

void PuppyView::restOrGetUp()
{
    if (chance(WAG_AGAIN_CHANCE)) {
        // Still down, so it goes back to Ducked without playing DUCK again, and wags once more
        // after the wait.
        enter(PlayEvent::Ducked, unseeded().real(1, 2));
    } else {
        playAnimation(GET_UP);
        enter(PlayEvent::Idle, FIDGET_INTERVAL);
    }
}

void PuppyView::noticeShot()
{
    // Copied now, because the reaction comes a moment later, when another shot may have changed
    // the originals.
    mLastTotalCleared = world->solver->solution.numTotal;
    mLastBigMatchSize = game->lastBigMatchSize;

    const bool missed = world->matchResult.totalCleared == 0;
    // It takes heart for a moment, so that a second miss shows too.
    if (missed && mSprite->frameName() == FRAME_LET_DOWN)
        mSprite->setFrame(FRAME_AT_REST);
    enter(missed ? PlayEvent::MissedShot : PlayEvent::BigMatch, reactionTime());
}

void PuppyView::reactToMatch()
{
    // A size of 1 gets the long clip with a chance of 0.1 and else one jump; a size of 2, with
    // 0.25 and else two jumps; a size of 3 always gets it. A size above 3 makes at() throw.
    if (mLastBigMatchSize == 0)
        reactToSmallMatch();
    else if (chance(EXCITED_CHANCE.at(mLastBigMatchSize - 1)))
        playAnimation(EXCITED);
    else
        playAnimation(JUMP, mLastBigMatchSize);
}

void PuppyView::reactToSmallMatch()
{
    // Below NOTABLE_MATCH it is never impressed, whatever the first roll. From 4 on it is
    // impressed in 0.7 of the cases: 0.35 bark once, 0.175 bark twice and 0.175 jump.
    if (chance(UNIMPRESSED_CHANCE) || mLastTotalCleared < NOTABLE_MATCH) {
        if (chance(UNIMPRESSED_BLINK_CHANCE))
            playAnimation(BLINK);
        return;
    }

    const double roll = unseeded().real();
    if (roll > ROLL_TO_BARK_TWICE)
        playAnimation(BARK, roll > ROLL_TO_BARK_ONCE ? 1 : 2);
    else
        playAnimation(JUMP);
}

void PuppyView::reactToResult()
{
    // After a win the blinking waits for the jumps to end; otherwise it starts in a second.
    if (game->levelPass)
        playThen(JUMP, unseeded().integer(2, 3), PlayEvent::GameOver);
    else
        enter(PlayEvent::GameOver, 1);
}

} // namespace plinkaroo
