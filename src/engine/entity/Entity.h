#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Error.h"
#include "engine/entity/Message.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

/// Opens the public part of an entity class, and gives the class its unique number and its name.
#define PLINKAROO_ENTITY(Class, number)                                                                      \
    static constexpr int ENTITY_TYPE = number;                                                               \
    static constexpr std::string_view ENTITY_NAME = #Class;                                                  \
    int type() const override                                                                                \
    {                                                                                                        \
        return ENTITY_TYPE;                                                                                  \
    }                                                                                                        \
    static_assert(ENTITY_TYPE < Entity::NUM_TYPES)

namespace plinkaroo {

class Entity;
class Observable;

struct FreeEntity {
    void operator()(Entity* entity) const;
};

/// Owns an entity that has no parent. Letting go of it frees the entity, as Entity::free() does.
template <typename T>
using EntityPtr = std::unique_ptr<T, FreeEntity>;

template <typename T, typename... Args>
EntityPtr<T> makeEntity(Args&&... args)
{
    return EntityPtr<T>(std::make_unique<T>(std::forward<Args>(args)...).release());
}

/// A node of the tree that the main loop ticks and draws: each entity before its children, and those
/// in their order.
///
/// The tree may be changed from anywhere, at any time. A child that is added while its siblings are
/// being walked takes part in that walk. A freed entity stops at once: it gets no further hook,
/// message or delayed call. Its memory, and with it the sprites and tweens it holds, goes at the next
/// safe point, which comes before anything is drawn or animated.
class Entity {
public:
    static constexpr int NUM_TYPES = 128;

    Entity() = default;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    virtual ~Entity();

    virtual int type() const { return 0; }

    /// Makes a child, links it after the others, and runs its onAdd().
    template <typename T, typename... Args>
    T& add(Args&&... args)
    {
        return adopt(makeEntity<T>(std::forward<Args>(args)...));
    }

    /// As add(), for an entity that exists already.
    template <typename T>
    T& adopt(EntityPtr<T> child)
    {
        T& added = *child;
        link(std::move(child));
        return added;
    }

    /// Takes a child out of the tree with its subtree, alive, and runs its onRemove().
    template <typename T>
    [[nodiscard]] EntityPtr<T> remove(T& child)
    {
        return EntityPtr<T>(static_cast<T*>(unlink(child).release()));
    }

    /// Ends the entity and its subtree. Freeing it again does nothing.
    virtual void free();
    bool isFreed() const { return mFreed; }

    Entity* parent() const { return mParent; }

    /// Calls `visit` with each child that is a T.
    template <typename T = Entity, typename Visitor>
    void forEachChild(Visitor&& visit)
    {
        const Walk walk(*this);
        for (size_t i = 0; i < mChildren.size() && !mFreed; ++i) {
            if (T* child = dynamic_cast<T*>(mChildren[i].get()))
                visit(*child);
        }
    }

    /// Calls `visit` with each descendant that is a T, depth first, parents before their children.
    template <typename T = Entity, typename Visitor>
    void forEachDescendant(Visitor&& visit)
    {
        forEachChild([&](Entity& child) {
            if (T* match = dynamic_cast<T*>(&child))
                visit(*match);
            child.forEachDescendant<T>(visit);
        });
    }

    /// The first child that is a T, and has that name when one is given.
    template <typename T>
    T* findChild(std::string_view childName = {}) const
    {
        for (const auto& child : mChildren) {
            T* match = dynamic_cast<T*>(child.get());
            if (match && (childName.empty() || child->name == childName))
                return match;
        }
        return nullptr;
    }

    /// The nearest ancestor that is a T.
    template <typename T>
    T* findAncestor() const
    {
        for (Entity* ancestor = mParent; ancestor; ancestor = ancestor->mParent) {
            if (T* match = dynamic_cast<T*>(ancestor))
                return match;
        }
        return nullptr;
    }

    /// Orders the children by `phase`, equal ones as they were. If they are being walked, it takes
    /// effect when that walk ends.
    void sortChildren();

    /// From the parent upward, until a receiver consumes it.
    void sendToAncestors(int messageType, std::any payload = {});
    void sendToDescendants(int messageType, std::any payload = {});

    /// Calls back once, between two ticks, when that much game time has passed.
    void after(double seconds, Callback callback);
    void cancelDelayedCalls();

    /// The three passes of the main loop over this entity and its subtree.
    void tick(double dt);
    void postTick(double dt);
    void draw();

    /// A safe point: destroys the entities freed so far. No hook may be running.
    static void collectGarbage();

    /// The single live entity of a type, see becomeLive().
    static Entity* liveOfType(int entityType);

    std::string name;
    int phase = 0;
    /// These switch the entity's own hooks; its children go on.
    bool tickEnabled = true;
    bool postTickEnabled = false;
    bool drawEnabled = true;

protected:
    /// Makes this the one that live<T>() finds, until it is freed. For constructors.
    void becomeLive(int entityType);

    virtual void onAdd() {}
    virtual void onRemove(Entity& /*formerParent*/) {}
    /// Runs after the children's. Only for what cannot wait for the destructor.
    virtual void onFree() {}
    virtual void onTick(double /*dt*/) {}
    virtual void onPostTick(double /*dt*/) {}
    virtual void onDraw() {}
    virtual void onMessage(Message& /*message*/) {}

private:
    friend FreeEntity;
    friend Observable;

    /// While one exists the children keep their indices: those that go leave a hole.
    class Walk {
    public:
        explicit Walk(Entity& entity) : mEntity(entity) { ++mEntity.mNumWalks; }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
        ~Walk()
        {
            if (--mEntity.mNumWalks == 0 && mEntity.mUntidy)
                mEntity.tidyChildren();
        }

    private:
        Entity& mEntity;
    };

    void link(EntityPtr<Entity> child);
    EntityPtr<Entity> unlink(Entity& child);
    EntityPtr<Entity> takeChild(const Entity& child);
    void tidyChildren();
    void stop();
    void silence();
    void runFreeHooks();

    Entity* mParent = nullptr;
    std::vector<EntityPtr<Entity>> mChildren;
    std::vector<Observable*> mObserved;
    int mLiveType = 0;
    int mNumWalks = 0;
    bool mUntidy = false;
    bool mSortPending = false;
    bool mHasDelayedCalls = false;
    bool mFreed = false;
};

/// The single live T, or null.
template <typename T>
T* findLive()
{
    return static_cast<T*>(Entity::liveOfType(T::ENTITY_TYPE));
}

/// The single live T, which must exist.
template <typename T>
T& live()
{
    T* entity = findLive<T>();
    if (!entity)
        throw AssertError("no live " + std::string(T::ENTITY_NAME));
    return *entity;
}

} // namespace plinkaroo
