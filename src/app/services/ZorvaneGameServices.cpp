/*
 * Carries calls by name to a NativeContext and hands its status codes to listeners registered by
 * type. The context is opened on demand: call() goes through isSupported(), which creates one if
 * needed. In the other direction onStatus() updates sAdReady, wraps the code in an event and
 * passes it to dispatchEvent(). Everything is static and unlocked, so calls and status events must
 * not overlap on different threads.
 */
#include "app/services/ZorvaneGameServices.h"

#include "engine/core/Strings.h"

#include <iostream>

namespace plinkaroo {
namespace {

constexpr const char* CONTEXT_ID = "com.zorvane.gameservices";

} // namespace

// The old context closes before the extension is exchanged. Listener ids go on counting, so an id
// from before cannot remove a listener added later.
void ZorvaneGameServices::attach(NativeExtension* extension)
{
    dispose();
    sExtension = extension;
    sAdReady = false;
    sEventDispatcher.clear();
}

bool ZorvaneGameServices::isSupported()
{
    // A null result is not remembered, so the next call tries again.
    if (!sExtensionContext && sExtension)
        sExtensionContext = sExtension->createContext(CONTEXT_ID, onStatus);
    return sExtensionContext != nullptr;
}

// Listeners stay subscribed, and the next call opens a new context.
void ZorvaneGameServices::dispose()
{
    sExtensionContext.reset();
}

void ZorvaneGameServices::call(const std::string& function,
                               const std::vector<NativeContext::Argument>& arguments)
{
    if (isSupported())
        sExtensionContext->call(function, arguments);
}

void ZorvaneGameServices::init(const std::string& appId, bool testMode)
{
    log("Init");
    if (!isSupported())
        return;
    log("supported, call init with appId " + appId + " testmode: " + toText(testMode));
    call("init", {appId, testMode});
}

void ZorvaneGameServices::showInterstitial(bool forceShow, Callback onAnswer)
{
    // Without a native side `onAnswer` is dropped and never called.
    if (!isSupported())
        return;
    if (onAnswer) {
        addEventListener(AdEvent::SHOW_INTERSTITIAL_CALLBACK,
                         [self = sNextListenerId, onAnswer = std::move(onAnswer)](const ExtensionEvent&) {
                             logNative("showInterstitial = listener " + std::to_string(self));
                             // This erases the stored copy of the running lambda. `onAnswer` stays
                             // valid because dispatchEvent() runs a copy of its own.
                             removeEventListener(self);
                             onAnswer();
                         });
    }
    call("showInterstitial", {forceShow});
}

bool ZorvaneGameServices::isInterstitialReady()
{
    logNative("isInterstitialReady = " + toText(sAdReady));
    return sAdReady;
}

void ZorvaneGameServices::trackEvent(const std::string& category, const std::string& action,
                                     const std::string& label, int value)
{
    call("trackEvent", {category, action, label, value});
}

void ZorvaneGameServices::trackView(const std::string& view)
{
    call("trackView", {view});
}

void ZorvaneGameServices::androidFullscreen()
{
    call("androidFullscreen");
}

// Goes through call(), so even a log line, or a question to isInterstitialReady(), may open the
// context.
void ZorvaneGameServices::logNative(const std::string& text)
{
    log(text);
    call("logNative", {text});
}

void ZorvaneGameServices::log([[maybe_unused]] const std::string& text)
{
#ifdef PLINKAROO_TRACE
    std::clog << "[ZorvaneGameServices] " << text << '\n';
#endif
}

ZorvaneGameServices::ListenerId ZorvaneGameServices::addEventListener(std::string_view type,
                                                                      Listener listener)
{
    log("addEventListener " + std::string(type));
    sEventDispatcher[sNextListenerId] = {std::string(type), std::move(listener)};
    return sNextListenerId++;
}

void ZorvaneGameServices::removeEventListener(ListenerId listener)
{
    sEventDispatcher.erase(listener);
}

// Listeners run in the order of their ids, hence of registration. One removed during the dispatch
// still hears this event, and one added hears only later ones.
void ZorvaneGameServices::dispatchEvent(const ExtensionEvent& event)
{
    // A copy, since listeners come and go meanwhile.
    for (const auto& [id, subscription] : std::map(sEventDispatcher)) {
        if (subscription.type == event.type)
            subscription.listener(event);
    }
}

void ZorvaneGameServices::onStatus(const std::string& code, const std::string& level)
{
    logNative("Event " + code + " level=" + level);

    if (code == AdEvent::SHOW_INTERSTITIAL_CALLBACK) {
        dispatchEvent(AdEvent{{code}, level});
    } else if (code == AdEvent::RECEIVED_AD || code == AdEvent::SCREEN_PRESENTED ||
               code == AdEvent::FAILED_TO_RECEIVE_AD) {
        // Only RECEIVED_AD makes this true; presenting the advert or failing to get one makes it
        // false. It is set before the dispatch so that listeners already see the new state.
        sAdReady = code == AdEvent::RECEIVED_AD;
        logNative("set isInterstitialReady to " + toText(sAdReady));
        dispatchEvent(AdEvent{{code}});
    } else if (code == AdEvent::SCREEN_DISMISSED || code == AdEvent::LEAVE_APPLICATION ||
               code == AdEvent::SYSTEM_AD_ID_LOADED) {
        dispatchEvent(AdEvent{{code}});
    } else {
        // INITIALIZED arrives here, as does any code not named above. The level is not passed on.
        dispatchEvent(ZorvaneGameServicesEvent{{code}});
    }
}

} // namespace plinkaroo
