/*
 * Looks up a tutorial by its id and shows its picture and text with a single button. One table
 * serves the lookup for the assets to load, for the content to draw and for the picture to
 * release, so those three agree as long as the id in the extras stays the same.
 */
#include "scene/dialogs/DialogTutorial.h"

#include "engine/Runtime.h"

#include <algorithm>

namespace plinkaroo {
namespace {

constexpr Vec2 PICTURE_CORNER{51, 325};
constexpr double PICTURE_SCALE = 1.06640625;
constexpr Box BODY_BOX = Box::ofSize(96, 580, 450, 200);
constexpr Box BUTTON_BOX = Box::ofSize(75, 814, 498, 180);

// One row of the table below: the id that a scene passes as TUTORIAL_ID, with the picture and text
// it selects.
struct Tutorial {
    std::string_view id;
    ResourceId picture;
    StringId text;
};

// A new tutorial needs a row here, and its id must match exactly, including case. Ids should be
// unique, because the search stops at the first match.
constexpr auto TUTORIALS = std::to_array<Tutorial>({
    {"objective_free_targets", res::TUTORIAL_OBJECTIVE_FREE_TARGETS,
     str::DialogFeatureIntro_TutorialId_ObjectiveFreeTargets},
    {"objective_pop_bubbles", res::TUTORIAL_OBJECTIVE_POP_BUBBLES,
     str::DialogFeatureIntro_TutorialId_ObjectivePopBubbles},
    {"objective_reach_score", res::TUTORIAL_OBJECTIVE_REACHSCORE,
     str::DialogFeatureIntro_TutorialId_ObjectiveReachScore},
    {"play_bank_shots", res::TUTORIAL_PLAY_BANK_SHOTS, str::DialogFeatureIntro_TutorialId_PlayBankShots},
    {"play_bouncer", res::TUTORIAL_PLAY_BOUNCER, str::DialogFeatureIntro_TutorialId_PlayBouncer},
    {"play_bubble_swap", res::TUTORIAL_PLAY_BUBBLE_SWAP, str::DialogFeatureIntro_TutorialId_PlayBubbleSwap},
    {"play_how_to_pop", res::TUTORIAL_PLAY_HOW_TO_POP, str::DialogFeatureIntro_TutorialId_PlayHowToPop},
    {"special_breakable_1hp", res::TUTORIAL_SPECIAL_BREAKABLE_1HP,
     str::DialogFeatureIntro_TutorialId_SpecialBreakable1hp},
    {"special_breakable_2hp", res::TUTORIAL_SPECIAL_BREAKABLE_2HP,
     str::DialogFeatureIntro_TutorialId_SpecialBreakable2hp},
    {"special_breakable_3hp", res::TUTORIAL_SPECIAL_BREAKABLE_3HP,
     str::DialogFeatureIntro_TutorialId_SpecialBreakable3hp},
    {"special_concealed", res::TUTORIAL_SPECIAL_CONCEAL, str::DialogFeatureIntro_TutorialId_SpecialConceal},
    {"special_lineblast", res::TUTORIAL_SPECIAL_LINE_BLAST,
     str::DialogFeatureIntro_TutorialId_SpecialLineBlast},
    {"special_obstacle", res::TUTORIAL_SPECIAL_OBSTACLE, str::DialogFeatureIntro_TutorialId_SpecialObstacle},
});

// Returns null for an unknown id. Otherwise the pointer leads into the constant table and stays
// valid for the whole run.
const Tutorial* findTutorial(std::string_view id)
{
    const auto found = std::ranges::find(TUTORIALS, id, &Tutorial::id);
    return found == TUTORIALS.end() ? nullptr : &*found;
}

} // namespace

ResourceId DialogTutorial::getTextureId(std::string_view tutorialId)
{
    const Tutorial* tutorial = findTutorial(tutorialId);
    return tutorial ? tutorial->picture : NO_RESOURCE;
}

void DialogTutorial::onDestroyScene()
{
    releaseArt(getTextureId(getTutorialId()));
}

void DialogTutorial::drawContent()
{
    const Tutorial* tutorial = findTutorial(getTutorialId());
    // getTextureId() answers an unknown id with NO_RESOURCE, but here there would be nothing to
    // draw, so this check must come before the row is used.
    require(tutorial != nullptr, "there is no such tutorial");

    // The scale turns a width of 512 picture pixels into 546 window pixels.
    content.addSprite(tutorial->picture, {}, PICTURE_CORNER).setScale(PICTURE_SCALE);
    addBody(translate(tutorial->text), BODY_BOX, true);
    addButton(btn::OK, BUTTON_BOX, str::DialogFeatureIntro_Button_Ok);
}

void DialogTutorial::onShow()
{
    AbstractDialog::onShow();
    // The button can be tapped while the dialog is still opening; onButtonSelect() then leaves the
    // closing to whenRunning().
    enableButtons(true);
}

void DialogTutorial::onButtonSelect(std::string_view /*button*/, bool /*on*/)
{
    // Switched off first, so that a second tap cannot ask to close again while the first is
    // waiting.
    enableButtons(false);
    whenRunning([this] { close(); });
}

} // namespace plinkaroo
