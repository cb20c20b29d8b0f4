#include "engine/Runtime.h"

#include "engine/core/Random.h"
#include "engine/graphics/RenderService.h"
#include "engine/platform/HttpClient.h"

#include <algorithm>
#include <utility>

namespace plinkaroo {
namespace {

/// After a longer stall the game slips behind real time rather than race to catch up.
constexpr int MAX_TICKS_PER_FRAME = 6;
/// A second tick in one frame must be this late, or a display whose rate is close to the tick rate
/// would stutter between none and two.
constexpr double CATCH_UP_MARGIN = TimeBase::DT / 2;
/// While game time stands still, how often the loop looks for answers from the network.
constexpr double IDLE_WAIT = 0.5;

Runtime* current = nullptr;

} // namespace

Runtime& runtime()
{
    require(current != nullptr, "there is no runtime");
    return *current;
}

Runtime::Runtime(Platform& host, ByteView pack)
    : platform(host),
      assetRegistry(pack, localisation, host.gpu() != nullptr),
      mRoot(makeEntity<Entity>()),
      mNextTick(host.now())
{
    require(current == nullptr, "there is a runtime already");
    current = this;
    unseeded() = Random(platform.randomSeed());

    // Each picture goes to the GPU as it arrives, which spreads that work over the frames like its unpacking,
    // and off this thread where the GPU has a loader.
    mUploads = assetRegistry.arrivals.connect([this](ResourceId id) {
        const PackEntry& entry = assetRegistry.entry(id);
        if (entry.isPicture() && entry.use != PictureUse::Offscreen)
            textures.allocate(id)->uploadLater();
    });
}

Runtime::~Runtime()
{
    mPage.reset();
    mRoot.reset();
    Entity::collectGarbage();
    current = nullptr;
}

void Runtime::run()
{
    while (!mExiting)
        frame();
}

void Runtime::frame()
{
    guard([this] {
        waitForTick();
        if (mExiting)
            return;
        deliverResults();
        const int numTicks = runDueTicks();
        if (numTicks > 0 || (mNeedsRepaint && isIdle()))
            draw();
    });
}

void Runtime::guard(const Callback& action)
{
    try {
        action();
    } catch (...) {
        // With a page up, the handler has had its turn and there is nothing left to fall back on.
        if (!onUncaughtError || mPage)
            throw;
        onUncaughtError(std::current_exception());
    }
}

void Runtime::showPage(std::unique_ptr<Page> page)
{
    mPage = std::move(page);
    mNeedsRepaint = true;
}

void Runtime::waitForTick()
{
    const bool wasIdle = isIdle();
    double deadline = wasIdle ? platform.now() + (mNeedsRepaint && !mMinimised ? 0 : IDLE_WAIT) : mNextTick;

    while (const std::optional<Event> event = platform.nextEvent(std::max(0.0, deadline - platform.now()))) {
        dispatch(*event);
        Entity::collectGarbage();
        if (wasIdle || mExiting)
            deadline = 0;
    }
    if (wasIdle)
        mNextTick = platform.now();
}

void Runtime::dispatch(const Event& event)
{
    switch (event.type) {
    case Event::Quit: exit(); return;
    case Event::KeyDown: dispatchKey(event.keyCode); return;
    case Event::Sleep: mMinimised = true; break;
    case Event::Wake: mMinimised = false; [[fallthrough]];
    case Event::Resized:
    case Event::Exposed: mNeedsRepaint = true; break;
    default: break;
    }

    if (!mPage)
        events.emit(event);
    else if (event.type == Event::PointerDown)
        mPage->onPress(event.position);
}

void Runtime::dispatchKey(int keyCode)
{
    KeyEvent key{keyCode};
    if (!mPage)
        keyDown.emit(key, [&] { return key.propagationStopped; });
    if (keyCode == KEY_BACK && !key.defaultPrevented)
        exit();
}

void Runtime::deliverResults()
{
    platform.http().poll();
    if (mPage)
        return;

    // First, so that what the start-up queues does not hold up the first frame.
    const bool isFrameSpent = assetRegistry.pump();
    for (const Callback& callback : std::exchange(mPosted, {}))
        callback();
    // Whoever waits for assets has a scene to build from them, which is a frame's work of its own.
    if (!isFrameSpent)
        assetRegistry.deliver();
    Entity::collectGarbage();
}

int Runtime::runDueTicks()
{
    const double now = platform.now() + Interval::SLACK;
    int numTicks = 0;
    while (!isIdle() && now >= mNextTick + (numTicks > 0 ? CATCH_UP_MARGIN : 0)) {
        if (numTicks == MAX_TICKS_PER_FRAME) {
            mNextTick = now + TimeBase::DT;
            break;
        }
        tick();
        mNextTick += TimeBase::DT;
        ++numTicks;
    }
    return numTicks;
}

void Runtime::tick()
{
    timeBase.step();
    timeBase.runDueCalls();
    Entity::collectGarbage();
    animator.advance(TimeBase::DT);
    mRoot->tick(TimeBase::DT);
    mRoot->postTick(TimeBase::DT);
    Entity::collectGarbage();
}

void Runtime::draw()
{
    if (mMinimised)
        return;
    mNeedsRepaint = false;

    if (mPage) {
        platform.showImage(mPage->draw(platform.windowSize()));
        return;
    }
    mRoot->draw();
    Entity::collectGarbage();
    if (auto* renderService = findLive<RenderService>())
        renderService->present();
    timeBase.countFrame(platform.now());
}

} // namespace plinkaroo
