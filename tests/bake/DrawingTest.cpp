/*
 * Checks the drawing expander from the outside: source text goes in, and the finished SVG text or
 * the error message is compared. The first test hands expressions straight to interpolate(). The
 * others go through the fixture, whose expand() writes the source into a folder that lives for one
 * test and expands the file found there. Parts that a drawing imports have to be written to that
 * folder before expand() runs.
 */
#include "bake/SourceFolder.h"
#include "bake/drawing/Expander.h"
#include "bake/drawing/Expression.h"
#include "engine/core/Error.h"

#include <gmock/gmock.h>

namespace plinkaroo {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

using Cases = std::vector<std::pair<std::string, std::string>>;

TEST(Expression, GivesWhatAnArtistWouldWorkOutByHand)
{
    Scope scope;
    scope.set("x", -3);
    scope.set("tint", std::string("#f00"));
    // x is -3, so {x % 4} giving 1 shows that a remainder does not take the sign of a negative
    // operand. Results keep four decimals and a rounded zero loses its minus sign. A minus in
    // front of a negative value turns into a space, so -{x} prints " 3". The branch not chosen by
    // ?: may name an unknown variable. Angles are in degrees, ramp(3, 2, 6) is (3 - 2) / (6 - 2),
    // and pick(-1, ...) counts from the end.
    for (const auto& [text, expected] : Cases{
             {"{1 + 2 * 3 - 4 / 8} {10 - 3 - 2} {-(1 + x)}", "6.5 5 2"},
             {"{x % 4} {1 / 3} {-0.00001}", "1 0.3333 0"},
             {"{x < 0 && !(x <= -4) || 0} {tint == '#f00'}", "1 1"},
             {"{x > 0 ? unknown : x == -3 ? 'a' : mix(1, 2, 3)}", "a"},
             {"url(#{'skin' + 2})", "url(#skin2)"},
             {"M1,-{x}", "M1, 3"},
             {"{sin(30)} {atan2(1, 0)} {max(1, 5, x)} {ramp(3, 2, 6)}", "0.5 90 5 0.25"},
             {"{keys(-1, 0, 4, 2, 8)} {keys(3, 0, 4, 2, 8, 4, 0)} {keys(9, 0, 4, 2, 8)}", "4 4 8"},
             {"{bounceOut(0)} {bounceOut(1 / 2.75)} {bounceOut(1.5 / 2.75)} {bounceOut(1)}", "0 1 0.75 1"},
             {"{backOut(0)} {backOut(2)} {elasticOut(0)} {elasticOut(1)}", "0 1 0 1"},
             {"{pick(-1, 'a', 'b', 'c')} {mix(tint, #0000ff, 0.5)}", "c #800080"},
             {"{rand(1, 2) == rand(1, 2)} {rand(1, 2) == rand(2, 1)} {rand(1, 2) == rand(12)}", "1 0 0"},
         }) {
        EXPECT_EQ(interpolate(text, scope, standardFunctions()), expected) << text;
    }
}

class DrawingTest : public testing::Test {
protected:
    Drawing expand(const std::string& content) const
    {
        // Each call writes to the same file name, which is why the messages tested below all name
        // drawing.svg.
        return expandDrawing(mFolder.draw("drawing.svg", content), {.variables = Scope()});
    }

    SourceFolder mFolder;
};

TEST_F(DrawingTest, LoopsPartsAndVariablesBecomePlainSvg)
{
    // Ranges include both ends. In a list, ';' ends a record and the last name takes the rest of
    // it, so d becomes "M0 0", space included. A parameter's default may use an earlier one: r='3'
    // makes d 6. An attribute that is no parameter, like opacity, lands on a group around the
    // part. In the box case b is 2 because the caller has no b of its own.
    for (const auto& [source, expected] : Cases{
             {"<for i='1..3'><if test='{i != 2}'><g a='{i}'/></if></for>", R"(<g a="1"></g><g a="3"></g>)"},
             {"<for each='a d' in='1 M0 0; 2 Z;'><g d='{a * 2}{d}'/></for>",
              R"(<g d="2M0 0"></g><g d="4Z"></g>)"},
             {"<let a='1'/><g><let a='2'/></g><g a='{a}'/>", R"(<g></g><g a="1"></g>)"},
             {"<define name='dot' r='1' d='{2 * r}'><use id='{uid}' d='{d}'/></define><dot/><dot r='3' "
              "opacity='.5'/>",
              R"(<use id="1" d="2"></use><g opacity=".5"><use id="2" d="6"></use></g>)"},
             // A part's parameter does not hide a variable from the children that its caller wrote.
             {"<define name='box' a='1' b='2'><children/></define><let a='7'/><box><g a='{a}{b}'/></box>",
              R"(<g a="72"></g>)"},
         }) {
        EXPECT_EQ(expand(source).picture.shapes, expected) << source;
    }
}

TEST_F(DrawingTest, AnImportBringsItsDefinitionsOnceAndLeavesItsShapes)
{
    // The inner href is resolved from the folder of a.svg, not from that of the drawing. The rect
    // must vanish, since an import leaves shapes behind.
    mFolder.draw("parts/a.svg", "<import href='b.svg'/><rect/>");
    mFolder.draw("parts/b.svg", "<let size='4'/><defs><g id='b'/></defs>");
    const Drawing drawing = expand("<import href='parts/a.svg'/><import href='parts/b.svg'/><g a='{size}'/>");
    EXPECT_EQ(drawing.imported, R"(<defs><g id="b"></g></defs>)");
    EXPECT_EQ(drawing.picture.shapes, R"(<g a="4"></g>)");
}

// Four frames give t the values 0, 1/3, 2/3 and 1, whereas phase divides by the number of frames
// and ends at 3/4, so a looping clip does not show its first picture twice.
TEST_F(DrawingTest, AClipNumbersItsFramesAndRunsItsClocks)
{
    const Drawing drawing =
        expand("<clip name='pop/' from='1' to='4' width='5' height='5'><g a='{t} {phase}'/></clip>");
    ASSERT_EQ(drawing.frames.size(), 4);
    EXPECT_EQ(drawing.frames.front().name, "pop/0001");
    EXPECT_EQ(drawing.frames.front().shapes, R"(<g a="0 0"></g>)");
    EXPECT_EQ(drawing.frames.back().shapes, R"(<g a="1 0.75"></g>)");
}

TEST_F(DrawingTest, AFaultIsReportedWithFileLineAndCause)
{
    for (const auto& fault : Cases{
             {"<g a='{size}'/>", "unknown variable 'size'"},
             {"<g a='{1 +}'/>", "a value is missing"},
             {"<g a='{1 / 0}'/>", "infinite"},
             {"<g a='{sin(1, 2)}'/>", "sin()"},
             {"<g a='1' a='2'/>", "twice"},
             {"<g></h>", "mismatch"},
             {"<tre/>", "<tre>"},
             {"<for each='x y' in='1 2 3'/>", "2 values"},
             {"<import href='gone.svg'/>", "gone.svg"},
             {"<define name='loop'><loop/></define><loop/>", "uses itself"},
             {"<for i='1..2'><frame name='a' width='1' height='1'/></for>", "already a frame"},
             {"<glyph size='9' characters='Ж'/>", "lacks a character"},
         }) {
        EXPECT_THAT([&] { expand("\n" + fault.first); },
                    ThrowsMessage<Error>(AllOf(HasSubstr("drawing.svg:3: "), HasSubstr(fault.second))));
    }

    // A fault inside an imported part has to name two places: the line in the part's own file and
    // the line that used the part, here the second line of the content.
    mFolder.draw("parts.svg", "<define name='dot'><g a='{oops}'/></define>");
    EXPECT_THAT(
        [&] { expand("<import href='parts.svg'/>\n<dot/>"); },
        ThrowsMessage<Error>(AllOf(HasSubstr("parts.svg:2: "), HasSubstr("drawing.svg:3: in <dot>"))));
}

} // namespace
} // namespace plinkaroo
