#pragma once

#include "board/BubbleCode.h"
#include "engine/core/Ease.h"
#include "engine/core/Geometry.h"
#include "game/GameEntity.h"
#include "game/shot/BoProjectileComponent.h"

namespace plinkaroo {

class Bo;
class CannonAimComponent;
class CannonGapComponent;

/// Holds the current and the next bubble, and fires, reloads, swaps and rains them as the game tells it.
///
/// CannonColors.cpp chooses their colours.
class CannonObject final : public GameEntity {
public:
    PLINKAROO_ENTITY(CannonObject, 72);

    static constexpr double NEXT_BULLET_SCALE = 0.8;

    CannonObject();

    /// Where the next bubble rests, in the camera frame.
    Vec2 getNextPos() const;
    CannonGapComponent& gapKeeper() const { return *mGapKeeper; }

    /// Null while a shot flies, and when no move is left.
    Bo* currentBubble = nullptr;
    /// Null once the last move has moved up into the cannon.
    Bo* nextBubble = nullptr;
    /// The shot in flight.
    Bo* bullet = nullptr;

private:
    void init() override;
    void onTick(double dt) override;
    void onPostTick(double dt) override;
    void onMessage(Message& message) override;
    void onFree() override;

    Bo& createBullet(int code);
    void alignBullets();
    void fire();
    void launch();
    Bo& endFlight();
    void reload();
    void takeBack();
    void rain();
    void advanceQueue(double nextAlpha);
    void swapColors();

    void startAnimation(bool& running, double duration);
    void animate(double dt);
    void animateSwap(double progress);
    void animateReload(double progress);
    void reportAnimationFailure() const;

    void chooseFirstColors();
    void updateVisibleColors();
    int firstRandomColor();
    int nextRandomColor();
    int drawFromPool();
    int drawFrom(const std::vector<int>& colors);

    CannonAimComponent* mAim = nullptr;
    CannonGapComponent* mGapKeeper = nullptr;
    /// One serves every shot. It is the shot's while that flies.
    EntityPtr<BoProjectileComponent> mProjectileComponent;

    /// The colours in view, in increasing order.
    std::vector<int> mColorPool;
    /// The colour last drawn from them, and how often in a row it has come again.
    int mLastColor = BubbleCode::INVALID;
    int mColorRepeatCount = 0;

    bool mIsSwapping = false;
    bool mIsReloading = false;
    Interval mInterval;
};

} // namespace plinkaroo
