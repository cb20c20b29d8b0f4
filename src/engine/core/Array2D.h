#pragma once

#include "engine/core/Error.h"
#include "engine/core/Geometry.h"

#include <vector>

namespace plinkaroo {

/// Cells addressed by column and row, and iterated row by row. A cell outside it is an AssertError.
template <typename T>
class Array2D {
public:
    Array2D() = default;
    Array2D(int width, int height) : mWidth(width) { setHeight(height); }

    int width() const { return mWidth; }
    int height() const { return mHeight; }

    /// Adds empty rows at the bottom, or cuts rows off there.
    void setHeight(int height)
    {
        require(mWidth >= 0 && height >= 0, "negative array size");
        mHeight = height;
        mCells.resize(static_cast<size_t>(mWidth) * height);
    }

    bool contains(Point cell) const
    {
        return cell.x >= 0 && cell.x < mWidth && cell.y >= 0 && cell.y < mHeight;
    }

    T& operator[](Point cell) { return mCells[indexOf(cell)]; }
    const T& operator[](Point cell) const { return mCells[indexOf(cell)]; }

    auto begin() { return mCells.begin(); }
    auto end() { return mCells.end(); }
    auto begin() const { return mCells.begin(); }
    auto end() const { return mCells.end(); }

private:
    size_t indexOf(Point cell) const
    {
        require(contains(cell), "cell outside the array");
        return static_cast<size_t>(cell.y) * mWidth + cell.x;
    }

    int mWidth = 0;
    int mHeight = 0;
    std::vector<T> mCells;
};

} // namespace plinkaroo
