#pragma once

#include <string>

namespace plinkaroo {

/// What differs from one release of the game to another.
struct Deployment {
    /// Three numbers with dots between them.
    std::string version;
    /// The game's id in the app store.
    std::string appId;
    /// With no host there is no version check, and with no endpoint crash reports stay on the device.
    std::string contentHost;
    std::string crashEndpoint;
    std::string crashKeyIos;
    std::string crashKeyAndroid;
};

/// Starts as the build's settings give it.
Deployment& deployment();

} // namespace plinkaroo
