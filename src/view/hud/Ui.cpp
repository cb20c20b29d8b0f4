/*
 * Builds the parts that both layouts share and keeps their texts current. init() has to run before
 * resize(), which lets the layout place everything, sizes the texts by wide samples and then
 * writes the real values. Between resizes, updateScore() and updateGoal() rewrite the texts, and
 * one that outgrows its box is fitted again.
 */
#include "view/hud/Ui.h"

#include "engine/core/Strings.h"
#include "game/Game.h"
#include "generated/Resources.h"
#include "view/SpriteSheet.h"

#include <algorithm>

namespace plinkaroo {
namespace {

/// The texts are sized for these.
constexpr int WIDEST_SCORE = 999'999;
constexpr std::string_view WIDEST_COUNT = "000/000";
constexpr std::string_view WIDEST_PERCENTAGE = "100%";

std::string percentage(long long part, int whole)
{
    // Multiplies before it divides, or each share below the whole would come out as 0. The result
    // is rounded down: 2 of 3 gives 66%. A whole of 0 gives 0%.
    return std::to_string(whole > 0 ? std::min(part * 100 / whole, 100LL) : 0) + "%";
}

} // namespace

void Ui::init()
{
    // Behind the sparkles and the collected bubbles, which outlast a change of layout.
    game->getLayerAt(Game::LAYER_HUD).prepend(mGroup);
    addProgressBar();
    addIcon();
    mTextScore = &add<TextField>(mGroup, res::HUD_FONT, mTextAlign, false);
    mTextGoals = &add<TextField>(mGroup, res::HUD_FONT, mTextAlign, false);
}

void Ui::addProgressBar()
{
    mProgressBar.emplace(mGroup, *game);
}

void Ui::addIcon()
{
    mIcon = makeSprite(&mGroup, res::SPRITES, getIconFrame());
}

bool Ui::countsTargets() const
{
    return game->levelObjective == LevelObjective::PopBubbles ||
           game->levelObjective == LevelObjective::FreeTargets;
}

std::string_view Ui::getIconFrame() const
{
    // Read whatever the objective is, so the level's list of targets must not be empty.
    const int code = game->levelData.meta.objective.targets.front().type;
    std::string_view frame;
    if (game->levelObjective == LevelObjective::ClearBubbles)
        frame = SpriteSheet::FRAME_UI_TARGET_CLEAR_ALL_BUBBLES;
    else if (game->levelObjective == LevelObjective::PopBubbles)
        frame = SpriteSheet::pick(SpriteSheet::sequence_ui_target_collect_colorxxx, code);
    else if (game->levelObjective == LevelObjective::FreeTargets)
        frame = SpriteSheet::pick(SpriteSheet::sequence_ui_target_free_collectiblexxx,
                                  BubbleCode::getCollectible(code));
    // The star also stands in for a target that has no icon, since collected bubbles need one to fly to.
    return frame.empty() ? SpriteSheet::FRAME_UI_TARGET_REACH_SCORE : frame;
}

void Ui::resize()
{
    // The order matters: the layout may set the texts' boxes here, the samples are fitted into
    // those, and the updates then replace the samples.
    arrange();
    prefitText();
    updateScore();
    updateGoal();
}

void Ui::prefitText()
{
    mTextScore->setText(groupDigits(WIDEST_SCORE));
    mTextGoals->setText(countsTargets() ? WIDEST_COUNT : WIDEST_PERCENTAGE);
    for (TextField* field : {mTextScore, mTextGoals})
        field->fit();
    alignText();
    shareFontSize();
}

void Ui::alignText()
{
    for (TextField* field : {mTextScore, mTextGoals})
        field->align9(mTextAlign, Align::Center, false);
}

void Ui::updateScore()
{
    refitOnOverflow(mTextScore->setText(groupDigits(game->score)));
    mProgressBar->updateProgress();
    // Here the goal follows the score, so updateGoal() has no branch for it. The whole is the last
    // star's score, not the first's.
    if (game->levelObjective == LevelObjective::ReachScore)
        mTextGoals->setText(percentage(game->score, game->scoreStars.back()));
}

void Ui::updateGoal()
{
    if (countsTargets()) {
        // The count goes up as targets go: with 9 of 12 remaining, the text is "3/12".
        const int total = game->numInitialCollectibles;
        mTextGoals->setText(std::to_string(total - game->numRemainingCollectibles) + "/" +
                            std::to_string(total));
    } else if (game->levelObjective == LevelObjective::ClearBubbles) {
        mTextGoals->setText(percentage(game->numStandardBubblesCleared, game->numStandardBubblesTotal));
    }
    refitOnOverflow(*mTextGoals);
}

void Ui::refitOnOverflow(TextField& field)
{
    if (!field.redraw())
        return;
    // Fitting changes this field alone, so the two sizes have to be evened out afterwards. If they
    // are 24 and 30, both become 24.
    field.fit();
    shareFontSize();
}

void Ui::shareFontSize()
{
    const int size = std::min(mTextScore->fontSize(), mTextGoals->fontSize());
    mTextScore->setFontSize(size);
    mTextGoals->setFontSize(size);
}

} // namespace plinkaroo
