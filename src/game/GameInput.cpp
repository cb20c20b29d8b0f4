/*
 * Turns pointer and key events into shots and swaps. onPress() notes where a press began,
 * trackPress() watches on each playing tick whether it leaves the cannon, and onRelease() acts on
 * those notes. shoot() and swapColors() check for themselves whether they may act, whoever calls
 * them.
 */
#include "game/Game.h"

#include "app/Plinkaroo.h"
#include "engine/input/InputService.h"
#include "game/cannon/CannonObject.h"
#include "game/world/World.h"
#include "generated/Resources.h"

namespace plinkaroo {
namespace {

bool isSecondaryButton()
{
    return live<InputService>().button() == PointerButton::Secondary;
}

} // namespace

bool Game::acceptsInput() const
{
    return inputEnabled && gamePhase == GamePhase::Playing && !isCannonAnimRunning;
}

void Game::releaseInput()
{
    waitForDescendBeforeEnablingInput = false;
    inputEnabled = gamePhase != GamePhase::Over;
}

void Game::onPress()
{
    // A press on the pause area belongs to the pause button.
    const bool onField = gamePhase == GamePhase::Playing && !world->pickPause();
    if (isSecondaryButton()) {
        if (onField)
            swapColors();
        return;
    }

    // Also while input is off: a player may start to aim before the last shot has settled.
    mPressedOnField = onField;
    mPickCannonFirst = onField && acceptsInput() && world->pickCannon();
    mPointerLeftCannon = false;
}

void Game::trackPress()
{
    if (mPickCannonFirst && !mPointerLeftCannon)
        mPointerLeftCannon = !world->pickCannon();
}

void Game::onRelease()
{
    if (isSecondaryButton())
        return;

    const bool counts = mPressedOnField && acceptsInput();
    const bool stayedOnCannon = mPickCannonFirst && !mPointerLeftCannon;
    // Clears the flags, so they are read first. A release that doesn't count forgets its press
    // too.
    forgetPress();
    if (!counts)
        return;

    checkMovesLeft();
    // A press that ends on the cannon but began elsewhere, or left it in between, does nothing.
    if (!world->pickCannon())
        shoot();
    else if (stayedOnCannon)
        swapColors();
}

void Game::forgetPress()
{
    mPressedOnField = false;
    mPickCannonFirst = false;
    mPointerLeftCannon = false;
}

void Game::checkMovesLeft() const
{
    if (numMovesLeft >= 0)
        return;
    Plinkaroo::notify("invalid #moves2", "#" + std::to_string(numMovesLeft));
    throw Error("invalid #moves");
}

void Game::onKey(int keyCode)
{
    if (keyCode == KEY_SPACE)
        swapColors();
}

bool Game::shoot()
{
    // mTestMatchResult holds a shot back between an impact and the end test, which may still
    // decide the level.
    if (!acceptsInput() || !started || outOfMoves || mTestMatchResult || world->countBubbles() == 0 ||
        !world->cannon->currentBubble)
        return false;

    --numMovesLeft;
    notify(MSG_ON_BULLET_FIRE);
    inputEnabled = false;
    mPassedTimeSinceGapIsIdle = 0;
    mPassedTimeSinceLastShot = 0;

    // The shot that goes from 6 moves to 5 warns. If it returns, unshoot() makes it 6 again and
    // the next shot warns once more.
    if (numMovesLeft == FEW_MOVES) {
        notify(MSG_ON_FEW_MOVES_LEFT);
        playSfx(res::FEW_MOVES);
    }
    return true;
}

void Game::unshoot()
{
    notify(MSG_ON_BULLET_RETURN);
    if (!waitForDescendBeforeEnablingInput)
        releaseInput();
    // Gives back the move that shoot() took, so at least one is left and outOfMoves can't hold.
    ++numMovesLeft;
    outOfMoves = false;
}

bool Game::swapColors()
{
    // Refused on the last move, and when both colours are equal, as exchanging them would change
    // nothing.
    if (!acceptsInput() || numMovesLeft <= 1 || !world->cannon->currentBubble ||
        currentBulletType == nextBulletType)
        return false;

    std::swap(currentBulletType, nextBulletType);
    playSfx(res::SWAP_BUBBLES);
    notify(MSG_DO_SWAP_COLORS);
    return true;
}

} // namespace plinkaroo
