#include "engine/graphics/GlGpu.h"
#include "engine/platform/OffscreenContext.h"

#include <epoxy/gl.h>
#include <gmock/gmock.h>

namespace plinkaroo {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

/// Those of the first names that the context gives out which are textures now.
std::vector<GLuint> liveTextures()
{
    std::vector<GLuint> names;
    for (GLuint name = 1; name <= 64; ++name) {
        if (glIsTexture(name))
            names.push_back(name);
    }
    return names;
}

TEST(Gpu, TheLayersOfFadesGoWithItWhileTheContextStays)
{
    constexpr Point SIZE{64, 64};
    OffscreenContext context;
    context.setSize(SIZE);
    auto gpu = std::make_unique<GlGpu>(OffscreenContext::finish);

    DrawList frame;
    frame.begin(SIZE, BLACK);
    frame.openLayer();
    frame.openLayer();
    frame.add(0xFF0000, {.xAxis = {32, 0}, .yAxis = {0, 32}}, {});
    frame.closeLayer(0.5);
    frame.closeLayer(0.5);
    gpu->present(frame);
    EXPECT_THAT(liveTextures(), SizeIs(2)) << "a layer for each depth";
    EXPECT_EQ(GlGpu::readPixels(SIZE).at({10, 10}) & 0xFF0000, 0x400000) << "in the window, at a quarter";

    gpu.reset();
    EXPECT_THAT(liveTextures(), IsEmpty());
}

TEST(Gpu, WhatAFrameLeavesUncoveredShowsTheBackgroundAndNeverTheFrameBefore)
{
    constexpr Point SIZE{64, 64};
    constexpr Color RED = 0xFF0000;
    constexpr Color BLUE = 0x0000FF;
    const struct {
        const char* frame;
        double width;
        double alpha;
        Color pixelAtRightEdge;
    } cases[] = {
        {"covered whole", 64, 1, 0xFF0000},
        {"short of the last column", 63.4, 1, 0x0000FF},
        {"covered by a faded quad", 64, 0.5, 0x80007F},
    };

    OffscreenContext context;
    context.setSize(SIZE);
    GlGpu gpu(OffscreenContext::finish);
    for (const auto& [name, width, alpha, pixelAtRightEdge] : cases) {
        DrawList frame;
        frame.begin(SIZE, BLUE);
        frame.add(RED, {.xAxis = {width, 0}, .yAxis = {0, 64}}, {.alpha = alpha});
        gpu.present(frame);
        // Each frame starts over the red of the one before.
        EXPECT_EQ(GlGpu::readPixels(SIZE).at({63, 10}) & 0xFFFFFF, pixelAtRightEdge) << name;
    }
}

} // namespace
} // namespace plinkaroo
