#pragma once

#include "game/objects/Go.h"

namespace plinkaroo {

/// The order in which one object's components tick and draw.
struct Phase {
    static constexpr int COLLISION = 0;
    static constexpr int FORCE = 1;
    static constexpr int VELOCITY = 2;
    static constexpr int POSITION = 3;
    static constexpr int ANIMATION = 4;
    static constexpr int RENDER = 5;
};

/// One part of a game object's behaviour. When it is added it takes its place among the others by phase.
class GoComponent : public GameEntity {
public:
    PLINKAROO_ENTITY(GoComponent, 60);

    explicit GoComponent(int updatePhase) { phase = updatePhase; }

protected:
    void onAdd() override;

    /// The owner, for a component that is only ever added to a T.
    template <typename T>
    T& owner() const
    {
        return static_cast<T&>(*mGo);
    }

    Go* mGo = nullptr;
};

} // namespace plinkaroo
