/*
 * Feeds random input and device events to a running game. act() draws a habit by weight, carries
 * it out and then waits; some deeds call act() again, so that further deeds happen inside an
 * interruption or under an advert. Frames go by through pass(), which calls back after each one,
 * so the caller can check the game frame by frame. Choices are drawn from the one Random handed
 * in, so adding, dropping or reordering a draw changes everything that follows for the same seed.
 */
#include "soak/Monkey.h"

#include "app/SaveGame.h"
#include "app/services/ZorvaneGameServices.h"
#include "game/Game.h"
#include "game/world/World.h"
#include "map/LevelMap.h"
#include "map/Waypoint.h"
#include "scene/widgets/Widget.h"
#include "workshop/bot/Bot.h"

#include <numeric>

namespace plinkaroo {
namespace {

constexpr int MIN_WINDOW_SIDE = 320;
// Limits the freely drawn sizes only; the odd windows go up to 5000.
constexpr int MAX_USUAL_WINDOW_SIDE = 2200;
constexpr auto ODD_WINDOWS = std::to_array<Point>(
    {{320, 320}, {320, 321}, {321, 320}, {320, 4000}, {5000, 320}, {700, 1000}, {1080, 1920}, {3840, 2160}});

constexpr std::array ADVERT_EVENTS{ZorvaneGameServicesEvent::INITIALIZED,
                                   ZorvaneGameServicesEvent::INIT_FAILED,
                                   AdEvent::RECEIVED_AD,
                                   AdEvent::FAILED_TO_RECEIVE_AD,
                                   AdEvent::SCREEN_PRESENTED,
                                   AdEvent::SCREEN_DISMISSED,
                                   AdEvent::LEAVE_APPLICATION,
                                   AdEvent::SHOW_INTERSTITIAL_CALLBACK};

// Sleep and Deactivated are left out because, sent alone, they could leave the game asleep or
// without focus for the deeds that follow. interruptWith posts them together with their opposites.
constexpr std::array WINDOW_EVENTS{Event::Exposed, Event::Resized,           Event::Activated,
                                   Event::Wake,    Event::FullScreenEntered, Event::FullScreenLeft};

constexpr int MAX_PROPER_PLAY_FRAMES = 15 * TimeBase::TICK_RATE;

// Also finds a game that lies under a dialog, unlike isAt<ScreenGame>. Null when there is no game,
// it has no world yet, or its screen is not among the manager's.
Game* shownGame()
{
    auto* game = findLive<Game>();
    return game && game->world && live<ScreenManager>().findChild<ScreenGame>() ? game : nullptr;
}

} // namespace

// The weights are relative and need no particular sum. These add up to 83, so a plain tap makes up
// a little under half of the deeds before the habits are varied. Both references are kept, so the
// game and the random source must outlive the monkey.
Monkey::Monkey(WholeGame& game, Random& random, Callback onFrame)
    : mGame(game),
      mRandom(random),
      mOnFrame(std::move(onFrame)),
      mHabits{{&Monkey::tap, 40},
              {&Monkey::tapTwoThings, 6},
              {&Monkey::pressOnly, 3},
              {&Monkey::releaseOnly, 3},
              {&Monkey::drag, 8},
              {&Monkey::pressBack, 3},
              {&Monkey::resize, 4},
              {&Monkey::pressAnotherKey, 3},
              {&Monkey::loseFocus, 1},
              {&Monkey::fallAsleep, 1},
              {&Monkey::sendWindowEvent, 1},
              {&Monkey::stall, 3},
              {&Monkey::showAdvert, 1},
              {&Monkey::sendAdvertEvent, 2},
              {&Monkey::playProperly, 4}},
      mPatience(random.real(0.02, 0.3))
{
    // Gives this monkey its character. The factor 1 is listed twice and so comes up half the time;
    // tapping ends up at 4, 40 or 120, and a deed of weight 1 at 0.1, 1 or 3.
    for (Habit& habit : mHabits)
        habit.weight *= pickFrom(std::array{0.1, 1.0, 1.0, 3.0}, random);
}

void Monkey::act()
{
    const auto addWeight = [](double sum, const Habit& habit) { return sum + habit.weight; };
    double lot = mRandom.real(0, std::accumulate(mHabits.begin(), mHabits.end(), 0.0, addWeight));
    // Takes weights off the lot until it falls below zero. With weights 40, 6 and 3, a lot of 43
    // goes to 3 and then to -3, which picks the second habit. The search stops short of the last
    // one, which is thus taken if rounding leaves the lot at zero or above, and the end iterator
    // is never dereferenced.
    const auto drawn = std::find_if(mHabits.begin(), mHabits.end() - 1,
                                    [&](const Habit& habit) { return (lot -= habit.weight) < 0; });
    (this->*drawn->deed)();
    hesitate();
}

void Monkey::leave()
{
    mGame.extension.send(AdEvent::SCREEN_DISMISSED);
    mGame.host().post({Event::Wake});
    mGame.host().post({Event::Activated});
    // A second of frames for the game to take in these events, with the callback still running
    // after each.
    pass(TimeBase::TICK_RATE);
}

// Pointer and keys ----------------------------------------------------------------------------------

void Monkey::tap()
{
    const Vec2 at = somewhereInteresting();
    const PointerButton button = anyButton();
    mGame.host().press(at, button);
    // With 0 frames, press and release reach the game together.
    pass(mRandom.integer(0, 4));
    mGame.host().release(at, button);
}

/// Sooner than the first has had its effect.
void Monkey::tapTwoThings()
{
    tap();
    // A button with its default delay reports on the 17th frame after the release, so at most 16
    // frames keep the second deed ahead of it.
    pass(mRandom.integer(0, 16));
    if (chance(0.3))
        pressBack();
    else
        tap();
}

// The pointer stays down through the deeds that follow, until one of them happens to release it.
void Monkey::pressOnly()
{
    const Vec2 at = somewhereInteresting();
    mGame.host().press(at, anyButton());
}

void Monkey::releaseOnly()
{
    const Vec2 at = somewhereInteresting();
    mGame.host().release(at, anyButton());
}

void Monkey::drag()
{
    const Vec2 from = somewhereInteresting();
    const Vec2 to = somewhereInteresting();
    const int numSteps = mRandom.integer(1, 12);
    mGame.host().press(from);
    for (int step = 1; step <= numSteps; ++step) {
        // The last step lands exactly on the target: from 100 to 400 in three steps the pointer
        // visits 200, 300 and 400. The factor 1.0 keeps the division from being one of integers,
        // which would give 0 until the last step.
        mGame.host().move(from + (to - from) * (1.0 * step / numSteps));
        pass(mRandom.integer(0, 2));
    }
    mGame.host().release(to);
}

void Monkey::pressBack()
{
    // Two in a row end the program, and the monkey should mostly get further than that.
    if (WholeGame::top().type() != OverlayExit::ENTITY_TYPE || chance(0.02))
        mGame.host().pressKey(KEY_BACK);
}

void Monkey::pressAnotherKey()
{
    mGame.host().pressKey(chance(0.8) ? KEY_SPACE : mRandom.integer('a', 'z'));
}

/// So that levels are also won, and the routes behind a pass are reached.
void Monkey::playProperly()
{
    Bot bot(CASUAL, mRandom.integer(1, 1000));
    for (int frames = mRandom.integer(1, MAX_PROPER_PLAY_FRAMES); frames > 0; --frames) {
        // Asked before each move, because the level may end or something may open over it in any
        // frame. Away from play the deed ends here without a move.
        if (!WholeGame::isAt<ScreenGame>() || WholeGame::play().gamePhase != GamePhase::Playing)
            return;
        bot.act(WholeGame::play(), mGame.host());
        pass(1);
    }
}

// The device ----------------------------------------------------------------------------------------

Point Monkey::anyWindowSize(Random& random)
{
    if (random.real() < 0.4)
        return pickFrom(ODD_WINDOWS, random);
    // Braces evaluate from left to right, so the width is always drawn before the height.
    return {random.integer(MIN_WINDOW_SIDE, MAX_USUAL_WINDOW_SIDE),
            random.integer(MIN_WINDOW_SIDE, MAX_USUAL_WINDOW_SIDE)};
}

void Monkey::resize()
{
    mGame.host().resize(anyWindowSize(mRandom));
}

void Monkey::interruptWith(Event::Type begin, Event::Type end)
{
    mGame.host().post({begin});
    pass(mRandom.integer(0, 3));
    // May itself be an interruption, so pairs can nest, as in Sleep, Deactivated, Activated, Wake.
    // The closing event is posted whether or not a deed came between.
    if (chance(0.6))
        act();
    mGame.host().post({end});
}

void Monkey::loseFocus()
{
    interruptWith(Event::Deactivated, Event::Activated);
}

void Monkey::fallAsleep()
{
    interruptWith(Event::Sleep, Event::Wake);
}

void Monkey::sendWindowEvent()
{
    mGame.host().post({pickFrom(WINDOW_EVENTS, mRandom)});
}

void Monkey::stall()
{
    // Skips the clock without running frames, so the next frame meets the whole gap at once:
    // mostly up to 0.2 seconds, one time in ten up to ten minutes.
    mGame.host().skipTime(chance(0.9) ? mRandom.real(0, 0.2) : mRandom.real(0, 600));
}

void Monkey::showAdvert()
{
    mGame.extension.send(AdEvent::SCREEN_PRESENTED);
    // Deeds go on while the advert is up, so input and events also arrive at a game that is
    // covered.
    act();
    mGame.extension.send(AdEvent::SCREEN_DISMISSED);
}

void Monkey::sendAdvertEvent()
{
    mGame.extension.send(pickFrom(ADVERT_EVENTS, mRandom));
}

// When and where ------------------------------------------------------------------------------------

void Monkey::pass(int numFrames)
{
    for (int i = 0; i < numFrames; ++i) {
        mGame.frames(1);
        mOnFrame();
    }
}

void Monkey::hesitate()
{
    // mPatience is the chance of a wait of up to two seconds. Otherwise the upper limit is 1, 4 or
    // 20 frames. The lower limit is 0, so two deeds can fall into the same frame.
    pass(mRandom.integer(0, chance(mPatience) ? 2 * TimeBase::TICK_RATE
                                              : pickFrom(std::array{1, 4, 20}, mRandom)));
}

/// A pointer that is held down is also followed outside the window.
Vec2 Monkey::anywhere()
{
    // One time in ten the range grows by half a window on every side: for a width of 1000, from
    // -500 to 1500.
    const double beyond = chance(0.1) ? 0.5 : 0;
    return windowSize() * Vec2{mRandom.real(-beyond, 1 + beyond), mRandom.real(-beyond, 1 + beyond)};
}

/// Also controls that are switched off, hidden, or under a dialog.
Vec2 Monkey::somewhereInteresting()
{
    std::vector<Vec2> places;
    const auto note = [&](const auto& control) { places.push_back(control.art().centerInWindow()); };
    // The top scene alone in most cases, else the whole tree with what lies beneath.
    Entity& scope = chance(0.7) ? WholeGame::top() : runtime().root();
    scope.forEachDescendant<Widget>(note);
    scope.forEachDescendant<MapControl>([&](const MapControl& control) {
        if (control.isEnabled() || chance(0.2))
            note(control);
    });
    if (WholeGame::isAt<ScreenMap>() && chance(0.3)) {
        // The way on, and the ways to other stages, would be lost among twenty nodes.
        const std::string name =
            pickFrom(std::array<std::string, 3>{Waypoint::nameOf(SaveGame::level), "prev", "next"}, mRandom);
        // The map on show need not hold this control, in which case the choice goes on below.
        if (const auto* control = WholeGame::map().findChild<MapControl>(name))
            return control->art().centerInWindow();
    }
    if (const Game* game = shownGame()) {
        places.push_back(game->world->focalPoint);
        // During play, places matter less than directions, so most points are drawn from the whole
        // window and not from the list.
        if (WholeGame::isAt<ScreenGame>() && chance(0.8))
            return chance(0.2) ? game->world->focalPoint : anywhere();
    }
    // The test for an empty list must come first, as pickFrom needs at least one element.
    return places.empty() || chance(0.2) ? anywhere() : pickFrom(places, mRandom);
}

PointerButton Monkey::anyButton()
{
    return chance(0.15) ? PointerButton::Secondary : PointerButton::Primary;
}

} // namespace plinkaroo
