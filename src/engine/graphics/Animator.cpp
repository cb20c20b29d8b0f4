/*
 * Advances the animations of the nodes that are registered with it; a node's mAnimatorSlot is its
 * index in mNodes, or negative when it has none.
 */
#include "engine/graphics/Animator.h"

#include "engine/entity/Entity.h"
#include "engine/graphics/Node.h"

namespace plinkaroo {

Animator::Animator()
{
    constexpr size_t BUSIEST_PLAY_FIELD = 1024;
    mNodes.reserve(BUSIEST_PLAY_FIELD);
}

void Animator::add(Node& node)
{
    if (node.mAnimatorSlot >= 0)
        return;
    node.mAnimatorSlot = static_cast<int>(mNodes.size());
    mNodes.push_back(&node);
}

void Animator::remove(Node& node)
{
    mNodes[node.mAnimatorSlot] = nullptr;
    node.mAnimatorSlot = -1;
}

void Animator::advance(double dt)
{
    // A node that a callback adds lands past `count` and waits for the next call. One that is
    // removed leaves a null, so no index shifts under the loop.
    for (size_t i = 0, count = mNodes.size(); i < count; ++i) {
        Node* node = mNodes[i];
        if (!node)
            continue;

        Callback ended;
        // Taken off before `ended` runs: if the callback adds the node again, add() must find it
        // without a slot.
        if (!node->animate(dt, ended))
            remove(*node);
        if (ended) {
            ended();
            // Whatever that has freed must be gone before its own animations could call back.
            Entity::collectGarbage();
        }
    }
    closeGaps();
}

void Animator::closeGaps()
{
    std::erase(mNodes, nullptr);
    for (size_t i = 0; i < mNodes.size(); ++i)
        mNodes[i]->mAnimatorSlot = static_cast<int>(i);
}

} // namespace plinkaroo
