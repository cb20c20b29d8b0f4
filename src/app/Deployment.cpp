/*
 * Keeps the one shared, changeable set of release settings, filled from the build's constants on
 * the first call.
 */
#include "app/Deployment.h"

#include "generated/BuildSettings.h"

namespace plinkaroo {

Deployment& deployment()
{
    static Deployment settings{build::VERSION,        build::APP_ID,        build::CONTENT_HOST,
                               build::CRASH_ENDPOINT, build::CRASH_KEY_IOS, build::CRASH_KEY_ANDROID};
    return settings;
}

} // namespace plinkaroo
