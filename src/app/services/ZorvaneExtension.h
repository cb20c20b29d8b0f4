#pragma once

#include <string>

namespace plinkaroo {

struct ExtensionEvent;

/// Hears of the advert that it asked for. It may go at any time.
class ZorvaneListener {
public:
    virtual ~ZorvaneListener();

    /// The advert covers the screen.
    virtual void onScreenPresented() = 0;
    virtual void onScreenDismissed() = 0;
};

/// The game's side of the game-services extension. Nothing that goes wrong there disturbs the game.
class ZorvaneExtension {
public:
    ZorvaneExtension() = delete;

    /// The extension has reported itself ready.
    inline static bool isInitialized = false;

    static void init(const std::string& appId, bool testMode);
    /// Whether an advert comes is the native side's decision. The listener replaces any earlier one.
    static void showInterstitial(ZorvaneListener& listener);
    static void submitHighscore(int level, int score);

private:
    friend ZorvaneListener;

    static void onInit(const ExtensionEvent& event);
    static void onAdEvent(const ExtensionEvent& event);

    inline static ZorvaneListener* _listener = nullptr;
};

} // namespace plinkaroo
