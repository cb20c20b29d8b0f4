#pragma once

#include "engine/core/Random.h"
#include "support/WholeGame.h"

namespace plinkaroo {

/// Does at random whatever a player and a device can do to the game, with no regard for what makes sense.
/// Each monkey has its own habits, so that what drowns in one's noise stands out with another.
class Monkey {
public:
    /// `onFrame` is called after every frame that the monkey lets pass.
    Monkey(WholeGame& game, Random& random, Callback onFrame);

    /// One deed, and a wait of anything from no frame to seconds.
    void act();
    /// Gives the game its focus back, wakes the device, and takes down an advert. A pointer stays down.
    void leave();

    /// From the smallest that the program allows to absurdly tall and wide.
    static Point anyWindowSize(Random& random);

private:
    struct Habit {
        void (Monkey::*deed)();
        double weight;
    };

    void tap();
    void tapTwoThings();
    void pressOnly();
    void releaseOnly();
    void drag();
    void pressBack();
    void pressAnotherKey();
    void resize();
    void loseFocus();
    void fallAsleep();
    void sendWindowEvent();
    void stall();
    void showAdvert();
    void sendAdvertEvent();
    void playProperly();

    /// Posts an event, does something else or nothing, and posts its opposite.
    void interruptWith(Event::Type begin, Event::Type end);
    void pass(int numFrames);
    void hesitate();
    Vec2 anywhere();
    Vec2 somewhereInteresting();
    PointerButton anyButton();
    bool chance(double probability) { return mRandom.real() < probability; }

    WholeGame& mGame;
    Random& mRandom;
    Callback mOnFrame;
    std::vector<Habit> mHabits;
    double mPatience;
};

template <typename List>
auto pickFrom(const List& list, Random& random)
{
    return std::data(list)[random.integer(0, static_cast<int>(std::size(list)) - 1)];
}

} // namespace plinkaroo
