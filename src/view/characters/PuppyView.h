#pragma once

#include "engine/graphics/Sprite.h"
#include "view/AnchoredView.h"

namespace plinkaroo {

/// The puppy at the game area's bottom right. It amuses itself while the player thinks, and reacts to
/// each shot and to the result.
class PuppyView final : public AnchoredView {
public:
    PLINKAROO_ENTITY(PuppyView, 78);

private:
    /// What it waits to do next. The first three after None are the steps of its idle routine.
    enum class PlayEvent { None, Idle, Ducked, Wagging, MissedShot, BigMatch, GameOver };

    void init() override;
    void onTick(double dt) override;
    void onMessage(Message& message) override;
    void resize() override;

    void enter(PlayEvent state, double seconds);
    void playAnimation(const Clip& clip, int runs = 1) { mSprite->play(clip, {}, runs); }
    /// Enters the state, to act on it a little after the clip has ended.
    void playThen(const Clip& clip, int runs, PlayEvent state);

    void fidget();
    void restOrGetUp();
    void noticeShot();
    void reactToMatch();
    void reactToSmallMatch();
    void reactToResult();

    SpritePtr mSprite;
    PlayEvent mState = PlayEvent::None;
    Interval mWait;
    /// Of the last shot: the bubbles that it affected, and its size as a big match.
    int mLastTotalCleared = 0;
    int mLastBigMatchSize = 0;
};

} // namespace plinkaroo
