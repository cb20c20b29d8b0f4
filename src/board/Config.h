#pragma once

#include <array>

namespace plinkaroo {

/// The tuning of the game. Lengths are in world units and times in seconds.
struct Config {
    static Config defaults() { return {}; }

    struct Cannon {
        /// To either side of straight up.
        double maxShootingAngleDeg = 80;
        double bulletExitSpeed = 50;
        /// Above the game area's bottom, as a fraction of its height.
        double verticalPositionInsideViewport = 0.2;
        /// The radius with which a shot touches bubbles, so that it can sneak through gaps.
        double sneakRatio = 0.3;
        int maxColorRepeatCount = 2;
        /// The circle in which a press picks the cannon, and how far below the cannon its centre is.
        struct {
            double radius = 3.5;
            double offset = 1;
        } touch;
        struct {
            double swap = 0.3;
            double reload = 0.3;
        } duration;
    } cannon;

    /// The free space between the lowest bubble and the cannon.
    struct Gap {
        struct {
            int ideal = 3; ///< in bubble diameters
        } size;
        struct {
            double increment = 0.5;    ///< of the scroll when the grid came nearer
            double decrement = 2;      ///< of the scroll when bubbles were cleared
            double decrementExtra = 3; ///< of the descent at the start of a level
            double wait = 0.01;        ///< before a decrement, on top of the shot's solve duration
        } duration;
    } gap;

    struct Area {
        double aspect = 0.7; ///< width to height
        double padding = 0;  ///< at either side
    } area;

    struct ShootingLine {
        int reflection = 3; ///< the longest stretch shown after a wall
        int dotSpeed = 3;
        int dotGap = 2;
    } shootingLine;

    struct Points {
        int popBubble = 10;
        int popBubbleBonus = 5; ///< for each step of a combo
        int popBubbleMax = 100;
        int dropBubble = 100;
        int freeTarget = 1000;
        /// In bubbles affected by one shot.
        struct {
            int small = 25;
            int medium = 35;
            int large = 45;
        } bigMatchThreshold;
    } points;

    struct Bouncer {
        /// The rest position is in fractions of the field's width and the game area's height.
        struct Item {
            double x;
            double y;
            int points;
        };
        static constexpr int count = 4;

        double radius = 1;
        int minImpulse = 5;
        /// In the order in which they rise.
        std::array<Item, count> items{
            {{0.875, 0.75, 150}, {0.175, 0.75, 100}, {0.325, 0.825, 200}, {0.725, 0.825, 250}}};
    } bouncer;

    /// The shock wave of a snap, and the springs that hold the grid's bubbles against it.
    struct Snap {
        bool on = true;
        double damping = 0.2;
        double stiffness = 500;
        int radius = 3;       ///< in steps from neighbour to neighbour
        double magnitude = 3; ///< of the impulse, for each step
    } snap;

    /// Whether a shot reports the bubbles that it grazes.
    struct Grace {
        bool on = true;
    } grace;

    struct Pop {
        double delay = 0.1; ///< before the first bubble of a wave goes
        /// The least groups that make such a wave.
        struct {
            int medium = 8;
            int large = 15;
        } size;
        struct {
            double small = 0.2;
            double medium = 0.3;
            double large = 0.5;
        } duration;
    } pop;

    /// A falling bubble. Its sideways impulse goes to a random side; negative is upward.
    struct Drop {
        double radius = 0.85;
        double gravity = 2000;
        double damping = 0.01;
        double elasticity = 0.7;
        int impulseHorizontalMin = 2;
        int impulseHorizontalMax = 4;
        int impulseVerticalMin = -2;
        int impulseVerticalMax = -10;
    } drop;

    struct Blast {
        double bubbleDelay = 0.1; ///< for each cell away from the line blast
        double wait = 0.5;        ///< the solve duration of a shot that sets one off
    } blast;

    /// The end of a passed level: the bubbles in view drop, and then the moves that are left rain.
    struct Rain {
        struct {
            double before = 0.5; ///< the drop
            double after = 0.5;  ///< from the drop to the banner
        } delay;
        /// From one rain bubble to the next.
        struct {
            double min = 0.1;
            double max = 0.3;
        } frequency;
        int impulseHorizontalMin = 0;
        int impulseHorizontalMax = 8;
        int impulseVerticalMin = -40;
        int impulseVerticalMax = -40;
    } rain;

    struct Hud {
        /// Where the first two stars sit on the score bar, as fractions of its length.
        struct {
            double first = 0.15;
            double second = 0.75;
        } stars;
    } hud;

    struct Princess {
        double levelPassDelay = 2;
        double timeBetweenGiggle = 5;
    } princess;
};

} // namespace plinkaroo
