#include "view/characters/PrincessViewExtra.h"

#include "engine/Runtime.h"
#include "game/Game.h"
#include "generated/Resources.h"
#include "view/characters/Reaction.h"

#include <utility>

namespace plinkaroo {
namespace {

constexpr Clip ENJOY_BODY{res::PRINCESS_2, "princess_2/", 0, 18, 0.04};
constexpr Clip ENJOY_FACE{res::PRINCESS_2, "princess_2/", 19, 38, 0.04};
constexpr Clip GIGGLE_FACE{res::PRINCESS_3, "princess_3/", 1, 19, 0.04};
constexpr Clip GIGGLE_FRONT{res::PRINCESS_3, "princess_3/", 20, 38, 0.04};
constexpr Clip CRY_BODY{res::PRINCESS_4, "princess_4/", 0, 10, 0.04};
constexpr Clip CRY_FACE{res::PRINCESS_4, "princess_4/", 11, 20, 0.04};
constexpr Clip CRY_TEARS{res::PRINCESS_4, "princess_4/", 21, 27, 0.2};
constexpr Clip VICTORY{res::PRINCESS_5, "princess_5/", 0, 7, 0.1};

/// She cries or cheers only once the level is over, and those atlases wait until then: another thread
/// readies the one that she needs while she takes her time to react, which is longer than it takes.
constexpr std::array RESULT_ATLASES{CRY_BODY.atlas, VICTORY.atlas};
/// Those of her reactions in play, which come with the level and are done with once it is over.
constexpr std::array PLAY_ATLASES{ENJOY_BODY.atlas, GIGGLE_FACE.atlas};

constexpr double GIGGLE_CHANCE = 0.7;
/// By the size of a big match, from 1.
constexpr std::array HAPPY_CHANCE{0.75, 1.0, 1.0};

} // namespace

void PrincessViewExtra::init()
{
    PrincessView::init();
    game->subscribe(*this, {Game::MSG_ON_BULLET_SNAP, Game::MSG_ON_GAME_OVER, Game::MSG_ON_LEVEL_PASS_WAIT});
}

void PrincessViewExtra::onMessage(Message& message)
{
    PrincessView::onMessage(message);
    if (message.type == Game::MSG_ON_BULLET_SNAP && !mIsOver) {
        mLastBigMatchSize = game->lastBigMatchSize;
        reactSoon(PlayEvent::Match);
    } else if (message.type == Game::MSG_ON_GAME_OVER) {
        awaitTheResult();
        if (game->levelFail)
            reactSoon(PlayEvent::Fail);
    } else if (message.type == Game::MSG_ON_LEVEL_PASS_WAIT) {
        reactSoon(PlayEvent::Pass);
    }
}

void PrincessViewExtra::awaitTheResult()
{
    // A shot that lands after the end is no longer hers to react to.
    mIsOver = true;
    mState = PlayEvent::None;
    setIdle();
    // Before the atlas of the result comes, so that the two never lie in memory at once.
    std::ranges::for_each(PLAY_ATLASES, releaseArt);
    textures().allocate(game->levelFail ? CRY_BODY.atlas : VICTORY.atlas)->uploadLater();
}

void PrincessViewExtra::onFree()
{
    PrincessView::onFree();
    // The next attempt has a result of its own.
    std::ranges::for_each(RESULT_ATLASES, releaseArt);
}

void PrincessViewExtra::reactSoon(PlayEvent event)
{
    mState = event;
    mWait = {reactionTime()};
}

void PrincessViewExtra::onTick(double dt)
{
    PrincessView::onTick(dt);
    if (mWait.advance(dt) < 1 || !isReadyFor(mState))
        return;

    switch (std::exchange(mState, PlayEvent::None)) {
    case PlayEvent::None: break;
    case PlayEvent::Fail: playFailAnimation(); break;
    case PlayEvent::Pass: playPassAnimation(); break;
    case PlayEvent::Match: reactToMatch(); break;
    }
}

bool PrincessViewExtra::isReadyFor(PlayEvent event)
{
    const auto isReady = [](ResourceId atlas) { return textures().allocate(atlas)->isReady(); };
    switch (event) {
    case PlayEvent::Fail: return isReady(CRY_BODY.atlas);
    case PlayEvent::Pass: return isReady(VICTORY.atlas);
    default: return true;
    }
}

void PrincessViewExtra::reactToMatch()
{
    if (mLastBigMatchSize == 0) {
        if (rollForGiggle())
            playGiggleAnimation();
    } else if (chance(HAPPY_CHANCE.at(mLastBigMatchSize - 1))) {
        playHappyAnimation();
    }
}

bool PrincessViewExtra::rollForGiggle()
{
    const double now = timeBase().elapsed();
    if (mTimeGiggle && now - *mTimeGiggle < game->config.princess.timeBetweenGiggle)
        return false;
    mTimeGiggle = now;
    return chance(GIGGLE_CHANCE);
}

/// From the idle pose, so that no clip of an earlier reaction is left to end this one.
void PrincessViewExtra::beginReaction()
{
    setIdle();
    mIsIdle = false;
}

void PrincessViewExtra::playHappyAnimation()
{
    static_assert(ENJOY_FACE.length() >= ENJOY_BODY.length());
    beginReaction();
    mFront->visible = false;
    mBody->play(ENJOY_BODY);
    mFace->play(ENJOY_FACE, [this] { setIdle(); });
}

void PrincessViewExtra::playGiggleAnimation()
{
    static_assert(GIGGLE_FRONT.length() >= GIGGLE_FACE.length());
    beginReaction();
    mBody->setTexture(res::PRINCESS_3, "princess_3/0000");
    mFace->play(GIGGLE_FACE);
    mFront->play(GIGGLE_FRONT, [this] { setIdle(); });
}

void PrincessViewExtra::playFailAnimation()
{
    static_assert(CRY_BODY.length() >= CRY_FACE.length());
    beginReaction();
    mFront->visible = false;
    mFace->play(CRY_FACE);
    mBody->play(CRY_BODY, [this] {
        mFront->visible = true;
        mFront->play(CRY_TEARS);
    });
}

void PrincessViewExtra::playPassAnimation()
{
    beginReaction();
    mFace->visible = mFront->visible = false;
    mBody->play(VICTORY);
}

} // namespace plinkaroo
