/*
 * Extends the game rig with the real views and with queries on the sprites that its canvas holds.
 * The queries walk the live node tree afresh at each call, so the waiting methods can repeat them
 * while the game runs and stop when the answer changes.
 */
#pragma once

#include "support/GameRig.h"
#include "view/Views.h"

#include <gmock/gmock.h>

namespace plinkaroo {

// One object for the whole test program, so whatever state it keeps is shared by the rigs that
// point to it.
inline Views realViews;

/// A game with its real views, and eyes for what they show.
class ViewRig : public GameRig {
public:
    explicit ViewRig(HeadlessPlatform::Options hardware = {}, bool listening = false)
        : GameRig({.device = std::move(hardware), .views = &realViews, .listening = listening})
    {}

    /// The sprites that would be drawn now and whose frame name begins like that, back to front.
    std::vector<Sprite*> shown(std::string_view prefix) const { return shownIn(game().canvas, prefix); }

    // Goes depth first in child order. A hidden or fully transparent group is skipped before the
    // descent, so its visible children do not count either. An empty prefix matches each sprite
    // that is reached.
    static std::vector<Sprite*> shownIn(const Group& group, std::string_view prefix)
    {
        std::vector<Sprite*> found;
        for (Node* child : group.children()) {
            if (!child->visible || child->alpha <= 0)
                continue;
            if (const auto* inner = dynamic_cast<Group*>(child))
                std::ranges::copy(shownIn(*inner, prefix), std::back_inserter(found));
            else if (auto* sprite = dynamic_cast<Sprite*>(child);
                     sprite && sprite->frameName().starts_with(prefix))
                found.push_back(sprite);
        }
        return found;
    }

    std::vector<std::string> framesShown(std::string_view prefix) const
    {
        // Copies the names, so unlike the pointers from shown() they stay valid when the game
        // moves on.
        std::vector<std::string> names;
        for (const Sprite* sprite : shown(prefix))
            names.emplace_back(sprite->frameName());
        return names;
    }

    bool shows(std::string_view prefix) const { return !shown(prefix).empty(); }
    int ticksUntilShown(std::string_view prefix)
    {
        return runUntil([&] { return shows(prefix); });
    }
    int ticksUntilGone(std::string_view prefix)
    {
        return runUntil([&] { return !shows(prefix); });
    }

    void resize(Point size)
    {
        device.resize(size);
        // One tick lets the game run with the new size before the caller looks.
        tick();
    }
};

/// On the screen.
inline Box boundsOf(const Node& node)
{
    return node.toWindow()(node.contentBounds());
}

MATCHER_P(IsNearBox, wanted, "")
{
    *result_listener << "which is " << arg.minX << ", " << arg.minY << ", " << arg.maxX << ", " << arg.maxY;
    // The tolerance is a distance for each corner, not for each coordinate: a corner that is off
    // by 0.015 in both x and y is 0.021 away and fails.
    return glm::distance(arg.min(), wanted.min()) < 0.02 && glm::distance(arg.max(), wanted.max()) < 0.02;
}

} // namespace plinkaroo
