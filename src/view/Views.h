#pragma once

#include "game/Presentation.h"

namespace plinkaroo {

/// Gives the play field its views and effects. It has no state, so one serves any number of games.
class Views final : public Presentation {
public:
    void addBackdrop(World& world) override;
    void addForeground(World& world) override;
    void addHud(World& world) override;

    BubbleRenderer& addRenderer(Bo& bubble) override;
    void addRenderer(Bouncer& bouncer) override;
    void addRenderer(RisingPoints& points) override;

    void addPopEffect(Bo& bubble) override;
    void addBlastEffect(Bo& bubble) override;
    void addCollectEffect(Bo& bubble) override;
    void playDebris(Bo& bubble) override;

    void showBigMatchMessage(World& world, int size) override;
    void showGameOverMessage(World& world) override;

    bool pickPause(const World& world) const override;
};

} // namespace plinkaroo
