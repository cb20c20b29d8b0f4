/*
 * Checks that the pieces of the level map neither overlap nor leave the picture. Each piece
 * becomes a Thing, whose place comes from StageInfo or a fixed corner and whose size comes from
 * the baked frames or a fixed box. StageMap collects them for one stage, and gapBetween() turns a
 * collision into one signed distance that the tests compare with their limits. The suite runs once
 * for each layout.
 */
#include "board/StageInfo.h"
#include "generated/Resources.h"
#include "map/Scroll.h"
#include "support/Device.h"

#include <glm/common.hpp>
#include <gmock/gmock.h>

namespace plinkaroo {
namespace {

constexpr int NUM_NODES = StageInfo::NUM_LEVELS_PER_STAGE;
constexpr Box PICTURE{0, 0, 2048, 1024};

/// Something on the map: a box, grown by `radius` with round corners.
struct Thing {
    std::string name;
    Box box;
    double radius = 0;
};

/// Negative when they overlap.
double gapBetween(const Thing& a, const Thing& b)
{
    // On each axis this is the space between the boxes, or minus their overlap. Spaces of 3 and 4
    // give a distance of 5; overlaps of 2 and 7 give -2, the shorter way out. The radii come off
    // at the end.
    const Vec2 apart = glm::max(a.box.min() - b.box.max(), b.box.min() - a.box.max());
    const double inside = std::min(std::max(apart.x, apart.y), 0.0);
    return glm::length(glm::max(apart, 0.0)) + inside - a.radius - b.radius;
}

Vec2 sizeOf(ResourceId atlas, std::string_view frame)
{
    return textures().allocate(atlas)->frame(frame).size;
}

/// One stage's map, with every level unlocked and passed.
class StageMap {
public:
    explicit StageMap(int stage) : mStage(stage), mLayout(StageInfo::getStageVariation(stage)), mAssets(stage)
    {}

    Thing node(int index) const
    {
        // A box without size plus a radius makes a circle.
        return {"node " + std::to_string(index), Box::ofSize(centerOf(index), {}),
                sizeOf(res::MAP_ELEMENTS, "waypoint1").x / 2};
    }

    Thing number(int index) const
    {
        const Vec2 size{index == NUM_NODES - 1 ? 100 : 60, 50};
        // The coordinates are the right end of the number, so the box reaches to the left: 60 wide
        // at x 500, it spans 440 to 500.
        const Vec2 topRight = StageInfo::getLevelNumberCoordinates(index, mLayout);
        return {"number " + std::to_string(index), Box::ofSize(topRight - Vec2{size.x, 0}, size)};
    }

    /// A node's plate is tucked under it, so the two make one group.
    std::vector<std::vector<Thing>> groups() const
    {
        const ResourceId buttons = mAssets.mapElements.page;
        const Vec2 puppy = sizeOf(res::MAP_PUPPY, "puppy_1");
        const Vec2 plate = sizeOf(buttons, "waypoint");
        std::vector<std::vector<Thing>> all = {
            {{"title", Scroll::NAME_BOX}},
            {{"puppy", Box::ofSize({460, PICTURE.maxY - puppy.y}, puppy)}},
            {{"next arrow", Box::ofSize({1820, 414}, sizeOf(buttons, "next_a"))}},
            {{"previous arrow", Box::ofSize({20, 831}, sizeOf(buttons, "prev_a"))}}};
        for (int i = 0; i < NUM_NODES; ++i) {
            const Vec2 plateCorner = centerOf(i) + Vec2{0, 55} - plate / 2.0;
            all.push_back({node(i), {"plate " + std::to_string(i), Box::ofSize(plateCorner, plate)}});
            // A group of its own, so a number has to keep clear of its own node too.
            all.push_back({number(i)});
        }
        for (const Thing& prop : props())
            all.push_back({prop});
        return all;
    }

    /// All decorations but the first, which is the terrain with its road.
    std::vector<Thing> props() const
    {
        const std::span<const Frame> frames = textures().allocate(mAssets.candy.page)->frames();
        const std::vector<Vec2> corners = StageInfo::getCandyCoordinates(mStage);
        std::vector<Thing> found;
        // Frames and corners run in parallel; at() throws if a frame has no corner.
        for (size_t i = 1; i < frames.size(); ++i)
            found.push_back({frames[i].name, Box::ofSize(corners.at(i), frames[i].size)});
        return found;
    }

    std::vector<Vec2> path() const
    {
        std::vector<Vec2> points;
        // One curve joins two neighbouring nodes, so there is one curve fewer than there are
        // nodes.
        for (int segment = 0; segment + 1 < NUM_NODES; ++segment)
            StageInfo::getBezier(segment, mLayout).sample(points, 1);
        return points;
    }

    /// From 0 to 255.
    std::uint32_t terrainAlphaAt(const Image& page, Vec2 point) const
    {
        const Frame& terrain = textures().allocate(mAssets.candy.page)->frames().front();
        // Moves the map point into the page: with the terrain's corner at (10, 5) and its rect at
        // (100, 200), point (30, 25) reads pixel (120, 220).
        const Vec2 pixel = terrain.rect.min() + point - StageInfo::getCandyCoordinates(mStage).front();
        return page.at(pixel) >> 24;
    }

private:
    Vec2 centerOf(int node) const { return StageInfo::getWaypointCoordinates(node, mLayout); }

    int mStage;
    int mLayout;
    LevelMapAssets mAssets;
};

void expectApart(const std::vector<Thing>& some, const std::vector<Thing>& others)
{
    for (const Thing& one : some) {
        for (const Thing& other : others)
            EXPECT_GE(gapBetween(one, other), 0) << one.name << " and " << other.name;
    }
}

/// The first four stages have the four layouts. Where things stand does not depend on the look.
class MapLayoutTest : public testing::TestWithParam<int> {
protected:
    // Comes first so that it exists before mMap is built and until after it is gone.
    Device mDevice;
    const StageMap mMap{GetParam()};
};

// Range() leaves out its end, hence the + 1.
INSTANTIATE_TEST_SUITE_P(Stage, MapLayoutTest, testing::Range(1, StageInfo::NUM_VARIATIONS + 1));

TEST_P(MapLayoutTest, NothingCollidesOrLeavesThePicture)
{
    const auto groups = mMap.groups();
    for (size_t i = 0; i < groups.size(); ++i) {
        for (const Thing& thing : groups[i]) {
            const Box bounds = thing.box.inflated(thing.radius, thing.radius);
            EXPECT_TRUE(PICTURE.contains(bounds.min()) && PICTURE.contains(bounds.max())) << thing.name;
        }
        // Pairs are compared once, and things within one group not at all.
        for (size_t j = 0; j < i; ++j)
            expectApart(groups[i], groups[j]);
    }
}

TEST_P(MapLayoutTest, ANumberHugsItsOwnNodeAndKeepsWellAwayFromTheOthers)
{
    // Between the two limits lies a band where a number's owner would be unclear.
    constexpr double NEAR = 10;
    constexpr double FAR = 24;

    for (int number = 0; number < NUM_NODES; ++number) {
        for (int node = 0; node < NUM_NODES; ++node) {
            const double gap = gapBetween(mMap.number(number), mMap.node(node));
            EXPECT_TRUE(node == number ? gap <= NEAR : gap >= FAR)
                << "number " << number << " is " << gap << " from node " << node;
        }
    }
}

TEST_P(MapLayoutTest, ThePathLineShowsThroughTheTerrainAndNoPropCoversIt)
{
    constexpr double HALF_LINE_WIDTH = 5;

    const Image page = Image::decodeWebP(assetRegistry().data(LevelMapAssets(GetParam()).candy.page));
    std::vector<Thing> line;
    for (const Vec2& point : mMap.path()) {
        line.push_back({"the path", Box::ofSize(point, {}), HALF_LINE_WIDTH});
        // The line shows through from beneath, so the terrain must be less than half opaque there.
        EXPECT_LT(mMap.terrainAlphaAt(page, point), 128) << point.x << ", " << point.y;
    }
    expectApart(mMap.props(), line);
}

} // namespace
} // namespace plinkaroo
