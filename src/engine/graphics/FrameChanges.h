#pragma once

#include "engine/graphics/DrawList.h"

#include <vector>

namespace plinkaroo {

/// Keeps what the frame last drawn was made of, and tells where in the window the next one differs from it.
/// Outside those areas the next frame comes out as the last did, pixel for pixel, so a GPU that kept the last
/// frame need only draw within them.
class FrameChanges {
public:
    FrameChanges();

    /// Compares the frame with the one given before it, and keeps it in its place. Gives a few boxes of whole
    /// window pixels, none where nothing changed, or the whole window, as for the first frame, a frame of a
    /// new size or background, and one that has layers, whose pictures it does not know.
    const std::vector<Box>& update(const DrawList& frame);

    /// Whether the frame last given has layers.
    bool hasLayers() const { return mHasLayers; }
    /// The share of the window that those boxes cover, from 0 to 1.
    double changedShare() const;
    /// Of each batch of the frame, the window pixels that its quads reach; empty for a layer's steps.
    const std::vector<Box>& batchBounds() const { return mBatchBounds; }
    /// Of each quad of a frame without layers, the window pixels that it reaches.
    const std::vector<Box>& quadBounds() const { return mQuadBounds; }

private:
    /// One quad as it comes out: the same one, drawn in the same order among the others, gives the same
    /// pixels.
    struct Item {
        DrawList::Quad quad;
        std::uint64_t texture = 0;
        bool blended = false;
        DrawList::Filter filter = DrawList::Filter::Nearest;
        /// Its batch's, which chooses the shader.
        bool tinted = false;
        std::uint64_t hash = 0;

        bool operator==(const Item& other) const;
    };

    void collectItems(const DrawList& frame);
    /// The changes within the items of both frames from `first` on that lie before their last `numSame`.
    void compareMiddle(size_t first, size_t numSame);
    void addChange(const Item& item);
    void changeEverything();

    Point mWindowSize;
    Color mBackground = BLACK;
    bool mCoversWindow = false;
    bool mHasLayers = true;
    std::vector<Item> mLast;
    std::vector<Item> mItems;
    std::vector<Box> mBatchBounds;
    std::vector<Box> mQuadBounds;
    std::vector<Box> mChanged;
    /// For the longest run that both frames share, of the items between their common start and end.
    std::vector<std::uint16_t> mCommon;
};

} // namespace plinkaroo
