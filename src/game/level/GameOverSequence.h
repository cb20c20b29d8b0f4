#pragma once

namespace plinkaroo {

class Game;

/// What happens between a level's decision and its result: the field settles, after a pass the bubbles
/// in view drop, the banner shows, and the moves that are left rain.
class GameOverSequence {
public:
    explicit GameOverSequence(Game& game) : mGame(game) {}

    void start() { enter(State::AwaitField); }
    /// Says whether the sequence has come to its end.
    bool advance(double dt);

private:
    enum class State {
        Done = 0,
        AwaitField = 1,
        AwaitCamera = 2,
        BeforeDrop = 3,
        AfterDrop = 4,
        Banner = 5,
        Rain = 6,
        AwaitRain = 7,
        Victory = 8,
    };

    bool isWaitOver() const;
    void proceed();
    void enter(State state);
    void beginFinale();
    void dropBubbles();
    void showBanner();
    void beginRain();
    void launchRainBubble();
    void celebrate();

    Game& mGame;
    State mGameOverState = State::Done;
    /// In the present state.
    double mPassedTime = 0;
    double mBubbleRainDelayNextBubble = 0;
};

} // namespace plinkaroo
