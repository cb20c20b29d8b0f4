#pragma once

#include "board/BubbleDef.h"
#include "board/C.h"
#include "board/Config.h"
#include "game/objects/Bo.h"
#include "game/objects/RisingPoints.h"

namespace plinkaroo {

class Bouncer;
class CannonObject;
class GridRaycast;
class PlaneCollision;
class ReachableColors;
class Solver;

/// What the last shot's bubbles will book, once their delays have run out.
struct MatchResult {
    int pointsEarned = 0;
    int totalCleared = 0;
    bool lineBlastTriggered = false;
    /// By the code that they have after the shot's reveals.
    std::array<int, BubbleCode::MAX> totalCollectedByType{};
};

/// The play field of one attempt: the bubbles, the camera on them, and the parent of all that acts on
/// them or shows them.
///
/// A bubble is in `grid` exactly while it has a node in `graph`, and those are the bubbles of
/// `bubbleList` that are not airborne.
///
/// World.cpp builds the attempt, WorldGrid.cpp keeps the grid, WorldCamera.cpp maps it to the screen,
/// and WorldScoring.cpp carries out what a shot has caused.
class World final : public GameEntity {
public:
    PLINKAROO_ENTITY(World, 20);

    /// After each layout: first to all descendants, then to all ancestors.
    static constexpr int MSG_ON_RESIZE = 36;

    /// The viewport is the layout's game area, and follows it.
    explicit World(const Box& gameArea);

    /// Builds the attempt. Call it once, when the world has been added to the game.
    void setGrid(const LevelGrid& levelGrid);
    /// Reports an error that the teardown throws, and throws it on.
    void free() override;

    // The grid

    static Vec2 getCellCenter(Point cell) { return C::cellCenter(cell); }

    /// The free cell that a shot at `position` takes, having touched `contact` or else the ceiling. It
    /// always hangs from something, and may lie one row below `grid`.
    Point findSnapCell(Vec2 position, const Bo* contact) const;
    /// Makes the shot a bubble of the grid, in that cell.
    void insertBullet(Bo& shot, Bo* contact);
    /// Takes in a bubble of the bonus rain.
    void insertRainBubble(Bo& bubble);
    /// Frees a bubble with its components, when its effect or its fall has ended.
    void removeBubble(Bo& bubble);
    /// Fits `proxy` round the bubbles, and cuts spare rows off the grid.
    void updateProxy();

    /// In the grid; and those of them that are coloured or concealed.
    int countBubbles() const { return mNumBubbles; }
    int countAllStandardBubbles() const { return mNumStandardBubbles; }
    /// Those that have left the grid or the cannon for good, and have not been removed yet.
    int countBubblesToSolve() const { return mNumBubblesToSolve; }
    int countAirborneBubbles() const;

    // The camera. `camera` selects the frame: that which scrolls with the grid, or that of the viewport.

    Vec2 toScreen(Vec2 point, bool camera) const
    {
        return camera ? focalPoint + (point - cannonRay.p) * zoom : viewport.min() + point * zoom;
    }
    Vec2 toWorld(Vec2 pixel, bool camera) const
    {
        return camera ? (pixel - focalPoint) / zoom + cannonRay.p : (pixel - viewport.min()) / zoom;
    }
    double toScreenX(double x, bool camera) const { return toScreen({x, 0}, camera).x; }
    double toScreenY(double y, bool camera) const { return toScreen({0, y}, camera).y; }
    double toWorldX(double x, bool camera) const { return toWorld({x, 0}, camera).x; }
    double toWorldY(double y, bool camera) const { return toWorld({0, y}, camera).y; }

    /// The game area's top edge in the camera frame, and its height, in world units.
    double viewTop() const { return toWorldY(viewport.minY, true); }
    double viewHeight() const { return viewport.height() / zoom; }
    /// The ceiling is at most a pixel above the game area.
    bool isTopLineVisible() const;

    /// Lays the screen out for the window as it is now, and tells everybody.
    void resize();

    /// Refreshes `mousePixel` and `mouseWorld`. Both picks do so first.
    void updatePointer();
    bool pickPause();
    bool pickCannon();

    /// Refills `out` with the grid's bubbles that are not wholly above the game area.
    void getVisibleBubbles(BubbleList& out) const;
    int countVisibleBubbles() const;
    int countVisibleRows() const;
    /// Appends each colour that shows among them once, in increasing order.
    void getVisibleColors(std::vector<int>& colors) const;
    /// Sends a wave of shines from the top left to the bottom right.
    void makeBubblesShine();

    // What shots cause

    /// Resolves a shot that has just snapped: schedules its bubbles, and fills `matchResult`.
    void solveAt(Bo& shot, const Bo* contact);
    /// Refills `reachableColors`, for a player who has tried this level very often.
    void findReachableColors();
    void dropVisibleBubbles();
    void showGameOverMessage();

    /// Shows the bubble's `points`, unless it is above the game area.
    void createRisingPoints(const Bo& bubble);
    /// Takes them out of the world, for a later use or for good.
    void reuseRisingPoints(RisingPoints& points);

    /// Null where a cell is empty.
    Array2D<Bo*> grid;
    BubbleGraph graph;
    /// The grid's bubbles and those on their way out; not those of the cannon, nor the shot in flight.
    BubbleList bubbleList;
    /// The level's grid as it was given; and the box round the bubbles that are in it now.
    Box bounds;
    Box proxy;

    /// The parent of every bubble.
    GameEntity* bubbleContainer = nullptr;
    Solver* solver = nullptr;
    PlaneCollision* planeCollision = nullptr;
    GridRaycast* raycast = nullptr;
    CannonObject* cannon = nullptr;
    std::array<Bouncer*, Config::Bouncer::count> bouncer{};

    /// The game area in window pixels.
    const Box& viewport;
    /// Pixels to a world unit.
    double zoom = 1;
    /// Where the cannon is drawn. Moving the cannon in the world therefore scrolls the grid.
    Vec2 focalPoint;
    /// The cannon's centre, and its aim as a unit vector.
    Ray cannonRay;
    /// The pointer as of the last refresh, in the window and in the camera frame.
    Point mousePixel;
    Vec2 mouseWorld;

    /// Of the last shot that touched a bubble.
    Vec2 bulletImpactDirection;
    MatchResult matchResult;
    /// In increasing order.
    std::vector<int> reachableColors;

private:
    /// Up to `end`, which is excluded.
    struct RowRange {
        int first;
        int end;
    };

    void init() override;
    void onTick(double dt) override;
    void onFree() override;

    void placeBubbles(const LevelGrid& levelGrid);
    void addCannon();
    void placeBouncer();

    bool isFree(Point cell) const;
    bool canHoldShot(Point cell) const;
    Vec2 findSnapPosition(Vec2 position, const Bo* contact) const;
    void setIncomingBubblePosition(Vec2& position, Point contactCell) const;
    Point findCellAtCeiling(double x) const;
    Point findNearestCell(Vec2 position) const;
    void registerBullet(Bo& shot, const Bo* contact);
    void registerBubble(Bo& bubble, Point cell);
    void unregisterBubble(Bo& bubble);
    void recount6Neighbors();

    bool isInView(const Bo& bubble) const;
    bool isVisibleInGrid(const Bo& bubble) const;
    RowRange visibleRows() const;
    void setViewportAndFocalPoint();
    void cullGridBubbles();

    void applySolveMarks(Bo& bubble);
    void scheduleForShot(Bo& bubble, SolveType type, int points);
    void takeOffGrid(Bo& bubble);
    void updateComboAndBouncers();
    void playShotSounds(const Bo* contact);
    void announceBigMatch();

    ReachableColors* mColorScan = nullptr;
    int mNumBubbles = 0;
    int mNumStandardBubbles = 0;
    int mNumBubblesToSolve = 0;
    std::vector<EntityPtr<RisingPoints>> mRisingPointsPool;
};

} // namespace plinkaroo
