/*
 * Draws the crash page and handles presses on it, relying on as little of the game as it can.
 * show() halts time, lets go of the GPU and the sound, and hands a page to the runtime. draw()
 * composes the picture, the exit button and the apology into one image, and a part that fails is
 * left out without stopping the others.
 */
#include "app/crash/CrashInfo.h"

#include "app/SoundManager.h"
#include "engine/graphics/Picture.h"
#include "engine/text/Text.h"
#include "generated/Resources.h"

#include <algorithm>
#include <array>

namespace plinkaroo {
namespace {

using Apology = CrashInfo::Apology;

/// Kept here and not in the string table, which may be the very thing that broke. French sets a
/// no-break space before its exclamation marks.
constexpr std::array<Apology, 9> APOLOGIES{{
    {"en", "Aw, Snap!", "Oops, there was a problem! This shouldn't happen. Please reload the game!"},
    {"de", "Oh nein!",
     "Hoppla, da gab es ein Problem! Das sollte nicht passieren. Starte das Spiel bitte neu!"},
    {"fr", "Aïe aïe aïe\u00A0!",
     "Oups, il y a eu un problème\u00A0! Ça n'aurait pas dû arriver. Relance le jeu, s'il te plaît\u00A0!"},
    {"it", "Oh no!",
     "Ops, c'è stato un problema! Non sarebbe dovuto succedere. Riavvia il gioco, per favore!"},
    {"es", "¡Oh, no!", "¡Se ha producido un problema! Esto no debería ocurrir. ¡Vuelve a cargar el juego!"},
    {"pt", "Poxa!", "Ops, ocorreu um problema! Isso não deveria acontecer. Reinicie o jogo!"},
    {"tr", "Hata!", "Eyvah, bir sorun çıktı! Bu olmamalıydı. Oyunu yeniden başlat!"},
    {"pl", "Niedobrze!", "Ups, wystąpił problem! To nie powinno się zdarzyć. Uruchom grę ponownie!"},
    {"nl", "O jee!", "Oeps, er ging iets mis! Dat had niet mogen gebeuren. Start de game opnieuw!"},
}};

/// Fractions of the window: the puppy's height in landscape, its width in portrait, how far above the
/// middle it sits, and the margin at either side of the message.
constexpr double PUPPY_HEIGHT = 0.5;
constexpr double PUPPY_WIDTH = 0.75;
constexpr double PUPPY_LIFT = 0.15;
constexpr double MESSAGE_MARGIN = 0.05;

constexpr int TITLE_SIZE = 50;
constexpr int MESSAGE_SIZE = 36;
constexpr double TITLE_BELOW_PUPPY = 20;
constexpr double MESSAGE_BELOW_PUPPY = 80;
constexpr double TEXT_BOX_HEIGHT = 200;
/// With less room than this below the puppy, the whole apology shrinks.
constexpr double APOLOGY_HEIGHT = 180;
constexpr int MIN_FONT_SIZE = 8;

// Only an exact match counts: "de" finds German, "de-AT" falls back to the first entry. English
// must therefore stay first.
const Apology& apologyFor(std::string_view language)
{
    const auto* found = std::ranges::find(APOLOGIES, language, &Apology::language);
    return found != APOLOGIES.end() ? *found : APOLOGIES.front();
}

Vec2 sizeOf(ResourceId picture)
{
    const PackEntry& entry = assetRegistry().entry(picture);
    return {entry.width, entry.height};
}

// Takes a 200 by 300 picture in a 1000 by 600 window: half the height gives a scale of 1, and the
// box reaches from y 60 to 360. A square window is treated as portrait.
Box puppyBox(Vec2 window)
{
    const Vec2 own = sizeOf(res::SAD_DOG);
    const Vec2 size =
        own * (window.x > window.y ? PUPPY_HEIGHT * window.y / own.y : PUPPY_WIDTH * window.x / own.x);
    return Box::ofSize((window - size) / 2.0 - Vec2{0, PUPPY_LIFT * window.y}, size);
}

/// Smaller than `fontSize` where the window would cut it off.
void drawText(Picture& page, std::string_view words, double fontSize, const Box& room)
{
    Text text(nullptr, res::MY_FONT);
    text.setText(words);
    text.setBox({room.width(), std::min(room.height(), TEXT_BOX_HEIGHT)});
    text.setLineAlign(Align::Center);
    text.setMultiline(true);
    // The upper limit is kept from falling below the lower one when the apology is scaled down
    // hard.
    text.fit(MIN_FONT_SIZE, std::max(MIN_FONT_SIZE, static_cast<int>(fontSize)));
    text.position = room.min();
    page.draw(text);
}

void drawApology(Picture& page, const Box& room)
{
    const Apology& apology = apologyFor(localisation().language());
    // Offsets and font sizes shrink together. With 90 of the 180 units left, the title sits 10
    // below the puppy at size 25 and the message 40 below at size 18.
    const double scale = std::min(1.0, room.height() / APOLOGY_HEIGHT);
    const auto below = [&](double distance) {
        return Box{room.minX, room.minY + scale * distance, room.maxX, room.maxY};
    };
    drawText(page, apology.title, scale * TITLE_SIZE, below(TITLE_BELOW_PUPPY));
    // The negative inflation insets the box: at a width of 600 the message loses 30 on either
    // side.
    drawText(page, apology.message, scale * MESSAGE_SIZE,
             below(MESSAGE_BELOW_PUPPY).inflated(-MESSAGE_MARGIN * room.width(), 0));
}

} // namespace

std::span<const Apology> CrashInfo::apologies()
{
    // The table is constant and lives as long as the program, so the span stays valid.
    return APOLOGIES;
}

void CrashInfo::show()
{
    timeBase().pause();
    ignoringErrors([] { platform().releaseGpu(); });
    // The error may have come before the sound manager was added, and that must not keep the page
    // from showing.
    ignoringErrors([] { live<SoundManager>().system().stopAll(); });
    runtime().showPage(std::make_unique<CrashInfo>());
}

Image CrashInfo::draw(Point windowSize)
{
    const Vec2 window = windowSize;
    Picture page(windowSize);
    page.fill(WHITE);

    // Stands in when the picture's size can't be read, so the apology still has a place: in a
    // window 900 high it begins at 300. Otherwise the value is replaced before the picture is
    // drawn, so a failed drawing leaves the text where it belongs.
    double puppyBottom = window.y / 3;
    ignoringErrors([&] {
        const Box box = puppyBox(window);
        puppyBottom = box.maxY;
        page.draw(res::SAD_DOG, box);
    });
    ignoringErrors([&] {
        const Vec2 size = sizeOf(res::EXIT);
        // Leaves half a button's width free at the right and half its height above. It is stored
        // before the drawing, so onPress() can still hit it if the picture fails.
        mExitButton = Box::ofSize({window.x - 1.5 * size.x, size.y / 2}, size);
        page.draw(res::EXIT, mExitButton);
    });
    ignoringErrors([&] { drawApology(page, {0, puppyBottom, window.x, window.y}); });
    return page.takeImage();
}

void CrashInfo::onPress(Vec2 position)
{
    if (mExitButton.contains(position))
        runtime().exit();
}

} // namespace plinkaroo
