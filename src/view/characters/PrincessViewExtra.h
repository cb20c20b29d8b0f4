#pragma once

#include "view/characters/PrincessView.h"

#include <optional>

namespace plinkaroo {

/// The princess of a device that can afford her other atlases: she also reacts to shots and to the result.
class PrincessViewExtra final : public PrincessView {
public:
    PLINKAROO_ENTITY(PrincessViewExtra, 77);

private:
    enum class PlayEvent { None, Fail, Pass, Match };

    void init() override;
    void onTick(double dt) override;
    void onMessage(Message& message) override;
    void onFree() override;

    /// Replaces a reaction that has not begun.
    void reactSoon(PlayEvent event);
    /// Once the level is over: she is done with play, and readies her reaction to the result.
    void awaitTheResult();
    /// Whether the atlas of that reaction is on the GPU.
    static bool isReadyFor(PlayEvent event);
    void reactToMatch();
    bool rollForGiggle();

    void beginReaction();

    void playHappyAnimation();
    void playGiggleAnimation();
    void playFailAnimation();
    void playPassAnimation();

    PlayEvent mState = PlayEvent::None;
    bool mIsOver = false;
    Interval mWait;
    int mLastBigMatchSize = 0;
    /// Game time of the last roll.
    std::optional<double> mTimeGiggle;
};

} // namespace plinkaroo
