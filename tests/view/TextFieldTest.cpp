/*
 * Pins down how a text field lays out its text. The first test takes one field through bounds,
 * fitting, new texts and a larger font, and the second checks that the two nodes which a
 * TextField2 puts into its group share one box and leave together.
 */
#include "view/TextField.h"

#include "engine/graphics/Group.h"
#include "generated/Resources.h"
#include "support/Device.h"

#include <gmock/gmock.h>

namespace plinkaroo {
namespace {

TEST(TextField, ShowsItsTextOnceItHasBoundsAndKeepsTheFittedSize)
{
    Device device;
    Group group;
    auto& field = runtime().root().add<TextField>(group, res::HUD_FONT, Align::Start, false);

    field.setText("555").align9(Align::End, Align::End);
    EXPECT_EQ(field.sprite().text(), "");

    // Bounds are what the text was waiting for. The sprite's position drops the fractions of the
    // corner: 10.7, 20.2 becomes 10, 20.
    field.setBounds(Box::ofSize(10.7, 20.2, 99.9, 200));
    EXPECT_EQ(field.sprite().text(), "555");
    EXPECT_EQ(field.sprite().position, Vec2(10, 20));
    EXPECT_TRUE(field.redraw());

    const int fitted = field.fit().fontSize();
    EXPECT_FALSE(field.redraw());
    // A shorter text leaves room for a larger font, yet the fitted size must stay.
    EXPECT_FALSE(field.setText("").setText("7").redraw());
    EXPECT_EQ(field.fontSize(), fitted);

    // The fitted size sits right on the edge: redraw() gives false at it and true one step above.
    field.setText("555").setFontSize(fitted + 1);
    EXPECT_TRUE(field.redraw());
}

TEST(TextField, BothLayersOfADialogTextCoincideAndGoTogether)
{
    Device device;
    Group group;
    TextField& field =
        runtime().root().add<TextField2>(group, res::DIALOG_FONT_A, res::DIALOG_FONT_B, Align::Center, true);
    field.setBounds({40, 50, 340, 250})
        .setText("Clear all of the bubbles")
        .fit()
        .align9(Align::Center, Align::End);

    const std::vector<Node*> layers = group.children();
    ASSERT_EQ(layers.size(), 2U);
    EXPECT_EQ(layers[0]->bounds(), layers[1]->bounds());
    EXPECT_NEAR(layers[1]->bounds().maxY, 250, 1e-6);

    field.free();
    device.frames(1);
    EXPECT_THAT(group.children(), testing::IsEmpty());
}

} // namespace
} // namespace plinkaroo
