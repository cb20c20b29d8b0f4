#pragma once

#include <vector>

namespace plinkaroo {

class Node;

/// Advances the tweens and clips of all nodes that have any, whether or not they are drawn.
class Animator {
public:
    Animator();

    void add(Node& node);
    void remove(Node& node);

    /// A node that starts to animate meanwhile waits for the next call.
    void advance(double dt);

private:
    void closeGaps();

    std::vector<Node*> mNodes; ///< null where one has left
};

} // namespace plinkaroo
