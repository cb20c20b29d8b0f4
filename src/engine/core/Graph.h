#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <list>
#include <type_traits>
#include <vector>

namespace plinkaroo {

/// Nodes that each carry a value and a mark, linked by mutual arcs. Dropped arcs are pooled, so once
/// it is warm only addNode() allocates.
///
/// A walk skips marked nodes, marks each node that it enters and calls `visit` with it; a visitor that
/// returns false ends the walk. It enters only nodes that `admits` accepts, and leaves the others
/// unmarked. No walk clears marks, and none may start inside another.
template <typename T>
class Graph {
public:
    static constexpr size_t MAX_POOLED_ARCS = 1024;

    class Node {
    public:
        explicit Node(T nodeValue) : value(nodeValue) {}

        /// The neighbours, in the order in which they were linked.
        const std::list<Node*>& arcs() const { return mArcs; }

        T value;
        /// How the last breadth-first walk came here. Its seed has no parent and depth 0.
        Node* parent = nullptr;
        int depth = 0;

    private:
        friend Graph;

        std::list<Node*> mArcs;
        typename std::list<Node>::iterator mSelf;
        std::uint64_t mMark = 0;
    };

    struct AdmitAll {
        bool operator()(const Node&) const { return true; }
    };

    Graph() = default;
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    size_t size() const { return mNodes.size(); }
    size_t numPooledArcs() const { return mArcPool.size(); }

    /// The node stays where it is until it is removed.
    Node& addNode(T value)
    {
        const auto node = mNodes.emplace(mNodes.end(), value);
        node->mSelf = node;
        mQueue.resize(std::max(mQueue.size(), mNodes.size()));
        return *node;
    }

    void removeNode(Node& node)
    {
        unlink(node);
        mNodes.erase(node.mSelf);
    }

    /// For two nodes that are not linked yet.
    void addMutualArc(Node& a, Node& b)
    {
        takeArc(a, b);
        takeArc(b, a);
    }

    /// Cuts every arc between a node and its neighbours. The node stays in the graph.
    void unlink(Node& node)
    {
        while (!node.mArcs.empty()) {
            Node& neighbor = *node.mArcs.front();
            dropArc(node, neighbor);
            dropArc(neighbor, node);
        }
    }

    void clearMarks() { ++mCurrentMark; }
    void mark(Node& node) const { node.mMark = mCurrentMark; }
    bool isMarked(const Node& node) const { return node.mMark == mCurrentMark; }

    /// Says whether the walk ran to its end.
    template <typename Visitor, typename Test = AdmitAll>
    bool depthFirst(Node& seed, Visitor&& visit, Test&& admits = {})
    {
        if (!enter(seed, admits))
            return true;
        return goesOnAfter(visit, seed) &&
               std::ranges::all_of(seed.mArcs, [&](Node* next) { return depthFirst(*next, visit, admits); });
    }

    template <typename Visitor, typename Test = AdmitAll>
    void breadthFirst(Node& seed, Visitor&& visit, Test&& admits = {})
    {
        breadthFirstWithin(std::numeric_limits<int>::max(), seed, visit, admits);
    }

    /// Reaches the nodes at most `maxDepth` arcs from the seed.
    template <typename Visitor, typename Test = AdmitAll>
    void breadthFirstWithin(int maxDepth, Node& seed, Visitor&& visit, Test&& admits = {})
    {
        size_t numQueued = 0;
        const auto enqueue = [&](Node& node, Node* parent) {
            if (!enter(node, admits))
                return;
            node.parent = parent;
            node.depth = parent ? parent->depth + 1 : 0;
            mQueue[numQueued++] = &node;
        };

        enqueue(seed, nullptr);
        for (size_t i = 0; i < numQueued && goesOnAfter(visit, *mQueue[i]); ++i) {
            if (mQueue[i]->depth == maxDepth)
                continue;
            for (Node* next : mQueue[i]->mArcs)
                enqueue(*next, mQueue[i]);
        }
    }

private:
    template <typename Test>
    bool enter(Node& node, Test& admits) const
    {
        if (isMarked(node) || !admits(node))
            return false;
        mark(node);
        return true;
    }

    template <typename Visitor>
    static bool goesOnAfter(Visitor& visit, Node& node)
    {
        if constexpr (std::is_void_v<decltype(visit(node))>) {
            visit(node);
            return true;
        } else {
            return visit(node);
        }
    }

    void takeArc(Node& from, Node& to)
    {
        if (mArcPool.empty())
            mArcPool.emplace_back();
        from.mArcs.splice(from.mArcs.end(), mArcPool, mArcPool.begin());
        from.mArcs.back() = &to;
    }

    void dropArc(Node& from, Node& to)
    {
        const auto arc = std::ranges::find(from.mArcs, &to);
        if (mArcPool.size() < MAX_POOLED_ARCS)
            mArcPool.splice(mArcPool.begin(), from.mArcs, arc);
        else
            from.mArcs.erase(arc);
    }

    std::list<Node> mNodes;
    std::list<Node*> mArcPool;
    /// Has room for every node, since a walk enters none twice.
    std::vector<Node*> mQueue;
    /// A node is marked while it holds this number, so one increment clears every mark.
    std::uint64_t mCurrentMark = 1;
};

} // namespace plinkaroo
