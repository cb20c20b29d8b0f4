#pragma once

#include "engine/graphics/Node.h"
#include "engine/graphics/Sprite.h"

#include <optional>
#include <string>
#include <vector>

namespace plinkaroo {

/// Nodes that move, scale and fade as one, each drawn over those before it. A group that goes
/// leaves its children in no group. Hold one as a plain member: `Group mGroup{&layer};`.
class Group final : public Node {
public:
    explicit Group(Group* parent = nullptr, std::string groupName = {});
    ~Group() override;

    /// Puts a node in front of the others, taking it out of the group it was in.
    void append(Node& child);
    /// Puts a node behind the others.
    void prepend(Node& child);

    /// Appends a sprite that the group itself keeps, for those that live as long as it does.
    Sprite& addSprite(ResourceId texture, std::string_view frame = {}, Vec2 at = {});

    /// The children, back to front.
    std::vector<Node*> children() const;

    Box contentBounds() const override;

    std::string name;
    /// While faded, the group is drawn whole and then faded, so that each of its parts fades alike and
    /// none shows through another. That costs a picture of the window, and is for a few large groups.
    bool fadesAsOne = false;
    /// When set, only what lies within this box of the group's own space shows. Under a turned group it
    /// crops to the upright box round the turned one.
    std::optional<Box> crop;

private:
    friend Node;

    void renderContent(DrawList& frame, const Transform& nodeToWindow, double opacity) const override;
    void insert(Node& child, Node* previous, Node* next);
    void erase(Node& child);

    Node* mFirst = nullptr;
    Node* mLast = nullptr;
    std::vector<SpritePtr> mKept;
};

} // namespace plinkaroo
