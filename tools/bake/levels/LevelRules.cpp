/*
 * Holds the rules that a level must keep to be baked, each as a demand() that throws its own
 * sentence when broken. checkLevel() looks at one level by itself and checkFinale() adds the
 * limits for the last level of a stage, while checkSequence() and checkGridsDiffer() compare the
 * levels of the whole set. A check stops at the first broken rule, except that the faults of a
 * finale's shots are collected into one message. Several checks lean on what earlier ones have
 * established, so their order matters.
 */
#include "bake/levels/LevelRules.h"

#include "bake/levels/FinaleShots.h"
#include "bake/levels/GridText.h"
#include "bake/levels/ShotForecast.h"
#include "board/C.h"
#include "board/LevelGenerator.h"
#include "board/StageInfo.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

namespace plinkaroo {
namespace {

/// The optimisation cannot cut a bubble off, since it removes only bubbles inside a ring of special
/// ones. A few trial dealings guard against a change to that.
constexpr int NUM_TRIAL_DEALINGS = 4;
// The message in checkObjective() spells this number out, so the two must change together.
constexpr int MAX_MOVES = 999;

constexpr std::array<std::string_view, 4> PLAY_TUTORIALS{"play_how_to_pop", "play_bubble_swap",
                                                         "play_bank_shots", "play_bouncer"};

void demand(bool holds, const std::string& rule)
{
    // The text of the rule is put together by the caller even when the rule holds, so whatever it
    // mentions must be valid in both cases.
    if (!holds)
        throw Error(rule);
}

int countOf(const LevelGrid& grid, int code)
{
    return static_cast<int>(std::ranges::count(grid, code, &BubbleDef::code));
}

bool hasPicture(int code)
{
    const auto isOneToThree = [](int number) { return number >= 1 && number <= 3; };
    return BubbleCode::isStandard(BubbleCode::getColor(code)) || BubbleCode::isObstacle(code) ||
           BubbleCode::isLineblast(code) || isOneToThree(BubbleCode::getHitPoints(code)) ||
           isOneToThree(BubbleCode::getCollectible(code));
}

/// What is left of a code when its colour is to be dealt anew.
int withoutColor(int code)
{
    // Every colour becomes the same placeholder, so red and blue compare as equal, while a
    // concealed bubble stays different from an open one. Other codes come back unchanged.
    if (BubbleCode::isConcealed(code))
        return BubbleCode::CONCEALED + BubbleCode::COLOR1;
    return BubbleCode::isStandard(code) ? BubbleCode::COLOR1 : code;
}

void checkCells(const LevelGrid& grid)
{
    demand(grid.width() == C::NUM_BUBBLE_COLS, "the grid must be 11 wide");
    demand(!std::ranges::all_of(grid, &BubbleDef::isEmpty), "the grid must hold bubbles");
    for (const BubbleDef& def : grid) {
        // Empty codes may stand anywhere, also in the last slot of an odd row, which the next rule
        // keeps free of bubbles.
        if (BubbleCode::isEmpty(def.code))
            continue;
        demand(def.cell.x < C::rowLength(def.cell.y), "an odd row's last slot must be empty");
        demand(hasPicture(def.code), "the code " + std::to_string(def.code) + " must not be used");
    }
}

// Takes a copy, because the culling changes the grid.
void checkHanging(LevelGrid grid)
{
    LevelGenerator::cullIslands(grid);
    for (const BubbleDef& def : grid) {
        // A culled bubble is marked as empty but still has its code, which tells it from a cell
        // that was empty all along.
        if (def.isEmpty && !BubbleCode::isEmpty(def.code))
            throw Error("everything must hang from the top row, also the bubble in row " +
                        std::to_string(def.cell.y) + ", column " + std::to_string(def.cell.x));
    }
}

void checkDealing(const LevelData& level)
{
    const LevelLayout& layout = level.meta.layout;
    demand(!layout.colors.empty() && std::ranges::all_of(layout.colors, BubbleCode::isStandard),
           "there must be a list of colours");

    for (const BubbleDef& def : level.grid) {
        if (def.isEmpty)
            continue;
        // This must be a reference: the comparison of addresses below detects a cell that is its
        // own mirror, and a copy would never match.
        const BubbleDef& mirror = level.grid[C::mirrorCell(def.cell)];
        // Colours may differ across the axis, but kinds may not: red opposite blue passes, red
        // opposite an obstacle fails. Skipping the empty cells loses nothing, since a bubble
        // opposite an empty cell fails when its own turn comes.
        if (layout.symmetricColors || layout.symmetricLayout)
            demand(withoutColor(def.code) == withoutColor(mirror.code),
                   "the symmetric flags need a mirrored grid");
        if (layout.optimizeMatches && &mirror == &def)
            demand(!BubbleCode::isSpecial(def.code),
                   "an optimised level must have no special bubble on the centre");
    }
    // The seeds are fixed, so a bake gives the same verdict each time. A manual level keeps its
    // stored colours and needs no trial.
    for (int seed = 1; seed <= NUM_TRIAL_DEALINGS && !layout.manual; ++seed) {
        LevelData dealt = level;
        LevelGenerator::colorForAttempt(dealt, seed);
        checkHanging(dealt.grid);
    }
}

void checkPopTargets(const LevelData& level)
{
    const auto& targets = level.meta.objective.targets;
    demand(BubbleCode::isStandard(targets[0].type) && targets[0].isInUse() && !targets[1].isInUse() &&
               !targets[2].isInUse(),
           "pop_bubbles must have one target, a colour");
    demand(std::ranges::none_of(level.grid, BubbleCode::isCollectible, &BubbleDef::code),
           "pop_bubbles must have no collectibles");
    // Among all the dealings of a grid there is always one that comes short.
    demand(level.meta.layout.manual, "pop_bubbles must not be dealt anew for each attempt");
    // Only open bubbles count, as a concealed one of that colour has another code. More than the
    // amount is fine here, unlike in checkFreeTargets().
    demand(countOf(level.grid, targets[0].type) >= targets[0].amount,
           "the grid must hold the amount to be popped");
    demand(level.meta.tutorial != "objective_pop_bubbles" || targets[0] == Target{BubbleCode::COLOR1, 70},
           "the tutorial of pop_bubbles must ask for 70 red");
}

void checkFreeTargets(const LevelData& level)
{
    const auto& targets = level.meta.objective.targets;
    demand(targets[0].isInUse(), "free_targets must have a first target");
    for (const Target& target : targets) {
        if (!target.isInUse())
            continue;
        // The count includes the target itself, so 1 means that no other target has the same type.
        demand(BubbleCode::isCollectible(target.type) &&
                   std::ranges::count(targets, target.type, &Target::type) == 1,
               "each target of free_targets must be another collectible");
        demand(countOf(level.grid, target.type) == target.amount, "the grid must hold each target's amount");
    }
    for (const BubbleDef& def : level.grid) {
        // A match with an unused target cannot slip through, because checkObjective() has already
        // made sure that the type of such a target is absent from the grid.
        demand(!BubbleCode::isCollectible(def.code) ||
                   std::ranges::count(targets, def.code, &Target::type) > 0,
               "every collectible must be a target");
    }
}

void checkObjective(const LevelData& level)
{
    const Objective& objective = level.meta.objective;
    const auto& stars = objective.scoreStars;
    demand(0 < stars[0] && stars[0] < stars[1] && stars[1] < stars[2],
           "the star scores must be positive and rise");
    demand(objective.numMoves > 0 && objective.numMoves <= MAX_MOVES, "there must be 1 to 999 moves");
    for (const Target& target : objective.targets) {
        // An unused target still gets written to the level file, so its type has to be a valid
        // code too.
        demand(target.isInUse() || (target.type > 0 && target.type < BubbleCode::MAX &&
                                    countOf(level.grid, target.type) == 0),
               "an unused target's type must be from 1 to 59 and absent from the grid");
    }
    // These run after the loop above, whose rule on unused targets they build on.
    if (objective.levelObjective == LevelObjective::PopBubbles)
        checkPopTargets(level);
    if (objective.levelObjective == LevelObjective::FreeTargets)
        checkFreeTargets(level);
}

/// The tutorials of the level's objective and of its special bubbles. Clearing is taught with popping.
std::set<std::string> tutorialsNeededBy(const LevelData& level)
{
    std::set<std::string> needed;
    if (const LevelObjective objective = level.meta.objective.levelObjective;
        objective != LevelObjective::ClearBubbles)
        needed.insert("objective_" + std::string(toText(objective)));
    // A bubble adds at most one tutorial, by the first kind that fits. Collectibles ask for the
    // tutorial of free_targets whatever the level's objective is.
    for (const BubbleDef& def : level.grid) {
        if (BubbleCode::isObstacle(def.code))
            needed.insert("special_obstacle");
        else if (BubbleCode::isBreakable(def.code))
            needed.insert("special_breakable_" + std::to_string(BubbleCode::getHitPoints(def.code)) + "hp");
        else if (BubbleCode::isLineblast(def.code))
            needed.insert("special_lineblast");
        else if (BubbleCode::isConcealed(def.code))
            needed.insert("special_concealed");
        else if (BubbleCode::isCollectible(def.code))
            needed.insert("objective_free_targets");
    }
    return needed;
}

/// The codes of a level's grid, but that a bubble whose colour is dealt, on each attempt or once by the
/// baker, is only that: a bubble, or a concealed one. Those have negative codes, and so differ from the
/// bubbles of a drawn colour.
std::vector<int> shapeOf(const LevelSource& source, const LevelData& level)
{
    const bool isDealtOnce = level.meta.layout.manual;
    // In a level dealt anew, every row counts as dealt. In a manual one only the generated rows at
    // the top do: with 4 of them, rows 0 to 3.
    const int numDealtRows =
        !isDealtOnce ? level.grid.height() : (source.generated ? source.generated->layout.numRows : 0);
    std::vector<int> shape;
    for (const BubbleDef& def : level.grid) {
        const bool isDealt = def.cell.y < numDealtRows && BubbleCode::isColored(def.code);
        // A dealt red and a dealt blue both become -1, while a drawn red stays 1. Two grids that
        // differ only in dealt colours therefore have the same shape.
        shape.push_back(isDealt ? -withoutColor(def.code) : def.code);
    }
    return shape;
}

/// A connected set of visible bubbles of one colour: what one shot pops at most, before drops.
struct Group {
    int color = BubbleCode::NONE;
    int size = 0;
    Point cell;
};

/// Only a grid that is played as it is stored has groups of its own; one dealt anew has none.
std::vector<Group> fixedGroupsOf(const LevelData& level)
{
    std::vector<Group> groups;
    if (!level.meta.layout.manual)
        return groups;
    // Works on a copy, with both flags set afresh from the codes, so that nothing left over from
    // earlier steps hides a bubble from the search.
    LevelGrid grid = level.grid;
    for (BubbleDef& def : grid) {
        def.isEmpty = BubbleCode::isEmpty(def.code);
        def.marked = false;
    }
    for (const BubbleDef& def : grid) {
        // Bubbles marked by an earlier search are passed over, so a group is listed once, under
        // its first cell in the order of the grid. This relies on groupAt() marking what it finds.
        if (BubbleCode::isStandard(def.code) && !def.marked)
            groups.push_back({def.code, static_cast<int>(groupAt(grid, def.cell).size()), def.cell});
    }
    return groups;
}

std::string describe(const Group& group)
{
    return std::to_string(group.size) + " " + symbolOf(group.color) + " from row " +
           std::to_string(group.cell.y) + ", column " + std::to_string(group.cell.x);
}

} // namespace

void checkFinale(const LevelSource& source, const LevelData& level)
{
    const int id = level.meta.id;
    // All that follows applies to the last level of a stage, so other levels pass unseen.
    if (!StageInfo::isFinale(id))
        return;
    demand(StageInfo::levelToStage(id) != 1 || !source.generated,
           "the first stage's last level must be drawn whole, without generated rows");

    const int numColored =
        static_cast<int>(std::ranges::count_if(level.grid, BubbleCode::isColored, &BubbleDef::code));
    const Objective& objective = level.meta.objective;
    for (const Group& group : fixedGroupsOf(level)) {
        // Exactly a quarter is allowed: of 40 coloured bubbles a group may have 10 (40 <= 40), but
        // not 11 (44).
        demand(4 * group.size <= numColored,
               "a stage's last level must have no group of one colour above a quarter of its " +
                   std::to_string(numColored) + " coloured bubbles, as the " + describe(group) + " is");
        for (const Target& target : objective.targets) {
            // Reads as a chain of exceptions: the limit counts only if the level is about popping,
            // the target is in use and the group has its colour. With 70 asked for, a group of 23
            // passes (69) and one of 24 fails (72).
            demand(objective.levelObjective != LevelObjective::PopBubbles || !target.isInUse() ||
                       target.type != group.color || 3 * group.size <= target.amount,
                   "a stage's last level must have no group of the colour to pop above a third of the " +
                       std::to_string(target.amount) + " asked for, as the " + describe(group) + " is");
        }
    }

    // Like the groups, what a shot takes from a grid that is dealt anew at every attempt is the
    // dealing's, not the drawing's.
    if (!level.meta.layout.manual)
        return;
    std::string faults;
    // The faults are joined on one line, because buildLevels() gives each level a line of its own.
    for (const std::string& fault : faultsOf(surveyShots(source, level)))
        faults += (faults.empty() ? "" : "; ") + fault;
    demand(faults.empty(), faults);
}

void checkLevel(const LevelData& level)
{
    // The cells come first: the mirror lookups in checkDealing() take a cell without the grid's
    // size, and so depend on the width demanded here.
    checkCells(level.grid);
    checkHanging(level.grid);
    checkDealing(level);
    checkObjective(level);
}

void checkSequence(std::span<const LevelData> levels)
{
    std::set<std::string> shown{""};
    int number = 0;
    for (const LevelData& level : levels) {
        const std::string name = "level " + std::to_string(level.meta.id) + ": ";
        ++number;
        // The numbers must run 1, 2, 3 without a gap, since a record in the level file is found by
        // its position.
        demand(level.meta.id == number, name + "its number must be " + std::to_string(number));

        const std::string& tutorial = level.meta.tutorial;
        const std::set<std::string> needed = tutorialsNeededBy(level);
        // The tutorials about playing explain nothing that the grid could show, so they may go
        // with any level.
        demand(tutorial.empty() || needed.contains(tutorial) ||
                   std::ranges::count(PLAY_TUTORIALS, tutorial) > 0,
               name + "\"" + tutorial + "\" must be a tutorial of something in the level");
        // Entered before the check below, so a level may bring the tutorial it needs itself. It
        // has room for one only, so a level that needs two must find the other in an earlier
        // level.
        shown.insert(tutorial);
        for (const std::string& each : needed)
            demand(shown.contains(each), name + "the tutorial \"" + each + "\" must come first");
    }
}

void checkGridsDiffer(std::span<const LevelSource> sources, std::span<const LevelData> levels)
{
    std::map<std::vector<int>, int> levelByShape;
    for (size_t i = 0; i < levels.size(); ++i) {
        const int number = levels[i].meta.id;
        // emplace() leaves an existing entry alone and returns it, so `first` is the earliest
        // level with this shape, or this level if the shape is new.
        const int first = levelByShape.emplace(shapeOf(sources[i], levels[i]), number).first->second;
        // Equal numbers mean that the level met itself, which holds only while no two levels share
        // a number. buildLevels() makes sure of that by calling checkSequence() first.
        demand(first == number, "level " + std::to_string(number) +
                                    ": its grid must differ from that of level " + std::to_string(first));
    }
}

} // namespace plinkaroo
