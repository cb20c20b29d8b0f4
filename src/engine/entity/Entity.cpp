/*
 * Keeps the entity tree and carries ticks, draws and messages through it. An entity ends in two
 * stages: silence() marks its whole subtree freed and cuts subscriptions, delayed calls and live
 * slots, then runFreeHooks() calls onFree() from the leaves up. The memory waits in `garbage`
 * until collectGarbage(), so a hook may free its own entity and still return into it. Walk guards
 * the child lists: a child taken out in mid-walk leaves a null slot, which tidyChildren() erases
 * when the last walk ends.
 */
#include "engine/entity/Entity.h"

#include "engine/Runtime.h"
#include "engine/entity/Observable.h"

#include <algorithm>
#include <array>
#include <utility>

namespace plinkaroo {
namespace {

/// Room for the components of a game object, so that adding one in mid-play allocates nothing.
constexpr size_t USUAL_NUM_CHILDREN = 6;

std::array<Entity*, Entity::NUM_TYPES> liveEntities;
std::vector<std::unique_ptr<Entity>> garbage;

} // namespace

void FreeEntity::operator()(Entity* entity) const
{
    // Listed first, so that the memory has an owner before any hook runs. For an entity that
    // free() has stopped already, stop() does nothing.
    garbage.emplace_back(entity);
    entity->stop();
}

Entity::~Entity()
{
    // Only an entity whose constructor threw gets here unfreed.
    if (!mFreed)
        silence();
}

void Entity::collectGarbage()
{
    // Destroying an entity lets go of its children, which adds them to the list.
    while (!garbage.empty()) {
        const std::unique_ptr<Entity> last = std::move(garbage.back());
        garbage.pop_back();
    }
}

Entity* Entity::liveOfType(int entityType)
{
    return liveEntities.at(entityType);
}

void Entity::becomeLive(int entityType)
{
    require(!liveOfType(entityType), "there is a live entity of this type already");
    liveEntities.at(entityType) = this;
    mLiveType = entityType;
}

void Entity::link(EntityPtr<Entity> child)
{
    require(!child->mParent && !child->mFreed, "the entity has a parent, or has been freed");
    // The refused child is freed with the parameter, but its memory goes to `garbage`, so the
    // reference that adopt() returns holds until the next collectGarbage().
    if (mFreed)
        return;

    Entity& added = *child;
    added.mParent = this;
    mChildren.reserve(USUAL_NUM_CHILDREN);
    mChildren.push_back(std::move(child));
    added.onAdd();
}

EntityPtr<Entity> Entity::unlink(Entity& child)
{
    EntityPtr<Entity> removed = takeChild(child);
    child.mParent = nullptr;
    child.onRemove(*this);
    return removed;
}

EntityPtr<Entity> Entity::takeChild(const Entity& child)
{
    const auto slot = std::ranges::find(mChildren, &child, &EntityPtr<Entity>::get);
    require(slot != mChildren.end(), "not a child of this entity");

    // The result is moved out before `walk` ends, so the tidying that may follow finds an empty
    // slot to erase.
    const Walk walk(*this);
    mUntidy = true;
    return std::move(*slot);
}

void Entity::sortChildren()
{
    const Walk walk(*this);
    mUntidy = mSortPending = true;
}

void Entity::tidyChildren()
{
    std::erase(mChildren, nullptr);
    if (mSortPending) {
        // An insertion sort: stable like std::stable_sort, but without its buffer.
        const auto phaseOf = [](const EntityPtr<Entity>& child) { return child->phase; };
        // Each child goes behind those of equal phase in the sorted part before it: with phases 0,
        // 2, 1 the last one is rotated in front of the 2.
        for (auto next = mChildren.begin(); next != mChildren.end(); ++next)
            std::rotate(std::ranges::upper_bound(mChildren.begin(), next, phaseOf(*next), {}, phaseOf), next,
                        next + 1);
    }
    mUntidy = mSortPending = false;
}

void Entity::free()
{
    if (mFreed)
        return;
    // mParent stays set, so onFree() can still look up its ancestors. `self` passes the entity to
    // FreeEntity on return; one without a parent stays with its holder.
    const EntityPtr<Entity> self = mParent ? mParent->takeChild(*this) : nullptr;
    stop();
}

void Entity::stop()
{
    if (mFreed)
        return;
    // The whole subtree is dead before any hook runs, so a hook that throws leaves nothing half alive.
    silence();
    runFreeHooks();
}

void Entity::silence()
{
    mFreed = true;
    if (mLiveType != 0)
        liveEntities.at(mLiveType) = nullptr;
    cancelDelayedCalls();
    while (!mObserved.empty())
        mObserved.back()->unsubscribe(*this);

    for (const auto& child : mChildren) {
        if (child)
            child->silence();
    }
}

void Entity::runFreeHooks()
{
    const Walk walk(*this);
    // The iterators stay valid whatever a hook does: link() adds nothing to a freed parent, and a
    // child taken out leaves its slot behind.
    for (const auto& child : mChildren) {
        if (child)
            child->runFreeHooks();
    }
    onFree();
}

void Entity::sendToAncestors(int messageType, std::any payload)
{
    Message message{messageType, this, std::move(payload)};
    for (Entity* ancestor = mParent; ancestor && !message.consumed; ancestor = ancestor->mParent) {
        if (!ancestor->mFreed)
            ancestor->onMessage(message);
    }
}

void Entity::sendToDescendants(int messageType, std::any payload)
{
    Message message{messageType, this, std::move(payload)};
    forEachDescendant([&](Entity& descendant) { descendant.onMessage(message); });
}

void Entity::after(double seconds, Callback callback)
{
    if (mFreed)
        return;
    mHasDelayedCalls = true;
    timeBase().schedule(*this, seconds, std::move(callback));
}

void Entity::cancelDelayedCalls()
{
    // The flag spares entities that never called after() a search through all delayed calls.
    if (std::exchange(mHasDelayedCalls, false))
        timeBase().cancel(*this);
}

void Entity::tick(double dt)
{
    // If onTick() frees this entity, forEachChild() sees mFreed and visits no child.
    if (tickEnabled)
        onTick(dt);
    forEachChild([dt](Entity& child) { child.tick(dt); });
}

void Entity::postTick(double dt)
{
    if (postTickEnabled)
        onPostTick(dt);
    forEachChild([dt](Entity& child) { child.postTick(dt); });
}

void Entity::draw()
{
    if (drawEnabled)
        onDraw();
    forEachChild([](Entity& child) { child.draw(); });
}

} // namespace plinkaroo
