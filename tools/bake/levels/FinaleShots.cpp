/*
 * Tries every colour the cannon can deal on every cell a shot can reach, and keeps the shots that
 * take the most from a level's opening grid. surveyShots() gathers the numbers, faultsOf() holds
 * them against the limits for a stage's last level, and reportShots() puts both into one line. The
 * limits are compared in whole numbers, and percentages serve only for the text.
 */
#include "bake/levels/FinaleShots.h"

#include "bake/levels/GridText.h"
#include "bake/levels/ShotForecast.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace plinkaroo {
namespace {

int percent(int part, int whole)
{
    // Rounded to the nearest, so 57 of 116 gives 49. A whole of 0 gives 0 instead of a division by
    // zero.
    return whole > 0 ? static_cast<int>(std::lround(100.0 * part / whole)) : 0;
}

std::string rowAndColumn(Point cell)
{
    return "row " + std::to_string(cell.y) + ", column " + std::to_string(cell.x);
}

std::string pair(Point cell)
{
    return "(" + std::to_string(cell.x) + "," + std::to_string(cell.y) + ")";
}

std::string partOf(int part, int whole)
{
    return std::to_string(part) + " of " + std::to_string(whole);
}

/// "red at (5,12)", or "red at row 12, column 5" when it is for an error.
std::string describe(const Shot& shot, bool isForError)
{
    return std::string(nameOfColor(shot.color)) + " at " +
           (isForError ? rowAndColumn(shot.cell) : pair(shot.cell));
}

} // namespace

std::set<int> colorsDealtAt(const LevelData& level)
{
    // The set runs in ascending order of the codes, which settles which colour comes first among
    // equal shots.
    std::set<int> colors;
    for (const BubbleDef& def : level.grid) {
        if (BubbleCode::isStandard(def.code))
            colors.insert(def.code);
    }
    if (colors.empty())
        colors.insert(level.meta.layout.colors.begin(), level.meta.layout.colors.end());
    return colors;
}

FinaleShots surveyShots(const LevelSource& source, const LevelData& level)
{
    const int firstDrawnRow = source.firstDrawnRow(level);
    // Row 0 is the top, so the rows that are not drawn lie above this one.
    const auto isDrawn = [&](const BubbleDef& def) { return def.cell.y >= firstDrawnRow; };

    FinaleShots shots;
    shots.pictureSize = static_cast<int>(std::ranges::count_if(
        level.grid, [&](const BubbleDef& def) { return isDrawn(def) && !BubbleCode::isEmpty(def.code); }));
    // For other objectives `wanted` stays as it was made, and faultsOf() skips its rule when that
    // is not in use.
    if (level.meta.objective.levelObjective == LevelObjective::PopBubbles)
        shots.wanted = level.meta.objective.targets[0];

    const std::set<int> colors = colorsDealtAt(level);
    for (const Point& cell : reachableCells(level.grid)) {
        for (const int color : colors) {
            const ShotForecast forecast = forecastShot(level.grid, cell, color);
            const Shot shot{
                cell, color, static_cast<int>(std::ranges::count_if(forecast.removed, isDrawn)),
                static_cast<int>(std::ranges::count(forecast.removed, shots.wanted.type, &BubbleDef::code))};
            // Being strictly greater keeps the first of equal shots. It also leaves the colour at
            // NONE when no shot takes anything, which reportShots() relies on.
            if (shot.numPicture > shots.worstForPicture.numPicture)
                shots.worstForPicture = shot;
            if (shot.numWanted > shots.worstForWanted.numWanted)
                shots.worstForWanted = shot;
            shots.opensWithPop = shots.opensWithPop || forecast.popsGroup;
        }
    }
    return shots;
}

std::vector<std::string> faultsOf(const FinaleShots& shots)
{
    std::vector<std::string> faults;
    const Shot& picture = shots.worstForPicture;
    // Multiplying avoids the rounding of a division, and exactly a quarter is still allowed: of
    // 116 bubbles, 29 pass (116 > 116 is false) and 30 do not (120 > 116).
    if (4 * picture.numPicture > shots.pictureSize)
        faults.push_back("a stage's last level must have no shot that removes more than a quarter of the " +
                         std::to_string(shots.pictureSize) + " bubbles of its drawn rows, as " +
                         describe(picture, true) + " removes " + std::to_string(picture.numPicture) + " (" +
                         std::to_string(percent(picture.numPicture, shots.pictureSize)) + " %)");
    const Shot& wanted = shots.worstForWanted;
    // Likewise exactly a third may go: of 70 asked for, 23 pass (69) and 24 do not (72).
    if (shots.wanted.isInUse() && 3 * wanted.numWanted > shots.wanted.amount)
        faults.push_back("a stage's last level must have no shot that takes more than a third of the " +
                         std::to_string(shots.wanted.amount) + " asked for, as " + describe(wanted, true) +
                         " takes " + std::to_string(wanted.numWanted) + " (" +
                         std::to_string(percent(wanted.numWanted, shots.wanted.amount)) + " %)");
    if (!shots.opensWithPop)
        faults.emplace_back(
            "a stage's last level must open with a group to pop, but no colour of it pops one "
            "from any cell that a shot reaches");
    return faults;
}

std::string reportShots(const LevelSource& source, const LevelData& level)
{
    const std::string name = "level " + std::to_string(level.meta.id) + ": ";
    // The survey plays the stored grid, which says nothing about a level whose colours change with
    // each attempt.
    if (!level.meta.layout.manual)
        return name + "its colours are dealt anew at every attempt";

    const FinaleShots shots = surveyShots(source, level);
    const Shot& picture = shots.worstForPicture;
    std::string line = name;
    if (picture.color == BubbleCode::NONE)
        line += "no shot removes any of the picture (of " + std::to_string(shots.pictureSize) + ")";
    else
        line += "worst shot " + describe(picture, false) + " removes " +
                std::to_string(percent(picture.numPicture, shots.pictureSize)) + " % of the picture (" +
                partOf(picture.numPicture, shots.pictureSize) + ")";

    const Shot& wanted = shots.worstForWanted;
    line += "; pop share ";
    if (wanted.color == BubbleCode::NONE)
        line += "0 %";
    else
        line += std::to_string(percent(wanted.numWanted, shots.wanted.amount)) + " % (" +
                partOf(wanted.numWanted, shots.wanted.amount) + ", " + describe(wanted, false) + ")";

    line += std::string("; opening pops: ") + (shots.opensWithPop ? "yes" : "no");
    // The verdict covers the rules of faultsOf() alone. The limits on groups in checkFinale() are
    // not part of it, and neither is whether the level ends a stage.
    return line + (faultsOf(shots).empty() ? "; accepted" : "; refused");
}

} // namespace plinkaroo
