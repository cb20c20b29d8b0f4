#pragma once

#include "app/services/NativeExtension.h"
#include "engine/core/Callback.h"

#include <limits>
#include <map>
#include <string_view>

namespace plinkaroo {

/// What the extension reports. Its type is the code that the native side sent.
struct ExtensionEvent {
    std::string type;
};

struct AdEvent : ExtensionEvent {
    static constexpr std::string_view RECEIVED_AD = "AdEvent::RECEIVED_AD";
    static constexpr std::string_view FAILED_TO_RECEIVE_AD = "AdEvent::FAILED_TO_RECEIVE_AD";
    static constexpr std::string_view SCREEN_PRESENTED = "AdEvent::SCREEN_PRESENTED";
    static constexpr std::string_view SCREEN_DISMISSED = "AdEvent::SCREEN_DISMISSED";
    static constexpr std::string_view LEAVE_APPLICATION = "AdEvent::LEAVE_APPLICATION";
    static constexpr std::string_view SYSTEM_AD_ID_LOADED = "AdEvent::SYSTEM_AD_ID_LOADED";
    static constexpr std::string_view SHOW_INTERSTITIAL_CALLBACK = "AdEvent::SHOW_INTERSTITIAL_CALLBACK";
    /// Despite its name, this one arrives as a ZorvaneGameServicesEvent.
    static constexpr std::string_view TRACE = "AdEvent::TRACE";

    const std::string& getMessage() const { return message; }

    std::string message;
    bool isInterstitial = false;
};

/// Every code that is not an AdEvent's.
struct ZorvaneGameServicesEvent : ExtensionEvent {
    static constexpr std::string_view INITIALIZED = "ZorvaneGameServicesEvent:INITIALIZED";
    static constexpr std::string_view INIT_FAILED = "ZorvaneGameServicesEvent:INIT_FAILED";
    static constexpr std::string_view SEND_HIGHSCORE_FAILED =
        "ZorvaneGameServicesEvent:SEND_HIGHSCORE_FAILED";
    static constexpr std::string_view SEND_HIGHSCORE_SUCCEEDED =
        "ZorvaneGameServicesEvent:SEND_HIGHSCORE_SUCCEEDED";
};

/// The bridge to the game-services extension: calls go to its native side by name, and its status
/// events come back as typed events. Without a native side every call does nothing.
class ZorvaneGameServices {
public:
    ZorvaneGameServices() = delete;

    using Listener = std::function<void(const ExtensionEvent&)>;
    using ListenerId = int;

    /// The value of an analytics event that has none.
    static constexpr int NO_VALUE = std::numeric_limits<int>::max();

    /// Starts afresh with this native side, or with none.
    static void attach(NativeExtension* extension);
    /// Opens the context if there is none yet.
    static bool isSupported();
    static void dispose();

    static void init(const std::string& appId, bool testMode = false);
    /// `onAnswer` is called once, when the native side has dealt with the request.
    static void showInterstitial(bool forceShow = false, Callback onAnswer = {});
    static bool isInterstitialReady();
    static void trackEvent(const std::string& category, const std::string& action, const std::string& label,
                           int value = NO_VALUE);
    static void trackView(const std::string& view);
    static void androidFullscreen();
    /// The service keeps no high scores.
    static void submitHighscore(int /*level*/, int /*score*/) {}

    static void logNative(const std::string& text);
    /// To the trace output, which only a debug build has.
    static void log(const std::string& text);

    static ListenerId addEventListener(std::string_view type, Listener listener);
    static void removeEventListener(ListenerId listener);
    static void dispatchEvent(const ExtensionEvent& event);

private:
    struct Subscription {
        std::string type;
        Listener listener;
    };

    static void call(const std::string& function, const std::vector<NativeContext::Argument>& arguments = {});
    static void onStatus(const std::string& code, const std::string& level);

    inline static NativeExtension* sExtension = nullptr;
    inline static std::unique_ptr<NativeContext> sExtensionContext;
    inline static bool sAdReady = false;
    inline static std::map<ListenerId, Subscription> sEventDispatcher;
    inline static ListenerId sNextListenerId = 0;
};

} // namespace plinkaroo
