#pragma once

#include "engine/graphics/Group.h"
#include "game/GameEntity.h"

#include <array>

namespace plinkaroo {

/// Dots that march from the cannon along the way that its bubble would take, and a little past the first
/// wall. On a touch screen they show only under the finger, once that has been lifted for the first time.
///
/// It is added after the cannon, so that it follows the aim of the same tick.
class ShootingLineView final : public GameEntity {
public:
    PLINKAROO_ENTITY(ShootingLineView, 80);

    /// In the camera frame.
    std::span<const Vec2> dots() const { return {coordinates.data(), numPoints}; }
    const Group& group() const { return mGroup; }

private:
    /// Far more than the longest path needs.
    static constexpr size_t MAX_DOTS = 100;

    void init() override;
    void onTick(double dt) override;
    void onDraw() override;
    void onMessage(Message& message) override;

    bool canAim() const;
    void placeDots(std::span<const Vec2> path);
    void addDot();
    void followCannonColor();
    std::string_view dotFrame() const;

    std::array<Vec2, MAX_DOTS> coordinates{};
    size_t numPoints = 0;
    /// How far the first dot is from the cannon.
    double mPhase = 0;
    int mCurrentColor = 0;

    Group mGroup;
    /// Those that are not needed are hidden.
    std::vector<SpritePtr> mSprites;
};

} // namespace plinkaroo
