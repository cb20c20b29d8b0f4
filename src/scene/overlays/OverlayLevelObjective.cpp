/*
 * Turns a level's objective into one line of text and shows it below the level's number. The two
 * fields are made with the scene and filled again at each showing, from what the caller put into
 * the extras.
 */
#include "scene/overlays/OverlayLevelObjective.h"

#include "app/SoundManager.h"
#include "board/LevelData.h"
#include "engine/Runtime.h"
#include "generated/Resources.h"

namespace plinkaroo {
namespace {

constexpr Box HEAD_BOX = Box::ofSize(156, 120, 660, 170);
constexpr Box BODY_BOX = Box::ofSize(100, 256, 800, 115);

constexpr std::array POP_BY_COLOR{
    str::OverlayLevelObjective_PopBubbles_Type1, str::OverlayLevelObjective_PopBubbles_Type2,
    str::OverlayLevelObjective_PopBubbles_Type3, str::OverlayLevelObjective_PopBubbles_Type4,
    str::OverlayLevelObjective_PopBubbles_Type5, str::OverlayLevelObjective_PopBubbles_Type6,
    str::OverlayLevelObjective_PopBubbles_Type7};
constexpr std::array FREE_BY_KIND{str::OverlayLevelObjective_FreeTargets_Type1,
                                  str::OverlayLevelObjective_FreeTargets_Type2,
                                  str::OverlayLevelObjective_FreeTargets_Type3};

/// Counting from 1.
std::string translateNth(std::span<const StringId> texts, int n)
{
    // With seven texts, 1 gives the first and 7 the last; 0 or 8 gives an empty text instead of a
    // read outside the table.
    return n >= 1 && n <= std::ssize(texts) ? translate(texts[n - 1]) : "";
}

} // namespace

std::string OverlayLevelObjective::describe(const Objective& objective)
{
    // The first target is read before the kind is known, so there must be one even for the two
    // kinds that ignore it.
    const int target = objective.targets.front().type;
    switch (objective.levelObjective) {
    case LevelObjective::ClearBubbles: return translate(str::OverlayLevelObjective_ClearBubbles);
    case LevelObjective::ReachScore: return translate(str::OverlayLevelObjective_ReachScore);
    case LevelObjective::PopBubbles: return translateNth(POP_BY_COLOR, target);
    // Here the type is a bubble code, from which the collectible's number is taken first; a colour
    // is used as it stands.
    case LevelObjective::FreeTargets: return translateNth(FREE_BY_KIND, BubbleCode::getCollectible(target));
    }
    return "";
}

void OverlayLevelObjective::onCreateScene()
{
    AbstractOverlay::onCreateScene();
    mTfHead = &createTextField(HEAD_BOX);
    mTfBody = &createTextField(BODY_BOX);
}

void OverlayLevelObjective::onShow()
{
    AbstractOverlay::onShow();
    fill(*mTfHead, "Level " + std::to_string(extras().get<int>(key::LEVEL)));
    fill(*mTfBody, describe(extras().get<LevelMeta>(key::META).objective));
    // ScreenGame sets RESTART when a level is played again, and the music is then left as it is.
    if (!extras().has(key::RESTART))
        live<SoundManager>().fadeInGameMusic();
}

} // namespace plinkaroo
