/*
 * Looks up the background and ground for a level's stage kind; allocate() and release() then treat
 * the two as a pair.
 */
#include "game/level/GameAssets.h"

#include "board/StageInfo.h"
#include "engine/Runtime.h"
#include "generated/Resources.h"

namespace plinkaroo {
namespace {

/// By the stage's kind.
constexpr std::array BACKGROUNDS{res::BG0, res::BG1, res::BG2, res::BG3, res::BG4,
                                 res::BG5, res::BG6, res::BG7, res::BG8, res::BG9};
// In the order of BACKGROUNDS, as one kind indexes both.
constexpr std::array GROUNDS{res::GROUND0, res::GROUND1, res::GROUND2, res::GROUND3, res::GROUND4,
                             res::GROUND5, res::GROUND6, res::GROUND7, res::GROUND8, res::GROUND9};

} // namespace

GameAssets::GameAssets(int level)
{
    const int kind = StageInfo::getStageKind(StageInfo::levelToStage(level));
    // A kind outside 0 to 9 makes at() throw instead of reading past the table.
    bg = BACKGROUNDS.at(kind);
    ground = GROUNDS.at(kind);
}

void GameAssets::allocate() const
{
    for (const ResourceId id : {bg, ground})
        textures().upload(id);
}

void GameAssets::release() const
{
    for (const ResourceId id : {bg, ground})
        releaseArt(id);
}

} // namespace plinkaroo
