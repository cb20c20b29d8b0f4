/*
 * Reads the stage files of a folder into level sources, and writes tuned values back into the same
 * text. Reading goes line by line: the first word selects the statement, a `level` statement
 * starts a new entry, and the statements after it fill the last entry. Key and flag statements go
 * through Options, whose readers remove what they understand, so that a leftover word is reported
 * as a mistake. Writing walks the lines again and replaces only the `tuned` ones.
 */
#include "bake/levels/StageFiles.h"

#include "bake/levels/GridText.h"
#include "bake/support/Files.h"
#include "bake/support/Words.h"
#include "engine/core/Strings.h"

#include <algorithm>
#include <map>
#include <set>

namespace plinkaroo {
namespace {

/// No colour, no special bubble, and so in no grid.
constexpr int UNUSED_TARGET_TYPE = BubbleCode::MAX_COLOR;
// Small enough for a 32-bit int, so that the cast in toInteger can't overflow.
constexpr double LARGEST_NUMBER = 1e9;

Error unexpected(std::string_view word)
{
    return Error("did not expect \"" + std::string(word) + "\"");
}

double toNumber(std::string_view text)
{
    const auto number = readNumber(text);
    if (!number || *number < 0 || *number > LARGEST_NUMBER)
        throw Error("expected a number, not \"" + std::string(text) + "\"");
    return *number;
}

// A fraction is cut off, not rounded.
int toInteger(std::string_view text)
{
    return static_cast<int>(toNumber(text));
}

/// The words "flag" and "key=value" of a statement. Each is taken once, and none may be left over.
class Options {
public:
    explicit Options(std::string_view text)
    {
        for (const std::string_view word : wordsOf(text)) {
            // A word without "=" has one part and is stored as its own value. A bare "seed" is
            // thus rejected when it is read as a number, and does not pass for 0. If a key is
            // repeated, the last value wins. The views point into the statement's text, which has
            // to outlive this object.
            const auto parts = split(word, '=');
            mValues[parts.front()] = parts.back();
        }
    }

    bool flag(std::string_view name) { return mValues.erase(name) > 0; }
    double number(std::string_view key) { return toNumber(take(key)); }
    int integer(std::string_view key) { return toInteger(take(key)); }

    /// "1-3", or "2" for "2-2".
    std::pair<int, int> range(std::string_view key)
    {
        // A single number is both the front and the back of the split, and an absent key gives 0
        // to 0.
        const auto ends = split(take(key), '-');
        return {toInteger(ends.front()), toInteger(ends.back())};
    }

    /// A key that is absent reads as 0.
    std::string_view take(std::string_view key)
    {
        const auto node = mValues.extract(key);
        return node ? node.mapped() : "0";
    }

    // Call it after the readers have taken their words; anything still here was misspelt or
    // doesn't belong to the statement.
    void expectNoMore() const
    {
        if (!mValues.empty())
            throw unexpected(mValues.begin()->first);
    }

private:
    std::map<std::string_view, std::string_view> mValues;
};

LevelObjective objectiveNamed(std::string_view name)
{
    using enum LevelObjective;
    for (const LevelObjective objective : {ReachScore, ClearBubbles, PopBubbles, FreeTargets}) {
        if (toText(objective) == name)
            return objective;
    }
    throw unexpected(name);
}

// After the objective's name come pairs of an amount and a symbol, up to the number of targets.
// Targets without a pair get the unused type, and a pair too many is rejected as leftover text.
void readObjective(std::string_view text, Objective& objective)
{
    objective.levelObjective = objectiveNamed(takeWord(text));
    for (Target& target : objective.targets) {
        target.type = UNUSED_TARGET_TYPE;
        if (!text.empty()) {
            target.amount = toInteger(takeWord(text));
            target.type = codeOfSymbol(takeWord(text));
        }
    }
    if (!text.empty())
        throw unexpected(text);
}

void readDealing(Options& options, LevelLayout& layout)
{
    layout.manual = options.flag("once");
    layout.symmetricLayout = options.flag("mirrored");
    // "motley" is taken only if the level is mirrored. Without "mirrored" it stays in the options
    // and expectNoMore rejects it.
    layout.symmetricColors = layout.symmetricLayout && !options.flag("motley");
    layout.optimizeMatches = options.flag("optimised");
}

void readShape(Options& options, LayoutDefinition::Layout& layout)
{
    layout.randomSeed = options.integer("seed");
    layout.numRows = options.integer("rows");
    // "walls=1-3" sets the minimum to 1 and the maximum to 3.
    std::tie(layout.minDistWall, layout.maxDistWall) = options.range("walls");
    layout.stairstep = options.flag("stairs");
    layout.holesProbability = options.number("holes");
}

void readPlacement(Options& options, Placement& placement)
{
    placement.probability = options.number("chance");
    std::tie(placement.minClusterSize, placement.maxClusterSize) = options.range("cluster");
    placement.clusterHorizontal = options.flag("horizontal");
}

void readTuning(Options& options, LevelSource& level)
{
    Objective& objective = level.meta.objective;
    objective.numMoves = options.integer("moves");
    const auto scores = split(options.take("stars"), ',');
    // Checked before the transform, which writes into an array of fixed size. Leaving "stars" out
    // fails here too, because the default "0" is a single score.
    if (scores.size() != objective.scoreStars.size())
        throw Error("expected three star scores");
    std::ranges::transform(scores, objective.scoreStars.begin(), toInteger);
    level.winningSeed = options.integer("win");
}

// Has to stay in step with readTuning, which reads this line back on the next run.
std::string tuningLine(const LevelSource& level)
{
    const Objective& objective = level.meta.objective;
    const auto score = [&](int star) { return std::to_string(objective.scoreStars[star]); };
    return "  tuned moves=" + std::to_string(objective.numMoves) + " stars=" + score(0) + "," + score(1) +
           "," + score(2) + " win=" + std::to_string(level.winningSeed);
}

// The placements live in the definition that "generate" creates, so that statement has to come
// first in the level.
LayoutDefinition& definitionOf(LevelSource& level)
{
    if (!level.generated)
        throw Error("special bubbles are scattered only after \"generate\"");
    return *level.generated;
}

// Takes the options by value, as the branches use them up. A new keyword has to take all its words
// here, or the final check throws.
void readOptions(std::string_view keyword, Options options, LevelSource& level)
{
    if (keyword == "deal") {
        readDealing(options, level.meta.layout);
    } else if (keyword == "generate") {
        // A second "generate" starts from a fresh definition and discards the placements read
        // before it.
        readShape(options, level.generated.emplace().layout);
        level.generated->shuffleTargets = options.flag("shuffled");
    } else if (keyword == "obstacle") {
        readPlacement(options, definitionOf(level).obstacle);
    } else if (keyword == "breakable") {
        readPlacement(options, definitionOf(level).breakable);
        definitionOf(level).breakable.hitPoints = options.integer("hits");
    } else if (keyword == "lineblast") {
        readPlacement(options, definitionOf(level).lineblast);
    } else if (keyword == "conceal") {
        readPlacement(options, definitionOf(level).conceal);
    } else if (keyword == "tuned") {
        readTuning(options, level);
    } else {
        throw unexpected(keyword);
    }
    options.expectNoMore();
}

/// Read here, and not only when the level is built, so that a mistake names its line.
void appendRow(std::string_view row, std::string& drawing)
{
    if (!row.empty()) {
        const auto isRow = [](std::string_view line) { return !withoutMargins(line).empty(); };
        // The row's index is the number of rows already in the drawing that aren't blank: after
        // two rows and a blank line, the next is row 2.
        readRow(row, static_cast<int>(std::ranges::count_if(split(drawing, '\n'), isRow)));
    }
    drawing.append(row) += '\n';
}

void readStatement(std::string_view text, std::vector<LevelSource>& levels)
{
    const std::string_view keyword = takeWord(text);
    if (keyword == "level") {
        // What follows the number is a title, for the reader of the file.
        levels.emplace_back().meta.id = toInteger(takeWord(text));
        return;
    }
    // A statement before the first "level" has nothing to apply to.
    if (levels.empty())
        throw unexpected(keyword);

    LevelSource& level = levels.back();
    if (keyword == "|")
        appendRow(text, level.drawing);
    else if (keyword == "tutorial")
        level.meta.tutorial = text;
    else if (keyword == "objective")
        readObjective(text, level.meta.objective);
    else if (keyword == "colors")
        std::ranges::transform(wordsOf(text), std::back_inserter(level.meta.layout.colors), codeOfSymbol);
    else
        readOptions(keyword, Options(text), level);
}

// Directory iteration has no specified order, so the set sorts the paths. The order is by text:
// "10.txt" comes before "2.txt".
std::set<std::filesystem::path> stageFilesIn(const std::filesystem::path& folder)
{
    std::set<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".txt")
            files.insert(entry.path());
    }
    return files;
}

} // namespace

std::vector<LevelSource> readLevelSources(const std::filesystem::path& folder)
{
    std::vector<LevelSource> levels;
    for (const auto& file : stageFilesIn(folder))
        forEachLine(file, [&](std::string_view line) { readStatement(line, levels); });
    return levels;
}

void writeTuning(const std::filesystem::path& folder, const std::vector<LevelSource>& levels)
{
    for (const auto& file : stageFilesIn(folder)) {
        const std::string before = readSource(file);
        std::string after;
        // Reset for each file, so a `tuned` line ahead of the file's first "level" is copied as it
        // stands.
        auto level = levels.end();
        for (const std::string_view line : split(before, '\n')) {
            // takeWord shortens the view it is given, so it works on a copy and `line` stays whole
            // for the output.
            std::string_view text = line;
            const std::string_view keyword = takeWord(text);
            // An id that isn't in `levels` gives the end iterator, and that level's lines are kept
            // unchanged.
            if (keyword == "level")
                level = std::ranges::find(levels, toInteger(takeWord(text)),
                                          [](const LevelSource& source) { return source.meta.id; });
            after += keyword == "tuned" && level != levels.end() ? tuningLine(*level) : std::string(line);
            after += '\n';
        }
        // The loop ends each piece with a newline, one more than the file had: "a\nb" has become
        // "a\nb\n" and loses the last one again.
        after.pop_back();
        // A file whose text comes out the same is not written.
        if (after != before)
            writeWhole(file, asBytes(after));
    }
}

} // namespace plinkaroo
