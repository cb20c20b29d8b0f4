#pragma once

#include "engine/platform/SdlPlatform.h"

namespace plinkaroo {

/// On a desktop it opens in portrait, in a shape that the play field and its HUD strip fill.
inline const SdlPlatform::Options GAME_WINDOW{.title = "Plinkaroo",
                                              .dataFolder = "plinkaroo",
                                              .minimumSize = {320, 320},
                                              .preferredSize = {630, 960},
                                              .opensAudioAhead = true};

} // namespace plinkaroo
