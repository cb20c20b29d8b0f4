/*
 * Books a passed level and then shows the result. onShow() updates the saved game before it fills
 * in the score and creates the hidden stars; onActivate() reveals them one by one and asks for the
 * advert last. recordPass() also sets mPassFirstTime, which result() needs when a button closes
 * the dialog.
 */
#include "scene/dialogs/DialogLevelPass.h"

#include "app/SaveGame.h"
#include "app/SoundManager.h"
#include "board/StageInfo.h"
#include "engine/core/Strings.h"
#include "view/TextField.h"

#include <algorithm>

namespace plinkaroo {
namespace {

constexpr Vec2 GIRL_CORNER{134, 383};
constexpr Box SCORE_BOX = Box::ofSize(53, 730, 540, 110);

/// The stars stand on a circle round this point, counted from the princess's centre.
constexpr Vec2 STAR_ARC_OFFSET{0, -20};
/// From one star to the next, by their number.
constexpr std::array<double, SaveGame::MAX_STARS + 1> DEGREES_BETWEEN_STARS{0, 0, 40, 38};
constexpr double SECONDS_BETWEEN_STARS = 0.2;
constexpr double SECONDS_FROM_STARS_TO_ADVERT = 1;

} // namespace

void DialogLevelPass::drawContent()
{
    // Added before the base draws the headline, so that the glitter lies beneath it.
    mGlitter = &content.addSprite(res::DIALOG_GLITTER);
    LevelResultDialog::drawContent();
    mGirl = &content.addSprite(res::DIALOG_PRINCESS_LEVEL_PASS, {}, GIRL_CORNER);
    mScore = &addBody("", SCORE_BOX, false, "score");
    addButton(btn::OK, OK_BOX, str::DialogLevelPass_Button_Ok);
}

void DialogLevelPass::onShow()
{
    LevelResultDialog::onShow();
    live<SoundManager>().fadeOutGameMusic();
    recordPass();

    mScore->setText(groupDigits(score())).fit();
    mGlitter->visible = numStars() == SaveGame::MAX_STARS;
    createStars();
}

void DialogLevelPass::recordPass()
{
    int& storedStars = SaveGame::stars.at(level());
    // A pass can earn no star, so having none does not by itself make a level new.
    mPassFirstTime = level() == SaveGame::level && storedStars == 0;
    // A worse replay keeps the better result: 3 stored stars and 1 earned leave 3.
    storedStars = std::max(storedStars, numStars());
    // Only a first pass opens the next level, and the number stops at NUM_LEVELS.
    if (mPassFirstTime && SaveGame::level < SaveGame::NUM_LEVELS)
        ++SaveGame::level;
    SaveGame::save();
}

void DialogLevelPass::createStars()
{
    // Angles are spread evenly round the top. Three stars have a middle of 1 and stand at 38, 0
    // and -38 degrees; two have 0.5 and stand at 20 and -20. With no stars the loop does not run.
    const double middle = (numStars() - 1) / 2.0;
    for (int i = 0; i < numStars(); ++i)
        createStar((middle - i) * DEGREES_BETWEEN_STARS.at(numStars()));
}

void DialogLevelPass::createStar(double degrees)
{
    const Box girl = mGirl->bounds();
    const Circle arc{girl.center() + STAR_ARC_OFFSET, girl.width() / 2};
    mStars.emplace_back(content, arc, degrees);
}

void DialogLevelPass::onActivate()
{
    LevelResultDialog::onActivate();
    playSfx(res::LEVEL_WIN);
    ZorvaneExtension::submitHighscore(level(), score());

    double delay = 0;
    for (EarnedStar& star : mStars) {
        after(delay, [&star] { star.reveal(); });
        delay += SECONDS_BETWEEN_STARS;
    }
    // After the loop the delay is already one step past the last star. Three stars start at 0, 0.2
    // and 0.4 seconds, and the advert is requested at 1.6.
    after(delay + SECONDS_FROM_STARS_TO_ADVERT, [this] { requestAdvert(); });
}

void DialogLevelPass::onHide()
{
    LevelResultDialog::onHide();
    // onShow() appends a fresh set, so the old stars must go first.
    mStars.clear();
}

void DialogLevelPass::onButtonSelect(std::string_view /*button*/, bool /*on*/)
{
    SaveGame::save();
    close(result());
}

Bag DialogLevelPass::result() const
{
    Bag keys = Bag().set(key::BACK_TO_MAP).set(key::LEVEL_PASS);
    if (StageInfo::isFinale(level()))
        keys.set(key::STAGE_COMPLETE);
    if (mPassFirstTime)
        keys.set(key::FIRST_PASS);
    else
        keys.set(key::SECOND_TRY).set(key::LEVEL, level());
    return keys;
}

} // namespace plinkaroo
