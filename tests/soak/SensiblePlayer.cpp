/*
 * Plays by simple rules until a wanted point is reached. On each round getOnUntil looks at what is
 * on top and lets the bot play, taps the open level nearest to the window's centre, or leaves a
 * dialog. A helper that finds nothing to tap yet just returns, and the next round tries again a
 * frame later.
 */
#include "soak/SensiblePlayer.h"

#include "game/Game.h"
#include "map/LevelMap.h"
#include "map/Waypoint.h"
#include "scene/widgets/Widget.h"
#include "support/WholeGame.h"
#include "workshop/bot/Bot.h"

namespace plinkaroo {
namespace {

// Counts rounds of the loop, ten minutes' worth at one frame each; the waits after taps come on
// top.
constexpr int MAX_FRAMES = 10 * 60 * TimeBase::TICK_RATE;
constexpr double SECONDS_FOR_A_TAP = 0.5;

void leaveDialog(WholeGame& game)
{
    // The update dialog's own button leads to the store.
    const bool hasOk = game.top().findChild<Widget>(btn::OK) && !game.isAt<DialogNewVersion>();
    const Widget& button = game.widget(hasOk ? btn::OK : btn::CLOSE);
    if (button.get_enabled() && !button.isLocked()) {
        game.tapAt(button.art().centerInWindow());
        game.wait(SECONDS_FOR_A_TAP);
    }
}

void chooseNearestLevel(WholeGame& game)
{
    const auto distanceOf = [](const Waypoint* node) {
        return glm::distance(node->art().centerInWindow(), windowBox().center());
    };
    std::vector<const Waypoint*> open;
    game.map().forEachChild<Waypoint>([&](const Waypoint& node) {
        if (node.isEnabled())
            open.push_back(&node);
    });
    if (!open.empty()) {
        game.tapAt(game.reach(*std::ranges::min(open, {}, distanceOf)));
        game.wait(SECONDS_FOR_A_TAP);
    }
}

void getOnUntil(WholeGame& game, bool (*isThere)())
{
    Bot bot(CAREFUL);
    for (int frame = 0; !isThere(); ++frame) {
        require(frame < MAX_FRAMES, "a sensible player is stuck");
        if (game.isAt<ScreenGame>())
            bot.act(game.play(), game.host());
        else if (game.isAt<ScreenMap>())
            chooseNearestLevel(game);
        else if (game.top().isRunning() && dynamic_cast<AbstractDialog*>(&game.top()))
            leaveDialog(game);
        game.frames(1);
    }
}

} // namespace

void getOnToALevel(WholeGame& game)
{
    getOnUntil(game, [] {
        return WholeGame::isAt<ScreenGame>() && WholeGame::play().gamePhase == GamePhase::Playing;
    });
}

void getOnAndPassALevel(WholeGame& game)
{
    // Play has to be reached first: with the pass dialog of an earlier level still on top, the
    // second condition would hold at once and no level would be passed.
    getOnToALevel(game);
    getOnUntil(game, WholeGame::isAt<DialogLevelPass>);
}

} // namespace plinkaroo
