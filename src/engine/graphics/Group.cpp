/*
 * Keeps the children as a doubly linked list threaded through the nodes themselves, back to front,
 * and walks it to measure and draw them. Adding a child first takes it out of its old group, then
 * splices it in at one end. Sprites from addSprite are also owned here, in mKept.
 */
#include "engine/graphics/Group.h"

#include "engine/graphics/DrawList.h"

namespace plinkaroo {

Group::Group(Group* parent, std::string groupName) : name(std::move(groupName))
{
    if (parent)
        parent->append(*this);
}

Group::~Group()
{
    // Children held elsewhere may outlive the group, so each is unlinked and its mGroup cleared.
    // The sprites in mKept are destroyed after this body, already detached.
    while (mFirst)
        erase(*mFirst);
}

void Group::append(Node& child)
{
    // Detaching comes before mLast is read, since the child may itself be this group's mLast.
    child.detach();
    insert(child, mLast, nullptr);
}

void Group::prepend(Node& child)
{
    child.detach();
    insert(child, nullptr, mFirst);
}

void Group::insert(Node& child, Node* previous, Node* next)
{
    child.mGroup = this;
    child.mPrevious = previous;
    child.mNext = next;
    (previous ? previous->mNext : mFirst) = &child;
    (next ? next->mPrevious : mLast) = &child;
}

void Group::erase(Node& child)
{
    (child.mPrevious ? child.mPrevious->mNext : mFirst) = child.mNext;
    (child.mNext ? child.mNext->mPrevious : mLast) = child.mPrevious;
    child.mGroup = nullptr;
    child.mPrevious = child.mNext = nullptr;
}

Sprite& Group::addSprite(ResourceId texture, std::string_view frame, Vec2 at)
{
    Sprite& sprite = *mKept.emplace_back(makeSprite(this, texture, frame));
    sprite.position = at;
    return sprite;
}

std::vector<Node*> Group::children() const
{
    std::vector<Node*> all;
    for (Node* child = mFirst; child; child = child->mNext)
        all.push_back(child);
    return all;
}

Box Group::contentBounds() const
{
    Box all;
    for (const Node* child = mFirst; child; child = child->mNext) {
        const Box box = child->visible ? child->bounds() : Box{};
        if (!box.isEmpty()) {
            all.add(box.min());
            all.add(box.max());
        }
    }
    return crop && !all.isEmpty() ? all.within(*crop) : all;
}

void Group::renderContent(DrawList& frame, const Transform& nodeToWindow, double opacity) const
{
    if (crop)
        frame.beginCrop(nodeToWindow(*crop));
    // With fadesAsOne and an opacity of 0.5, the children draw at 1 and the layer closes at 0.5;
    // otherwise each is given 0.5 itself.
    const bool isLayer = fadesAsOne && opacity < 1;
    if (isLayer)
        frame.openLayer();
    for (const Node* child = mFirst; child; child = child->mNext)
        child->render(frame, nodeToWindow, isLayer ? 1 : opacity);
    if (isLayer)
        frame.closeLayer(opacity);
    if (crop)
        frame.endCrop();
}

} // namespace plinkaroo
