#pragma once

#include "engine/core/Geometry.h"
#include "engine/graphics/GlGpu.h"

namespace plinkaroo {

/// A current OpenGL ES 3 context that draws into memory, and needs no display.
class OffscreenContext {
public:
    OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;
    ~OffscreenContext();

    /// Gives the target a size; a new size loses what has been drawn.
    void setSize(Point size);
    Point size() const { return mSize; }

    /// Returns when everything has been drawn.
    static void finish();

    /// One that shares this one's textures, for another thread; null where the driver gives none.
    std::unique_ptr<SharedGlContext> makeShared() const;

private:
    void* mDisplay;
    void* mContext = nullptr;
    Point mSize;
};

} // namespace plinkaroo
