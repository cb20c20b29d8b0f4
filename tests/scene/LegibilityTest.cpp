/*
 * Opens dialogs and overlays in each supported language and checks that their texts can be read.
 * The fixture starts a game in one language, opens a scene from the map with the keys it needs,
 * examines its content and finishes it, which leads back to the map for the next one. The helpers
 * test font size, glyphs and overlaps on the laid-out scene, not on pictures. The last test also
 * switches the language within a running game, to compare each tutorial with the English one.
 */
#include "board/StageInfo.h"
#include "engine/core/Bytes.h"
#include "engine/core/Strings.h"
#include "engine/text/BitmapFont.h"
#include "scene/widgets/ToggleButtonView.h"
#include "support/WholeGame.h"
#include "view/TextField.h"

#include <gmock/gmock.h>

namespace plinkaroo {
namespace {

/// In the pixels of a dialog, which is 650 wide.
constexpr int SMALLEST_EASY_SIZE = 36;
/// Glyphs and buttons end in shadows and empty margins, which may touch.
constexpr double GLYPH_MARGIN = 6;
constexpr double BUTTON_MARGIN = 26;
/// A translation may run longer than the English, but not so long that it reads much smaller. A wording
/// that a native speaker would use comes first, and may take a fourth line where the English takes three.
constexpr double LEAST_SHARE_OF_ENGLISH_SIZE = 0.75;

// The ids under which DialogTutorial is opened. The tests loop over this list, so a tutorial is
// checked only if it is named here.
constexpr std::array TUTORIALS{"objective_free_targets", "objective_pop_bubbles", "objective_reach_score",
                               "play_bank_shots",        "play_bouncer",          "play_bubble_swap",
                               "play_how_to_pop",        "special_breakable_1hp", "special_breakable_2hp",
                               "special_breakable_3hp",  "special_concealed",     "special_lineblast",
                               "special_obstacle"};

Box inkOf(const Text& text)
{
    Box ink;
    for (const Text::PlacedGlyph& glyph : text.layout().glyphs) {
        // Two transforms lead from a glyph's own quad to the space of the text's parent: first its
        // place in the layout, then the transform of the text.
        const Box quad = (text.transform() * text.layout().placementOf(glyph))(glyph.frame->quad);
        ink.add(quad.min());
        ink.add(quad.max());
    }
    return ink.inflated(-GLYPH_MARGIN, -GLYPH_MARGIN);
}

bool collide(const Box& a, const Box& b)
{
    // The comparisons are strict, so boxes that only share an edge do not collide: 0 to 10 and 10
    // to 20 stand clear of each other.
    return a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY;
}

void expectEasyToRead(const Group& group)
{
    for (const Node* node : group.children()) {
        // Groups are searched to any depth, so texts inside buttons are tested as well.
        if (const auto* inner = dynamic_cast<const Group*>(node))
            expectEasyToRead(*inner);
        const auto* text = dynamic_cast<const Text*>(node);
        if (!text)
            continue;
        EXPECT_NE(text->text(), "");
        EXPECT_THAT(text->text(), testing::Not(testing::HasSubstr("::")));
        EXPECT_GE(text->fontSize(), SMALLEST_EASY_SIZE) << text->text();
        // takeCodePoint() removes what it reads from the front of rest, which ends the loop. Going
        // by code points and not by bytes keeps accented letters whole.
        for (std::string_view rest = text->text(); !rest.empty();)
            EXPECT_NE(text->font().findGlyph(takeCodePoint(rest)), nullptr) << text->text();
    }
}

void expectTextsStandClear(Scene& scene)
{
    // Holds the boxes met so far. The widgets go in first, then each text is tested against all of
    // them and added, so every pair of texts is compared once. Widgets are not compared with each
    // other.
    std::vector<Box> taken;
    scene.forEachChild<Widget>([&](const Widget& widget) {
        // Only the height is reduced by the margin; the width counts in full.
        taken.push_back(widget.art().group()->transform()(widget.art().bounds()).inflated(0, -BUTTON_MARGIN));
    });
    scene.forEachChild<TextField>([&](const TextField& field) {
        const Box ink = inkOf(field.sprite());
        EXPECT_TRUE(std::ranges::none_of(taken, [&](const Box& box) { return collide(ink, box); }))
            << field.text();
        taken.push_back(ink);
    });
}

void speak(const std::string& language)
{
    // The language is chosen before the strings are read and imported.
    localisation().selectLanguage(language);
    localisation().importStrings(asText(assetRegistry().data(res::STRINGS)));
}

class Legibility : public testing::TestWithParam<std::string> {
protected:
    template <typename T>
    void read(const Bag& keys = {})
    {
        // Starts from the map and returns to it by finish(), so calls can follow one another in a
        // single game.
        mGame.waitFor<ScreenMap>().openChild(sceneKind<T>(), keys);
        Scene& scene = mGame.waitFor<T>();
        expectEasyToRead(scene.content);
        expectTextsStandClear(scene);
        scene.finish();
    }

    // Objectives without a target, such as reaching a score, leave the target at NONE.
    void readObjective(LevelObjective kind, int target = BubbleCode::NONE)
    {
        const LevelMeta meta{.objective = {.levelObjective = kind, .targets = {{{target, 1}}}}};
        read<OverlayLevelObjective>(Bag().set(key::LEVEL, 1).set(key::META, meta));
    }

    /// The size of a tutorial's text, once it is known to be the largest at which the text fits its box.
    int tutorialSize(const std::string& tutorial)
    {
        mGame.waitFor<ScreenMap>().openChild(sceneKind<DialogTutorial>(),
                                             Bag().set(key::TUTORIAL_ID, tutorial));
        Scene& scene = mGame.waitFor<DialogTutorial>();
        auto& body = *scene.findChild<TextField>();
        const int size = body.fontSize();
        // At its present size the text must need no change. One size larger, redraw() has to
        // return true, which the test takes as the sign that the text no longer fits. The old size
        // is then put back.
        EXPECT_FALSE(body.redraw()) << body.text();
        body.setFontSize(size + 1);
        EXPECT_TRUE(body.redraw()) << body.text() << " fits at " << size + 1;
        body.setFontSize(size);
        scene.finish();
        return size;
    }

    WholeGame mGame{{.level = 1, .language = GetParam()}};
};

INSTANTIATE_TEST_SUITE_P(In, Legibility,
                         testing::Values("de", "en", "es", "fr", "it", "nl", "pl", "pt", "tr"),
                         [](const auto& run) { return run.param; });

TEST_P(Legibility, EveryTextOfEveryDialogAndOverlayIsLargeWholeAndClearOfTheOthers)
{
    // The lowest and the highest level give the shortest and the longest numbers, with scores from
    // 888 up to 1000 * 888 = 888000.
    for (const int level : {1, StageInfo::NUM_LEVELS}) {
        const Bag result =
            Bag().set(key::LEVEL, level).set(key::SCORE, level * 888).set(key::NUM_STARS_EARNED, 3);
        read<DialogPause>(result);
        read<DialogLevelPass>(result);
        read<DialogLevelFail>(result);
    }
    read<DialogSettings>();
    read<DialogGameOver>();
    read<DialogNewVersion>();
    read<OverlayExit>();
    for (const std::string tutorial : TUTORIALS)
        read<DialogTutorial>(Bag().set(key::TUTORIAL_ID, tutorial));

    for (int stage = 1; stage <= StageInfo::NUM_STAGES; ++stage) {
        read<OverlayNewStage>(Bag().set(key::STAGE, stage));
        read<DialogStageComplete>(Bag().set(key::STAGE, stage));
    }

    readObjective(LevelObjective::ClearBubbles);
    readObjective(LevelObjective::ReachScore);
    for (int color = BubbleCode::COLOR1; color < BubbleCode::MAX_COLOR; ++color)
        readObjective(LevelObjective::PopBubbles, color);
    for (const int kind : {1, 2, 3})
        readObjective(LevelObjective::FreeTargets, BubbleCode::COLLECTIBLE + kind);
}

TEST_P(Legibility, BothWordsOfASwitchStandAtOneSize)
{
    mGame.waitFor<ScreenMap>().openChild(sceneKind<DialogSettings>());
    // Without this count the test would pass if no switch were found. An ASSERT inside the lambda
    // leaves only the lambda, and the count then falls short as well.
    int numSwitches = 0;
    mGame.waitFor<DialogSettings>().forEachChild<ToggleButtonView>([&](const ToggleButtonView& toggle) {
        std::vector<const Text*> words;
        for (const Node* node : toggle.art().group()->children()) {
            if (const auto* text = dynamic_cast<const Text*>(node))
                words.push_back(text);
        }
        ASSERT_EQ(words.size(), 2U);
        EXPECT_EQ(words[0]->fontSize(), words[1]->fontSize()) << words[0]->text() << ", " << words[1]->text();
        ++numSwitches;
    });
    EXPECT_EQ(numSwitches, 2);
}

TEST_P(Legibility, EveryTutorialReadsNearlyAsLargeAsTheEnglishOne)
{
    for (const std::string tutorial : TUTORIALS) {
        const int size = tutorialSize(tutorial);
        // The whole game changes to English for the second measurement and must change back before
        // the next tutorial is measured.
        speak("en");
        const int english = tutorialSize(tutorial);
        speak(GetParam());
        // If the English text stands at 48, the translation may not go below 0.75 * 48 = 36. For
        // "en" itself both sizes come from the same text.
        EXPECT_GE(size, LEAST_SHARE_OF_ENGLISH_SIZE * english) << tutorial << " against " << english;
    }
}

} // namespace
} // namespace plinkaroo
