#pragma once

#include "engine/graphics/Group.h"

#include <array>

namespace plinkaroo {

class Game;

/// The score on its way past the level's three stars.
class ProgressBar {
public:
    static constexpr int NUM_FRAMES = 100;

    /// Shows the game as it stands. The game must outlive the bar's use.
    ProgressBar(Group& parent, const Game& game);

    /// Of the track alone, which the stars overhang.
    Vec2 size() const { return mTrack.size(); }
    void fitInto(const Box& box);

    void updateProgress();
    /// Fills a star, from 0 to 2, with a bounce.
    void earnStar(int index);
    const Sprite& getStar(int index) const { return *mStars.at(index); }

private:
    /// Where the bar begins, and then how far it is filled at each star's score.
    std::array<double, 4> milestones() const;
    int frameIndex() const;

    const Game& mGame;
    Group mProgress;
    Sprite& mTrack;
    Sprite& mFill;
    std::array<Sprite*, 3> mStars{};
};

} // namespace plinkaroo
