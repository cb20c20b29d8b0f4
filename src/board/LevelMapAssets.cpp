/*
 * Picks the art for a stage's map. The constructor looks up the stage's kind and variation in
 * StageInfo, takes the matching ids from a fixed table and pairs each atlas or font page with its
 * descriptor from the asset registry. It allocates no textures; that waits for allocateTextures.
 */
#include "board/LevelMapAssets.h"

#include "board/StageInfo.h"
#include "engine/Runtime.h"

#include <generated/Resources.h>

namespace plinkaroo {
namespace {

struct LookArt {
    ResourceId map;
    ResourceId nameFont;
    ResourceId numberFont;
    ResourceId buttons;
    std::array<ResourceId, StageInfo::NUM_VARIATIONS> candy;
};

using namespace res;

// The row is the stage's kind and the place in the inner list its variation, both from 0: kind 2
// with variation 1 gets MAP2_CANDY1. Rows must stay in this order. Too few rows for NUM_KINDS
// would still compile and leave value-initialised ids.
constexpr std::array<LookArt, StageInfo::NUM_KINDS> LOOKS{{
    {MAP0, MAP_NAME0, MAP_NUMBERS0, MAP_BUTTONS0, {MAP0_CANDY0, MAP0_CANDY1, MAP0_CANDY2, MAP0_CANDY3}},
    {MAP1, MAP_NAME1, MAP_NUMBERS1, MAP_BUTTONS1, {MAP1_CANDY0, MAP1_CANDY1, MAP1_CANDY2, MAP1_CANDY3}},
    {MAP2, MAP_NAME2, MAP_NUMBERS2, MAP_BUTTONS2, {MAP2_CANDY0, MAP2_CANDY1, MAP2_CANDY2, MAP2_CANDY3}},
    {MAP3, MAP_NAME3, MAP_NUMBERS3, MAP_BUTTONS3, {MAP3_CANDY0, MAP3_CANDY1, MAP3_CANDY2, MAP3_CANDY3}},
    {MAP4, MAP_NAME4, MAP_NUMBERS4, MAP_BUTTONS4, {MAP4_CANDY0, MAP4_CANDY1, MAP4_CANDY2, MAP4_CANDY3}},
    {MAP5, MAP_NAME5, MAP_NUMBERS5, MAP_BUTTONS5, {MAP5_CANDY0, MAP5_CANDY1, MAP5_CANDY2, MAP5_CANDY3}},
    {MAP6, MAP_NAME6, MAP_NUMBERS6, MAP_BUTTONS6, {MAP6_CANDY0, MAP6_CANDY1, MAP6_CANDY2, MAP6_CANDY3}},
    {MAP7, MAP_NAME7, MAP_NUMBERS7, MAP_BUTTONS7, {MAP7_CANDY0, MAP7_CANDY1, MAP7_CANDY2, MAP7_CANDY3}},
    {MAP8, MAP_NAME8, MAP_NUMBERS8, MAP_BUTTONS8, {MAP8_CANDY0, MAP8_CANDY1, MAP8_CANDY2, MAP8_CANDY3}},
    {MAP9, MAP_NAME9, MAP_NUMBERS9, MAP_BUTTONS9, {MAP9_CANDY0, MAP9_CANDY1, MAP9_CANDY2, MAP9_CANDY3}},
}};

LevelMapAssets::Paged withDescriptor(ResourceId page)
{
    return {page, assetRegistry().entry(page).descriptor};
}

} // namespace

LevelMapAssets::LevelMapAssets(int stage)
{
    // at() throws for a kind outside the table, a negative one included.
    const LookArt& look = LOOKS.at(StageInfo::getStageKind(stage));
    map = look.map;
    stageName = withDescriptor(look.nameFont);
    waypointLevelNumbers = withDescriptor(look.numberFont);
    mapElements = withDescriptor(look.buttons);
    candy = withDescriptor(look.candy.at(StageInfo::getStageVariation(stage)));
}

LevelMapAssets::Ids LevelMapAssets::getIds() const
{
    // The order follows the fields, with each page directly before its descriptor.
    return {map,
            stageName.page,
            stageName.descriptor,
            waypointLevelNumbers.page,
            waypointLevelNumbers.descriptor,
            mapElements.page,
            mapElements.descriptor,
            candy.page,
            candy.descriptor};
}

void LevelMapAssets::allocateTextures() const
{
    // Only the background and the pages are allocated here, not the descriptors.
    for (const ResourceId page :
         {map, mapElements.page, candy.page, stageName.page, waypointLevelNumbers.page})
        textures().allocate(page);
}

} // namespace plinkaroo
