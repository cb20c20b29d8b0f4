/*
 * Plays the end of a bubble hit by a line blast, in one of two ways chosen at the start by the
 * bubble's code. An ordinary bubble gets a flash, and is removed when that clip ends. The line
 * blast itself gets two waves, which ticks drive outward, and is removed once both have faded.
 * Whether mBlast is set tells the two apart from then on.
 */
#include "view/effects/BoBlastAnimationComponent.h"

#include "game/Game.h"
#include "generated/Resources.h"
#include "view/Scales.h"

#include <algorithm>

namespace plinkaroo {
namespace {

constexpr Clip ANI_BUBBLE_POP_BLAST{res::LINEBLAST, "bubble_pop_blast/", 0, 33, 1.0 / 60};
constexpr Clip ANI_LINEBLAST_SHOCKWAVE{res::LINEBLAST, "lineblast_shockwave/", 0, 8, 1.0 / 60, true};

constexpr double FLASH_HEIGHT = 6;
constexpr double WAVE_HEIGHT = 5;
constexpr double WAVE_ACCELERATION = 0.05;
/// Beyond the game area a wave keeps this share of its opacity in each tick, until it is as good as gone.
constexpr double WAVE_FADE = 0.9;
constexpr double WAVE_GONE = 0.01;

} // namespace

void BoBlastAnimationComponent::init()
{
    if (BubbleCode::isLineblast(owner<Bo>().code))
        startShockWaves();
    else
        startFlash();
}

void BoBlastAnimationComponent::startFlash()
{
    mBlast = playOverBubbles(ANI_BUBBLE_POP_BLAST, [this] { removeBubble(); });
    // Every other column is drawn additively, so neighbors in a row differ.
    mBlast->additive = owner<Bo>().cell.x % 2 == 0;
}

void BoBlastAnimationComponent::startShockWaves()
{
    game->playSfx(res::LINEBLAST_SOUND);
    // No callback here: the waves end by fading, not with their clip.
    for (ShockWave& wave : mShockWaves)
        wave.sprite = playOverBubbles(ANI_LINEBLAST_SHOCKWAVE);
}

void BoBlastAnimationComponent::onTick(double)
{
    // Below 0 too, where the bubble stays unseen.
    mGo->alpha -= FADE_STEP;
    if (mBlast)
        return;

    // The line blast itself fades twice as fast as its row.
    mGo->alpha -= FADE_STEP;
    advanceShockWaves();
    if (std::ranges::none_of(mShockWaves, [](const ShockWave& wave) { return wave.sprite != nullptr; }))
        removeBubble();
}

void BoBlastAnimationComponent::advanceShockWaves()
{
    // Counted in ticks, not seconds: the first tick moves a wave by 15.05 and the second by 15.1,
    // which makes 30.15 in all.
    mSpeed += WAVE_ACCELERATION;
    mTravelDistance += mSpeed;
    for (ShockWave& wave : mShockWaves) {
        const double x = positionOf(wave).x;
        if (!wave.sprite || (x >= world->viewport.minX && x <= world->viewport.maxX))
            continue;
        // From full opacity this takes 44 ticks outside the game area, as 0.9 to the power of 44
        // is the first below 0.01.
        wave.sprite->alpha *= WAVE_FADE;
        if (wave.sprite->alpha < WAVE_GONE)
            wave.sprite.reset();
    }
}

void BoBlastAnimationComponent::onDraw()
{
    // Worked out anew in each draw from the bubble's cell, so the effect keeps to the cell when
    // the view moves or is resized.
    if (mBlast) {
        mBlast->position = cellOnScreen();
        mBlast->setScale(scaleForHeight(*mBlast, FLASH_HEIGHT, *world));
    }
    for (const ShockWave& wave : mShockWaves) {
        if (!wave.sprite)
            continue;
        // The artwork runs to the left.
        wave.sprite->scale = Vec2{-wave.direction, 1} * scaleForHeight(*wave.sprite, WAVE_HEIGHT, *world);
        wave.sprite->position = positionOf(wave);
    }
}

Vec2 BoBlastAnimationComponent::cellOnScreen() const
{
    return world->toScreen(World::getCellCenter(owner<Bo>().cell), mGo->relativeToCannon);
}

Vec2 BoBlastAnimationComponent::positionOf(const ShockWave& wave) const
{
    return cellOnScreen() + Vec2{wave.direction * mTravelDistance, 0};
}

} // namespace plinkaroo
