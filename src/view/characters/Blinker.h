#pragma once

namespace plinkaroo {

/// Times a character's blinks: one every few seconds, and half of them followed closely by a second.
class Blinker {
public:
    /// A single blink keeps the eyes closed for up to twice that long; the second of a pair just so long.
    explicit Blinker(double shortestBlink) : mShortestBlink(shortestBlink) {}

    /// Says whether the eyes have just closed or opened.
    bool advance(double dt);
    bool isClosed() const { return mClosed; }

private:
    static constexpr double FIRST_WAIT = 3;

    double timeClosed() const;
    double timeOpen() const;

    double mShortestBlink;
    double mPassedTime = 0;
    double mDuration = FIRST_WAIT;
    bool mClosed = false;
    /// The blink that is under way, or else the next, is the second of a pair.
    bool mDoubleBlink = false;
};

} // namespace plinkaroo
