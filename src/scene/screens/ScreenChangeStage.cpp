/*
 * Releases the old level's map art and goes straight on to the map at the new level, passing the
 * TEASE flag along.
 */
#include "scene/screens/ScreenChangeStage.h"

#include "board/StageInfo.h"
#include "engine/Runtime.h"
#include "scene/screens/ScreenMap.h"

#include <algorithm>

namespace plinkaroo {

void ScreenChangeStage::onActivate()
{
    AbstractScreen::onActivate();

    const int newLevel = extras().get<int>(key::NEW_LEVEL);
    const LevelMapAssets::Ids oldArt = StageInfo::getAssetIds(extras().get<int>(key::OLD_LEVEL));
    // Levels with equal art keep it, as the map needs it again at once.
    if (oldArt != StageInfo::getAssetIds(newLevel))
        std::ranges::for_each(oldArt, releaseArt);

    Bag keys = Bag().set(key::LEVEL, newLevel);
    if (extras().has(key::TEASE))
        keys.set(key::TEASE);
    changeScreen<ScreenMap>(keys);
}

} // namespace plinkaroo
