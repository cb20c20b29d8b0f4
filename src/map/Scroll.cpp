/*
 * Flattens the landscape, path and decorations into one texture during construction, then lays the
 * stage's name and level numbers over it as text fields. compose() must run before the sprite is
 * added, because it puts the texture under TEXTURE_ID. The texture lives until onFree() releases
 * it, while the source images are unloaded as soon as they are drawn.
 */
#include "map/Scroll.h"

#include "app/SaveGame.h"
#include "board/StageInfo.h"
#include "engine/Runtime.h"
#include "engine/graphics/Picture.h"
#include "map/LevelMap.h"
#include "view/TextField.h"

namespace plinkaroo {
namespace {

constexpr int LAST_NODE = StageInfo::NUM_LEVELS_PER_STAGE - 1;
constexpr double PATH_WIDTH = 10;
constexpr double PATH_TOLERANCE = 1;

constexpr Vec2 NUMBER_SIZE{60, 50};
constexpr Vec2 LAST_NUMBER_SIZE{100, 50};

} // namespace

Scroll::Scroll(Group& canvas, int stage, const LevelMapAssets& assets, bool advanceAvatar)
    : mStage(stage), mVariation(StageInfo::getStageVariation(stage))
{
    compose(assets, SaveGame::level - (advanceAvatar ? 1 : 0));
    canvas.addSprite(TEXTURE_ID);
    canvas.append(mTexts);
    drawStageName(assets.stageName.page);
    drawLevelNumbers(assets.waypointLevelNumbers.page);
}

void Scroll::onFree()
{
    // Nothing else shows it, and the map composes it anew for its next showing.
    textures().release(TEXTURE_ID);
}

std::vector<Vec2> Scroll::sampleSegment(int segment, int variation)
{
    std::vector<Vec2> points;
    StageInfo::getBezier(segment, variation).sample(points, PATH_TOLERANCE);
    return points;
}

void Scroll::compose(const LevelMapAssets& assets, int levelReached) const
{
    // First, so that there are never two stage pictures.
    textures().release(TEXTURE_ID);

    Picture picture(LevelMap::MAP_SIZE_PX, assets.map);
    drawPath(picture, levelReached);
    drawCandy(picture, assets.candy.page);
    textures().adopt(TEXTURE_ID, picture.takeImage());

    // Nothing else draws these two, and the map screen has them unpacked again for its next showing.
    assetRegistry().unload(assets.map);
    assetRegistry().unload(assets.candy.page);
}

void Scroll::drawPath(Picture& picture, int levelReached) const
{
    const StageInfo::PathColors colors = StageInfo::getPathColors(mStage);
    for (int segment = 0; segment < LAST_NODE; ++segment) {
        // Segment i leads from the stage's level i to the next. With a first level of 1 and level
        // 7 reached, segments 0 to 5 are travelled. When the avatar has yet to walk there, 6 is
        // passed instead and segment 5 stays in the colour for the path ahead.
        const bool isTravelled = StageInfo::firstLevelOf(mStage) + segment < levelReached;
        picture.drawPolyline(sampleSegment(segment, mVariation), PATH_WIDTH,
                             isTravelled ? colors.behind : colors.ahead);
    }
}

void Scroll::drawCandy(Picture& picture, ResourceId atlas) const
{
    const std::span<const Frame> frames = textures().allocate(atlas)->frames();
    const std::vector<Vec2> corners = StageInfo::getCandyCoordinates(mStage);
    // Frame i of the atlas goes to corner i, so the stage needs at least as many coordinates as
    // the atlas has frames; at() throws otherwise.
    for (size_t i = 0; i < frames.size(); ++i)
        picture.blend(atlas, frames[i].rect, corners.at(i));
}

TextField& Scroll::showStageName(TextField& field, int stage)
{
    return field.setBounds(NAME_BOX)
        .setText(StageInfo::getStageName(stage).value_or(""))
        .fit()
        .align9(Align::Center, Align::Center);
}

void Scroll::drawStageName(ResourceId font)
{
    showStageName(add<TextField>(mTexts, font, Align::Start, false), mStage);
}

void Scroll::drawLevelNumbers(ResourceId font)
{
    const int firstLevel = StageInfo::firstLevelOf(mStage);
    // Stops at the highest unlocked level: a stage that begins at 41 shows 41 to 43 when 43 is
    // unlocked, and none when 40 is. The number of a newly unlocked level thus shows even before
    // the avatar walks to it.
    for (int node = 0; node <= LAST_NODE && firstLevel + node <= SaveGame::level; ++node) {
        const Vec2 size = node == LAST_NODE ? LAST_NUMBER_SIZE : NUMBER_SIZE;
        // The coordinates mark the box's top right corner, so the box grows leftwards: (300, 200)
        // with a size of 60 x 50 starts at (240, 200). Aligning to the end keeps the last digit in
        // place however long the number is.
        const Vec2 topRight = StageInfo::getLevelNumberCoordinates(node, mVariation);
        add<TextField>(mTexts, font, Align::Start, false)
            .setBounds(Box::ofSize(topRight - Vec2{size.x, 0}, size))
            .setText(std::to_string(firstLevel + node))
            .fit()
            .align9(Align::End, Align::Center, false);
    }
}

} // namespace plinkaroo
