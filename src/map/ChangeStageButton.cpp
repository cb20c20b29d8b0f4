/*
 * Shows an arrow that leads to the next or previous stage and reports its choice to the map. A
 * press on it lights the highlight and holds it; otherwise the highlight fades with each tick. The
 * choice is made on release, by a message to the ancestors that carries the direction.
 */
#include "map/ChangeStageButton.h"

#include "app/SaveGame.h"
#include "app/SoundManager.h"
#include "board/StageInfo.h"
#include "engine/core/Bag.h"
#include "generated/Resources.h"
#include "map/LevelMap.h"

namespace plinkaroo {
namespace {

constexpr Vec2 NEXT_CORNER{1820, 414};
constexpr Vec2 PREVIOUS_CORNER{20, 831};

constexpr double HIGHLIGHT_DECAY_PER_TICK = 0.97;
constexpr double FAINTEST_HIGHLIGHT = 0.1;

} // namespace

ChangeStageButton::ChangeStageButton(Group& canvas, int direction, int stage, ResourceId buttonAtlas)
    : mDirection(direction)
{
    name = direction == NEXT ? "next" : "prev";
    mArrow = makeSprite(&canvas, buttonAtlas, name + "_a");
    mHighlight = makeSprite(&canvas, buttonAtlas, name + "_b");
    mArrow->position = mHighlight->position = direction == NEXT ? NEXT_CORNER : PREVIOUS_CORNER;
    mHighlight->alpha = 0;

    const int destination = stage + direction;
    // On stage 1 the previous arrow leads to 0 and is hidden. The next arrow shows once the saved
    // level lies in that stage or a later one.
    mArrow->visible = destination >= 1 && destination <= StageInfo::levelToStage(SaveGame::level);
}

void ChangeStageButton::onTick(double /*dt*/)
{
    if (mPressed)
        return;
    // The fade counts ticks, not seconds: from 1 it drops below 0.1 after 76 ticks and is then cut
    // to 0.
    mHighlight->alpha *= HIGHLIGHT_DECAY_PER_TICK;
    if (mHighlight->alpha < FAINTEST_HIGHLIGHT)
        mHighlight->alpha = 0;
}

void ChangeStageButton::onPress()
{
    // Recorded even when the press lands elsewhere, so onRelease can tell that the map saw the
    // press begin.
    mPointerDown = true;
    if (!isUnderPointer())
        return;
    mPressed = true;
    mHighlight->alpha = 1;
    live<SoundManager>().play(res::BUTTON_CLICK);
}

void ChangeStageButton::onRelease()
{
    // The release of a press that closed an overlay is not meant for the map.
    const bool isChosen = mPointerDown && isUnderPointer();
    cancelPress();
    if (isChosen)
        sendToAncestors(LevelMap::MSG_SELECT_CHANGE_STAGE_BUTTON,
                        Bag().set(LevelMap::KEY_DIRECTION, mDirection));
}

} // namespace plinkaroo
