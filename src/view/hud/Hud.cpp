#include "view/hud/Hud.h"

#include "engine/Runtime.h"
#include "engine/core/Bag.h"
#include "game/Game.h"
#include "game/layout/LayoutManager.h"
#include "game/world/World.h"
#include "view/hud/LandscapeUi.h"
#include "view/hud/PortraitUi.h"
#include "view/hud/SparkleBurstAnimation.h"

namespace plinkaroo {

void Hud::init()
{
    game->subscribe(*this);
    resize();
}

bool Hud::pickPause() const
{
    return mPauseBounds.contains(world->mousePixel);
}

Box Hud::uncoveredGameArea() const
{
    return mUi->uncovered(live<LayoutManager>().get_gameArea());
}

const Sprite& Hud::getTargetIcon() const
{
    return mUi->getTargetIcon();
}

void Hud::onMessage(Message& message)
{
    switch (message.type) {
    case Game::MSG_ON_STAR_EARNED:
        celebrateStar(message.payload<Bag>().get<int>(Game::KEY_NUM_STARS_EARNED) - 1);
        break;
    case Game::MSG_ON_GIVE_POINTS: mUi->updateScore(); break;
    case Game::MSG_ON_CLEAR_BUBBLE:
    case Game::MSG_ON_COLLECT_TARGET: mUi->updateGoal(); break;
    case Game::MSG_ON_OBJECTIVE_FULFILLED: add<SparkleBurstAnimation>(getTargetIcon()); break;
    case World::MSG_ON_RESIZE: resize(); break;
    default: break;
    }
}

void Hud::celebrateStar(int index)
{
    ProgressBar& bar = mUi->progressBar();
    bar.earnStar(index);
    add<SparkleBurstAnimation>(bar.getStar(index));
}

template <typename Layout>
void Hud::useLayout()
{
    if (mUi && mUi->type() == Layout::ENTITY_TYPE)
        return;
    if (mUi)
        mUi->free();
    mUi = &add<Layout>();
}

void Hud::resize()
{
    alignPauseButton();
    const auto& screen = live<LayoutManager>();
    if (screen.isPortrait)
        useLayout<PortraitUi>();
    else
        useLayout<LandscapeUi>();
    mUi->resize();
}

} // namespace plinkaroo
