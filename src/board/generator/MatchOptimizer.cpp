/*
 * Looks for bubbles without a partner and gives them the code of a neighbouring group or, where
 * allowed, a companion. Changes are made in place, so later cells see what was done to earlier
 * ones. The symmetric pass treats the left half first, copying each change to the right, and then
 * the centre column; the plain pass goes through the whole grid. Group sizes come from a flood
 * fill over the shared `marked` flags.
 */
#include "board/generator/MatchOptimizer.h"

#include "board/BubbleGridNeighborIterator.h"
#include "board/generator/Steps.h"

#include <algorithm>

namespace plinkaroo {
namespace {

constexpr int CENTER_COLUMN = C::NUM_BUBBLE_COLS / 2;
constexpr size_t SURROUNDED = 6;

using Cells = std::vector<BubbleDef*>;

bool isRecolorable(const BubbleDef& def)
{
    return !def.isEmpty && !BubbleCode::isSpecial(def.code);
}

bool hasPartner(int color, const Cells& neighbors)
{
    return std::ranges::any_of(neighbors, [color](const BubbleDef* neighbor) {
        return neighbor->code == color || BubbleCode::getColor(neighbor->code) == color;
    });
}

void recolor(BubbleDef& def, int code)
{
    def.code = code;
    // balance() reads this mark and leaves alone a mirror cell that was already reworked.
    def.isOptimized = true;
}

void fill(BubbleDef& def, int code)
{
    recolor(def, code);
    def.isEmpty = false;
}

/// Of the colours that show among the cells; the lowest one on a tie.
std::optional<int> rarestColor(const Cells& cells)
{
    std::optional<int> rarest;
    std::ptrdiff_t fewest = 0;
    for (int color = BubbleCode::COLOR1; color < BubbleCode::MAX_COLOR; ++color) {
        const auto count = std::ranges::count(cells, color, &BubbleDef::code);
        // Only a smaller count replaces an earlier find: counts of 2, 1 and 1 give the second
        // colour.
        if (count > 0 && (!rarest || count < fewest)) {
            rarest = color;
            fewest = count;
        }
    }
    return rarest;
}

/// What a new bubble among these neighbours should be so as not to be alone itself.
std::optional<int> codeThatFits(int preferredColor, const Cells& neighbors)
{
    if (hasPartner(preferredColor, neighbors))
        return preferredColor;
    for (const BubbleDef* neighbor : neighbors) {
        if (const int color = BubbleCode::getColor(neighbor->code); BubbleCode::isStandard(color))
            return color;
    }
    for (const BubbleDef* neighbor : neighbors) {
        const int code = neighbor->code;
        if (BubbleCode::isBreakable(code) || BubbleCode::isObstacle(code) || BubbleCode::isLineblast(code))
            return code;
    }
    return std::nullopt;
}

} // namespace

void MatchOptimizer::optimizeSymmetric(GeneratorRandom& random)
{
    for (BubbleDef& def : mGrid) {
        if (def.cell.x < CENTER_COLUMN && isRecolorable(def))
            optimizeLeftCell(def);
    }
    for (int y = 0; y < mGrid.height(); y += 2) {
        if (BubbleDef& center = mGrid[{CENTER_COLUMN, y}]; !center.isEmpty)
            optimizeCenter(center, random);
    }
}

void MatchOptimizer::optimizePlain(bool symmetricLayout)
{
    for (BubbleDef& def : mGrid) {
        if (def.cell.x < C::rowLength(def.cell.y) && isRecolorable(def))
            optimizeCell(def, symmetricLayout);
    }
}

MatchOptimizer::Cells MatchOptimizer::occupiedNeighbors(const BubbleDef& def, int columnLimit)
{
    Cells occupied;
    for (BubbleDef& neighbor : neighborsOf(mGrid, def.cell)) {
        if (!neighbor.isEmpty && neighbor.cell.x < columnLimit)
            occupied.push_back(&neighbor);
    }
    return occupied;
}

// Joining the smallest group keeps the groups even, and the level from falling in one shot.
std::optional<int> MatchOptimizer::smallestGroupAmong(const Cells& neighbors)
{
    // Marks left by an earlier comparison would hide whole groups from this one.
    clearMarks(mGrid);
    std::optional<int> color;
    int smallest = 0;
    for (BubbleDef* neighbor : neighbors) {
        // A marked neighbour belongs to a group already measured. Between groups of 4 and 2 the
        // bubble joins the 2; a tie goes to the neighbour met first.
        if (BubbleCode::isSpecial(neighbor->code) || neighbor->marked)
            continue;
        const int size = dfsMatchColors(*neighbor);
        if (!color || size < smallest) {
            color = neighbor->code;
            smallest = size;
        }
    }
    return color;
}

int MatchOptimizer::dfsMatchColors(BubbleDef& def)
{
    // Marked before the recursion, so that no cell is counted twice and two neighbours don't call
    // each other for ever.
    def.marked = true;
    int size = 1;
    for (BubbleDef& neighbor : neighborsOf(mGrid, def.cell)) {
        if (neighbor.code == def.code && !neighbor.marked)
            size += dfsMatchColors(neighbor);
    }
    return size;
}

void MatchOptimizer::optimizeLeftCell(BubbleDef& def)
{
    // Only the left half counts here: a bubble in the centre column may still be recoloured by
    // optimizeCenter().
    const Cells neighbors = occupiedNeighbors(def, CENTER_COLUMN);
    if (hasPartner(def.code, neighbors))
        return;
    if (const auto color = smallestGroupAmong(neighbors)) {
        recolor(def, *color);
        recolor(mGrid[C::mirrorCell(def.cell)], *color);
    }
}

void MatchOptimizer::optimizeCenter(BubbleDef& center, GeneratorRandom& random)
{
    const Cells neighbors = occupiedNeighbors(center);
    if (neighbors.size() == SURROUNDED) {
        // If none of the six neighbours shows a plain colour, the centre stays as it is.
        if (const auto color = rarestColor(neighbors))
            recolor(center, *color);
        return;
    }
    if (mManual)
        return;

    std::vector<Point> vacancies;
    // Only the left side is searched, since the mirror cell is filled along with the picked one. A
    // centre that already has a partner gets a pair too.
    for (const int rowsDown : {0, -1, 1}) {
        const Point cell{CENTER_COLUMN - 1, center.cell.y + rowsDown};
        if (mGrid.contains(cell) && mGrid[cell].isEmpty)
            vacancies.push_back(cell);
    }
    if (vacancies.empty())
        return;

    const Point picked = vacancies.size() == 1 ? vacancies.front() : pickFrom(vacancies, random);
    for (const Point& cell : {picked, C::mirrorCell(picked)}) {
        fill(mGrid[cell], center.code);
        mGrid[cell].isHole = false;
    }
}

void MatchOptimizer::optimizeCell(BubbleDef& def, bool symmetricLayout)
{
    const Cells neighbors = occupiedNeighbors(def);
    if (hasPartner(def.code, neighbors))
        return;
    // From the mildest step to the hardest: recolour, add a companion, remove. There is no colour
    // to join when the neighbours are absent or all special.
    if (const auto color = smallestGroupAmong(neighbors)) {
        recolor(def, *color);
        return;
    }
    if (mManual)
        return;

    if (BubbleDef* vacancy = firstVacancyBeside(def)) {
        fill(*vacancy, def.code);
        if (symmetricLayout)
            balance(*vacancy);
    } else {
        // recolor() also sets isOptimized, which keeps balance() from filling this cell again.
        recolor(def, BubbleCode::NONE);
        def.isEmpty = def.isCulled = true;
    }
}

BubbleDef* MatchOptimizer::firstVacancyBeside(const BubbleDef& def)
{
    for (BubbleDef& neighbor : neighborsOf(mGrid, def.cell)) {
        if (neighbor.isEmpty && neighbor.cell.x < C::rowLength(neighbor.cell.y))
            return &neighbor;
    }
    return nullptr;
}

void MatchOptimizer::balance(const BubbleDef& added)
{
    BubbleDef& mirror = mGrid[C::mirrorCell(added.cell)];
    // At a distance of 0 the cell is its own mirror, and at 1 the two lie side by side.
    const bool touchesItsMirror = std::abs(mirror.cell.x - added.cell.x) <= 1;
    if (touchesItsMirror || mirror.isOptimized)
        return;
    // The counterpart takes a code that suits its own neighbours, so it may differ from the added
    // bubble. Without one the cell is left as it is.
    if (const auto code = codeThatFits(added.code, occupiedNeighbors(mirror)))
        fill(mirror, *code);
}

} // namespace plinkaroo
