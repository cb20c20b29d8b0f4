/*
 * Passes advert events from ZorvaneGameServices to a single listener. init() subscribes onInit,
 * which subscribes onAdEvent once the native side reports itself ready.
 * ZorvaneGameServices::attach() drops all subscriptions, so init() has to follow it.
 */
#include "app/services/ZorvaneExtension.h"

#include "app/services/ZorvaneGameServices.h"
#include "engine/core/Error.h"

#include <utility>

namespace plinkaroo {

// Only the current listener clears the pointer; one already replaced must not cut off its
// successor.
ZorvaneListener::~ZorvaneListener()
{
    if (ZorvaneExtension::_listener == this)
        ZorvaneExtension::_listener = nullptr;
}

void ZorvaneExtension::init(const std::string& appId, bool testMode)
{
    isInitialized = false;
    ZorvaneGameServices::addEventListener(ZorvaneGameServicesEvent::INITIALIZED, onInit);
    ignoringErrors([&] { ZorvaneGameServices::init(appId, testMode); });
}

void ZorvaneExtension::onInit(const ExtensionEvent& /*event*/)
{
    // A repeated report would otherwise subscribe onAdEvent again and deliver each event twice.
    if (std::exchange(isInitialized, true))
        return;
    for (const std::string_view code :
         {AdEvent::SCREEN_DISMISSED, AdEvent::FAILED_TO_RECEIVE_AD, AdEvent::LEAVE_APPLICATION,
          AdEvent::RECEIVED_AD, AdEvent::SCREEN_PRESENTED, AdEvent::SYSTEM_AD_ID_LOADED})
        ZorvaneGameServices::addEventListener(code, onAdEvent);
}

void ZorvaneExtension::onAdEvent(const ExtensionEvent& event)
{
    if (!_listener)
        return;
    // On dismissal the pointer is cleared before the call, so the listener may ask for another
    // advert from within it without losing its registration.
    if (event.type == AdEvent::SCREEN_PRESENTED)
        _listener->onScreenPresented();
    else if (event.type == AdEvent::SCREEN_DISMISSED)
        std::exchange(_listener, nullptr)->onScreenDismissed();
}

void ZorvaneExtension::showInterstitial(ZorvaneListener& listener)
{
    _listener = &listener;
    if (isInitialized)
        ignoringErrors([] { ZorvaneGameServices::showInterstitial(); });
}

void ZorvaneExtension::submitHighscore(int level, int score)
{
    if (isInitialized)
        ZorvaneGameServices::submitHighscore(level, score);
}

} // namespace plinkaroo
