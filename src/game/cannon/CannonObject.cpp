/*
 * Runs the cannon's two-bubble queue in answer to the game's messages. Firing turns the current
 * bubble into the flying bullet and lends it the one projectile component; a snap or a return
 * takes that component back, and then either the queue moves up or the same bubble is loaded
 * again. Reloads and swaps are animations on one shared interval, of which one runs at a time.
 * While none runs, the bubbles are put back in their resting places after each tick, so a scroll
 * carries them along.
 */
#include "game/cannon/CannonObject.h"

#include "app/Plinkaroo.h"
#include "engine/core/Strings.h"
#include "game/Game.h"
#include "game/Presentation.h"
#include "game/cannon/CannonAimComponent.h"
#include "game/cannon/CannonGapComponent.h"
#include "game/world/World.h"
#include "generated/Resources.h"

#include <glm/common.hpp>

#include <algorithm>
#include <utility>

namespace plinkaroo {
namespace {

/// The next bubble rests on a circle that hangs from the cannon, this far round from its bottom.
constexpr double NEXT_ORBIT_RADIUS = 1.85;
constexpr double NEXT_ORBIT_DEG = 82;

constexpr Ease EASE = Ease::powOut(2);
/// In a reload both bubbles grow from these scales.
constexpr double RELOAD_CURRENT_SCALE = 0.5;
constexpr double RELOAD_NEXT_SCALE = 0.1;

void place(Bo& bubble, Vec2 position, double scale)
{
    bubble.position = position;
    bubble.scale = scale;
}

/// The state of the game in one line, for a diagnostic report.
std::string describe(const Game& game)
{
    const auto number = [](auto value) { return std::to_string(static_cast<int>(value)); };
    // The fields carry no names, so their order is the format. A bar follows each one except the
    // objective, which comes last.
    std::string line;
    for (const std::string& field :
         {number(game.currentBulletType), number(game.nextBulletType), toText(game.isCannonAnimRunning),
          toText(game.isGapIdle), number(game.numMovesLeft), toText(game.outOfMoves),
          toText(game.inputEnabled), toText(game.waitForDescendBeforeEnablingInput), toText(game.levelPass),
          toText(game.levelFail), number(game.gamePhase), number(game.failReason), toText(game.started)})
        line += field + "|";
    return line.append(toText(game.levelObjective));
}

} // namespace

CannonObject::CannonObject()
{
    becomeLive(ENTITY_TYPE);
    postTickEnabled = true;
}

void CannonObject::init()
{
    game->subscribe(*this);
    mAim = &add<CannonAimComponent>();
    mGapKeeper = &add<CannonGapComponent>();
    mProjectileComponent = makeEntity<BoProjectileComponent>();

    // Sets the two bullet types that the next lines create bubbles from.
    chooseFirstColors();
    currentBubble = &createBullet(game->currentBulletType);
    nextBubble = &createBullet(game->nextBulletType);
    alignBullets();
}

void CannonObject::onFree()
{
    mProjectileComponent.reset();
    GameEntity::onFree();
}

void CannonObject::onMessage(Message& message)
{
    switch (message.type) {
    case Game::MSG_ON_ROUND_GET_READY: alignBullets(); break;
    case Game::MSG_ON_BULLET_FIRE: fire(); break;
    case Game::MSG_ON_BULLET_SNAP: reload(); break;
    case Game::MSG_ON_BULLET_RETURN: takeBack(); break;
    case Game::MSG_ON_BULLET_RAIN: rain(); break;
    case Game::MSG_DO_SWAP_COLORS: swapColors(); break;
    default: break;
    }
}

Bo& CannonObject::createBullet(int code)
{
    return world->bubbleContainer->add<Bo>(code);
}

Vec2 CannonObject::getNextPos() const
{
    const double angle = glm::radians(NEXT_ORBIT_DEG);
    // The circle's centre lies one radius below the cannon. At 82 degrees the offset is about 1.83
    // to the right and 2.11 down.
    return world->cannonRay.p + Vec2(std::sin(angle), 1 + std::cos(angle)) * NEXT_ORBIT_RADIUS;
}

void CannonObject::alignBullets()
{
    if (currentBubble)
        place(*currentBubble, world->cannonRay.p, 1);
    if (nextBubble)
        place(*nextBubble, getNextPos(), NEXT_BULLET_SCALE);
}

void CannonObject::onPostTick(double /*dt*/)
{
    // After the gap keeper's tick, so that the bubbles follow a scroll without lag.
    if (!game->isCannonAnimRunning)
        alignBullets();
}

void CannonObject::fire()
{
    // Noted before the launch, which empties both members; afterwards the report could not tell
    // what was missing at the start.
    const bool hadBubble = currentBubble != nullptr;
    const bool hadProjectile = mProjectileComponent != nullptr;
    try {
        launch();
    } catch (...) {
        Plinkaroo::notify("CannonObject.onMessage", "Game.MSG_ON_BULLET_FIRE",
                          {{"isCurrentBubbleNull", toText(!hadBubble)},
                           {"isProjectileNull", toText(!hadProjectile)},
                           {"isGameNull", toText(false)},
                           {"gameinfo", describe(*game)}});
        throw;
    }
}

void CannonObject::launch()
{
    require(currentBubble && mProjectileComponent, "the cannon is not loaded");
    // Aims at the pointer as it is now, not as it was at the last tick.
    mAim->update();

    // With the current bubble null, the alignment after each tick leaves the flying one alone.
    bullet = std::exchange(currentBubble, nullptr);
    bullet->setBits(Bo::FLAG_AIRBORNE);
    bullet->invMass = 0;
    // Ownership passes to the bubble. Until endFlight() fetches the component back, another launch
    // fails the requirement above.
    bullet->adopt(std::move(mProjectileComponent));
    game->playSfx(res::BUBBLE_SHOOT);
}

Bo& CannonObject::endFlight()
{
    // Needs a bullet in flight, and has to run before the pointer to it is cleared.
    mProjectileComponent = bullet->remove(*bullet->findChild<BoProjectileComponent>());
    return *std::exchange(bullet, nullptr);
}

void CannonObject::takeBack()
{
    // No animation is needed: the next alignment puts the bubble back in the cannon at full size.
    currentBubble = &endFlight();
    currentBubble->clearBits(Bo::FLAG_AIRBORNE);
}

void CannonObject::reload()
{
    endFlight();
    // Comes before the search and the draws below, which would otherwise still see colours that
    // this shot has removed.
    updateVisibleColors();
    // After the last move there is no next bubble either, so going on would dereference null.
    if (game->numMovesLeft == 0)
        return;

    // This shot may have taken the last bubbles of the colour that is waiting.
    if (!std::ranges::binary_search(mColorPool, nextBubble->code)) {
        game->nextBulletType = nextRandomColor();
        nextBubble->code = game->nextBulletType;
    }

    // The new bubble starts out transparent, and the reload animation fades it in.
    advanceQueue(0);
    startAnimation(mIsReloading, game->config.cannon.duration.reload);
}

void CannonObject::rain()
{
    game->playSfx(res::BUBBLE_SHOOT);
    // Takes the loaded bubble straight out of the cannon. The next one replaces it at once and
    // without an animation, so its successor is created opaque.
    Bo& bubble = *currentBubble;
    place(bubble, world->cannonRay.p, 1);
    bubble.launch(game->config.rain);
    world->insertRainBubble(bubble);

    advanceQueue(1);
    alignBullets();
}

void CannonObject::advanceQueue(double nextAlpha)
{
    currentBubble = std::exchange(nextBubble, nullptr);
    game->currentBulletType = game->nextBulletType;

    // Drawn even when no bubble will follow, so the random sequence and the repeat count advance
    // in either case.
    const int color = nextRandomColor();
    // With two moves left, one bubble is loaded and one waits. With one left, the loaded bubble is
    // the last and nothing waits behind it.
    game->nextBulletType = game->numMovesLeft > 1 ? color : BubbleCode::INVALID;
    if (game->nextBulletType == BubbleCode::INVALID)
        return;

    nextBubble = &createBullet(color);
    nextBubble->position = getNextPos();
    nextBubble->alpha = nextAlpha;
    // Its sprite joins the layer now, behind the effects of the shot that has just landed.
    nextBubble->renderer().draw();
}

void CannonObject::swapColors()
{
    startAnimation(mIsSwapping, game->config.cannon.duration.swap);
}

void CannonObject::startAnimation(bool& running, double duration)
{
    running = true;
    mInterval = {duration};
    // Stops the alignment after each tick, which would otherwise undo every animated position.
    game->isCannonAnimRunning = true;
    game->notify(Game::MSG_ON_CANNON_ANIM_START);
}

void CannonObject::onTick(double dt)
{
    if (!game->isCannonAnimRunning)
        return;

    try {
        animate(dt);
    } catch (...) {
        reportAnimationFailure();
        throw;
    }
}

void CannonObject::animate(double dt)
{
    // A reload may run without a next bubble, on the last move; a swap needs both.
    require(currentBubble && (nextBubble || !mIsSwapping), "the cannon lacks a bubble to animate");
    const double progress = mInterval.advance(dt);
    if (mIsSwapping)
        animateSwap(EASE(progress));
    else
        animateReload(EASE(progress));
    if (progress < 1)
        return;

    // The pointers change over only now, when each bubble already stands in the other's place, so
    // the next alignment moves neither.
    if (mIsSwapping)
        std::swap(currentBubble, nextBubble);
    // The flags are cleared before the notification. A listener that starts another animation in
    // answer would otherwise have its flags wiped.
    mIsSwapping = false;
    mIsReloading = false;
    game->isCannonAnimRunning = false;
    game->notify(Game::MSG_ON_CANNON_ANIM_FINISH);
}

void CannonObject::animateSwap(double progress)
{
    const Vec2 front = world->cannonRay.p;
    const Vec2 back = getNextPos();
    // Halfway through, both bubbles have a scale of 0.9.
    place(*currentBubble, glm::mix(front, back, progress), std::lerp(1.0, NEXT_BULLET_SCALE, progress));
    place(*nextBubble, glm::mix(back, front, progress), std::lerp(NEXT_BULLET_SCALE, 1.0, progress));
}

void CannonObject::animateReload(double progress)
{
    const Vec2 back = getNextPos();
    // The bubble slides from the waiting place into the cannon. Halfway, its scale is 0.75 and
    // that of the new one behind it 0.45.
    place(*currentBubble, glm::mix(back, world->cannonRay.p, progress),
          std::lerp(RELOAD_CURRENT_SCALE, 1.0, progress));
    if (nextBubble) {
        place(*nextBubble, back, std::lerp(RELOAD_NEXT_SCALE, NEXT_BULLET_SCALE, progress));
        nextBubble->alpha = progress;
    }
}

void CannonObject::reportAnimationFailure() const
{
    const std::string present = toText(true);
    ReportDetails details{{"mIsSwapping", toText(mIsSwapping)},
                          {"mIsReloading", toText(mIsReloading)},
                          {"game", toText(game != nullptr)},
                          {"mEase", present},
                          {"game.world", toText(game && game->world)},
                          {"currentBubble", toText(currentBubble != nullptr)},
                          {"nextBubble", toText(nextBubble != nullptr)}};
    // A position is listed only for a bubble that exists, so a missing entry agrees with the null
    // reported above.
    if (currentBubble)
        details.emplace_back("currentBubble.position", present);
    if (nextBubble)
        details.emplace_back("nextBubble.position", present);
    Plinkaroo::notify("CannonObject", "null", std::move(details));
}

} // namespace plinkaroo
