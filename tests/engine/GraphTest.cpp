/*
 * Checks the order of graph walks, the pooling of arcs and a mean over a sliding window. The walks
 * append each visited letter to one string, so a result reads as an order of visits. That string
 * and the graph's marks outlast a walk, so a second walk in the same test needs clearMarks()
 * first.
 */
#include "engine/core/Graph.h"

#include "engine/core/RunningMean.h"

#include <gmock/gmock.h>

namespace plinkaroo {
namespace {

/// a - b - c - d, and e between a and c.
class SmallGraph : public testing::Test {
protected:
    using Vertex = Graph<char>::Node;

    SmallGraph()
    {
        for (const char letter : std::string("abcde"))
            nodes[letter] = &graph.addNode(letter);
        for (const std::string pair : {"ab", "bc", "cd", "ae", "ec"})
            graph.addMutualArc(*nodes[pair[0]], *nodes[pair[1]]);
    }

    Graph<char> graph;
    // Holds addresses taken while more nodes are being added, so the graph must not move its
    // nodes.
    std::map<char, Vertex*> nodes;
    std::string visited;
    const std::function<void(Vertex&)> note = [this](Vertex& node) { visited += node.value; };
};

TEST_F(SmallGraph, WalksGoDeepOrWideAndLeaveTheirMarks)
{
    graph.depthFirst(*nodes['a'], note);
    // The first walk left all five nodes marked, so this one adds nothing.
    graph.breadthFirst(*nodes['a'], note);
    EXPECT_EQ(visited, "abcde");

    graph.clearMarks();
    graph.breadthFirstWithin(2, *nodes['a'], note);
    EXPECT_EQ(visited, "abcde" + std::string("abec"));
    // b was linked to a before e was, so c is reached through b; d lies three arcs away and is
    // left out.
    EXPECT_EQ(nodes['c']->depth, 2);
    EXPECT_EQ(nodes['c']->parent, nodes['b']);
}

TEST_F(SmallGraph, RefusedNodeStaysUnmarkedAndAVisitorCanEndTheWalk)
{
    graph.breadthFirst(*nodes['a'], note, [](const Vertex& node) { return node.value != 'b'; });
    EXPECT_EQ(visited, "aecd");
    EXPECT_FALSE(graph.isMarked(*nodes['b']));

    graph.clearMarks();
    EXPECT_FALSE(graph.depthFirst(*nodes['a'], [](const Vertex& node) { return node.value != 'c'; }));
    EXPECT_FALSE(graph.isMarked(*nodes['e']));
}

TEST_F(SmallGraph, CutArcsAreUsedAgainUpToThePoolsLimit)
{
    graph.unlink(*nodes['c']);
    graph.depthFirst(*nodes['a'], note);
    EXPECT_EQ(visited, "abe");
    // Three mutual arcs met at c, and each counts as two.
    EXPECT_EQ(graph.numPooledArcs(), 6);

    for (int i = 0; i < 600; ++i)
        graph.addMutualArc(*nodes['d'], graph.addNode('x'));
    EXPECT_EQ(graph.numPooledArcs(), 0);
    graph.removeNode(*nodes['d']);
    EXPECT_EQ(graph.numPooledArcs(), Graph<char>::MAX_POOLED_ARCS);
}

TEST(RunningMean, ForgetsWhatHasLeftItsWindow)
{
    RunningMean mean(3, 30);
    EXPECT_EQ(mean.value(), 30);
    mean.add(60);
    EXPECT_EQ(mean.value(), 60);
    for (const double sample : {10, 20, 30})
        mean.add(sample);
    // The 60 has dropped out; with it the mean of four would be 30.
    EXPECT_EQ(mean.value(), 20);
}

} // namespace
} // namespace plinkaroo
