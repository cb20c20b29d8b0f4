/*
 * Flattens each frame into a list of items, one per quad, and compares it with the list of the
 * frame before. update() passes over the items that both lists share at their start and end, and
 * compareMiddle() lines up the rest. Items found in only one of the frames go through addChange(),
 * which merges their pixels into a few boxes. Layers, or a new size or background, mark the whole
 * window instead. The lists swap places at the end, so update() has to see each frame that is
 * drawn.
 */
#include "engine/graphics/FrameChanges.h"

#include "engine/graphics/Gpu.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string_view>

namespace plinkaroo {
namespace {

constexpr size_t USUAL_MAX_ITEMS = 2048;
/// Beyond this, a changed item's box is joined to the closest of the others. Each box is drawn with every
/// batch that reaches it, but a draw costs a software renderer far less than the pixels that it leaves out.
constexpr size_t MAX_BOXES = 64;
/// Of the table that finds the longest run of items that two frames share. Where their differing middles
/// would need more, all of those count as changed.
constexpr size_t MAX_COMPARED = size_t{1} << 16;

Box united(const Box& a, const Box& b)
{
    return {std::min(a.minX, b.minX), std::min(a.minY, b.minY), std::max(a.maxX, b.maxX),
            std::max(a.maxY, b.maxY)};
}

double area(const Box& box)
{
    return box.isEmpty() ? 0 : box.width() * box.height();
}

/// Edges that meet count, for two such boxes cost no more drawn as one.
bool meet(const Box& a, const Box& b)
{
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}

/// Joins it to the boxes that it meets. Beyond MAX_BOXES it is joined to the one that this grows least.
void addBox(std::vector<Box>& boxes, Box box)
{
    for (size_t i = 0; i < boxes.size();) {
        if (meet(boxes[i], box)) {
            box = united(box, boxes[i]);
            boxes[i] = boxes.back();
            boxes.pop_back();
            // The grown box may now meet one already passed, so the search starts over: with 0 to
            // 10 and 20 to 30 stored, adding 10 to 20 leaves one box, 0 to 30.
            i = 0;
        } else {
            ++i;
        }
    }
    if (boxes.size() < MAX_BOXES) {
        boxes.push_back(box);
        return;
    }
    // A box of area 100 that would become 150 grows by 50.
    const auto growth = [&](const Box& other) { return area(united(box, other)) - area(other); };
    Box& closest = *std::ranges::min_element(boxes, {}, growth);
    // Taken before the next line overwrites what `closest` refers to.
    const Box joined = united(closest, box);
    closest = boxes.back();
    boxes.pop_back();
    // The joined box may meet others in turn. One has just been removed, so there is room and this
    // goes no deeper.
    addBox(boxes, joined);
}

/// The whole pixels whose centres a quad may reach.
Box pixelsOf(const DrawList::Quad& quad)
{
    Box box;
    for (const DrawList::Vertex& corner : quad)
        box.add({corner.x, corner.y});
    // Outward: 10.2 to 19.5 becomes 10 to 20.
    return {std::floor(box.minX), std::floor(box.minY), std::ceil(box.maxX), std::ceil(box.maxY)};
}

} // namespace

bool FrameChanges::Item::operator==(const Item& other) const
{
    // The hash turns most differing items away early, and the rest settles a collision. Comparing
    // bytes tells 0.0 from -0.0, which costs a redraw at most.
    return hash == other.hash && texture == other.texture && blended == other.blended &&
           filter == other.filter && tinted == other.tinted &&
           std::memcmp(quad.data(), other.quad.data(), sizeof(quad)) == 0;
}

FrameChanges::FrameChanges()
{
    mLast.reserve(USUAL_MAX_ITEMS);
    mItems.reserve(USUAL_MAX_ITEMS);
    mQuadBounds.reserve(USUAL_MAX_ITEMS);
    mChanged.reserve(MAX_BOXES + 1);
    mCommon.reserve(MAX_COMPARED);
}

const std::vector<Box>& FrameChanges::update(const DrawList& frame)
{
    // Read before collectItems() overwrites it. After a frame with layers the kept items do not
    // tell all that was drawn, so the next frame counts as new throughout.
    const bool hadLayers = mHasLayers;
    const bool isNewPicture = frame.windowSize() != mWindowSize || frame.background() != mBackground ||
                              frame.coversWindow() != mCoversWindow;
    mWindowSize = frame.windowSize();
    mBackground = frame.background();
    mCoversWindow = frame.coversWindow();
    mChanged.clear();
    collectItems(frame);

    if (mHasLayers || hadLayers || isNewPicture) {
        changeEverything();
    } else {
        // If only item 40 of 100 changed, this gives 40 and the loop from the end 59, leaving one
        // item of each frame to compare.
        size_t numFirst = 0;
        const size_t shorter = std::min(mItems.size(), mLast.size());
        while (numFirst < shorter && mItems[numFirst] == mLast[numFirst])
            ++numFirst;
        size_t numLast = 0;
        // The limit keeps the two runs apart: for A A A after A A, the first run takes two and the
        // second none, so one new item remains.
        while (numLast < shorter - numFirst &&
               mItems[mItems.size() - 1 - numLast] == mLast[mLast.size() - 1 - numLast])
            ++numLast;
        compareMiddle(numFirst, numLast);
    }
    // Swapping keeps the room of both vectors; collectItems() clears the older list next time.
    mLast.swap(mItems);
    return mChanged;
}

double FrameChanges::changedShare() const
{
    double changed = 0;
    for (const Box& box : mChanged)
        changed += area(box);
    // addBox() joins boxes that meet, so no pixel is counted twice.
    return changed / (static_cast<double>(mWindowSize.x) * mWindowSize.y);
}

void FrameChanges::collectItems(const DrawList& frame)
{
    mItems.clear();
    mBatchBounds.clear();
    mQuadBounds.clear();
    mHasLayers = false;
    for (const DrawList::Batch& batch : frame.batches()) {
        Box reached;
        if (batch.step == DrawList::Step::OpenLayer || batch.step == DrawList::Step::CloseLayer) {
            mHasLayers = true;
            // An empty entry keeps these bounds in step with the indices of the frame's batches.
            mBatchBounds.push_back(reached);
            continue;
        }
        // A number, not the pointer, because the items are kept until the next frame, when the
        // texture may be gone and its address in use again.
        const std::uint64_t texture = batch.material.texture ? batch.material.texture->serial() : 0;
        for (int i = batch.firstQuad; i < batch.firstQuad + batch.numQuads; ++i) {
            Item& item = mItems.emplace_back(Item{.quad = frame.quads()[i],
                                                  .texture = texture,
                                                  .blended = batch.material.blended,
                                                  .filter = batch.material.filter,
                                                  .tinted = batch.tinted});
            const std::string_view bytes(reinterpret_cast<const char*>(item.quad.data()), sizeof(item.quad));
            // The flags take bits of their own: 1 for blended, 2 and 3 for the filter's values 0
            // to 2, and 4 for tinted.
            item.hash = std::hash<std::string_view>()(bytes) ^ (texture * 0x9E3779B97F4A7C15U) ^
                        (static_cast<std::uint64_t>(item.blended) << 1) ^
                        (static_cast<std::uint64_t>(item.filter) << 2) ^
                        (static_cast<std::uint64_t>(item.tinted) << 4);
            mQuadBounds.push_back(pixelsOf(item.quad));
            reached = united(reached, mQuadBounds.back());
        }
        mBatchBounds.push_back(reached);
    }
}

void FrameChanges::compareMiddle(size_t first, size_t numSame)
{
    const size_t numOld = mLast.size() - first - numSame;
    const size_t numNew = mItems.size() - first - numSame;
    const auto old = [&](size_t i) -> const Item& { return mLast[first + i]; };
    const auto now = [&](size_t j) -> const Item& { return mItems[first + j]; };
    const size_t width = numNew + 1;
    // Middles of 255 items each need 256 * 256 = 65536 entries, which just fits; 256 each do not.
    if ((numOld + 1) * width > MAX_COMPARED) {
        for (size_t i = 0; i < numOld; ++i)
            addChange(old(i));
        for (size_t j = 0; j < numNew; ++j)
            addChange(now(j));
        return;
    }

    // Of the items from i and from j on, how many the longest run that both share holds.
    mCommon.assign((numOld + 1) * width, 0);
    const auto common = [&](size_t i, size_t j) -> std::uint16_t& { return mCommon[i * width + j]; };
    // Filled from the end, since each entry needs those after it. The last row and column stay 0:
    // nothing is shared with an empty rest.
    for (size_t i = numOld; i-- > 0;) {
        for (size_t j = numNew; j-- > 0;) {
            // Hashes alone are quick and enough here: a collision could only make the choice of
            // run worse, as the walk below compares whole items.
            common(i, j) = old(i).hash == now(j).hash ? common(i + 1, j + 1) + 1
                                                      : std::max(common(i + 1, j), common(i, j + 1));
        }
    }
    size_t i = 0;
    size_t j = 0;
    while (i < numOld && j < numNew) {
        // From A B C to A C, the walk stands at B and C: dropping B keeps a run of 1, dropping C
        // keeps 0, so only B counts as changed. An item that moved in the order may count once in
        // each frame.
        if (old(i) == now(j)) {
            ++i;
            ++j;
        } else if (common(i + 1, j) >= common(i, j + 1)) {
            addChange(old(i++));
        } else {
            addChange(now(j++));
        }
    }
    for (; i < numOld; ++i)
        addChange(old(i));
    for (; j < numNew; ++j)
        addChange(now(j));
}

void FrameChanges::addChange(const Item& item)
{
    // Both frames have the same window size here, as a new one never gets this far.
    const Box shown = pixelsOf(item.quad).within(Box::ofSize({0, 0}, Vec2(mWindowSize)));
    if (shown.isEmpty() || shown.width() == 0 || shown.height() == 0)
        return;
    addBox(mChanged, shown);
}

void FrameChanges::changeEverything()
{
    mChanged.assign(1, Box::ofSize({0, 0}, Vec2(mWindowSize)));
}

} // namespace plinkaroo
