#pragma once

#include "app/crash/CrashReporter.h"
#include "board/Config.h"
#include "engine/assets/AssetPack.h"
#include "engine/entity/Entity.h"

#include <exception>

namespace plinkaroo {

class NativeExtension;
class ScreenManager;

/// What the root entity needs of the screens, which lie above it.
class Screens {
public:
    virtual ~Screens() = default;

    virtual void addBackButton(Entity& root) = 0;
    /// Registers the transition effects and starts the first screen.
    virtual void startActivity(ScreenManager& manager) = 0;
};

/// The root entity: it brings the services up, one wait after the other, and then handles the
/// application's life cycle.
class Plinkaroo final : public Entity {
public:
    PLINKAROO_ENTITY(Plinkaroo, 1);

    /// The tuning table.
    inline static Config _config = Config::defaults();
    /// The device can afford the richer princess.
    inline static bool extra = false;

    /// Starts the game on the current runtime, in the given language or else the system's. The screens,
    /// and the extension's native side if there is one, must outlive that runtime.
    static void run(Screens& screens, NativeExtension* extension = nullptr, const std::string& locale = {});

    /// Hands a diagnostic report to the crash-report service.
    static void notify(const std::string& reportName, const std::string& message, ReportDetails details = {});
    /// Reports an error, which the caller then rethrows.
    static void reportError(const std::exception_ptr& error);
    /// Stops the game, reports the error and shows the crash page.
    static void handleUncaughtError(const std::exception_ptr& error);

    static TextureQuality detectTextureQuality();

    explicit Plinkaroo(Screens& screens);
    ~Plinkaroo() override;

private:
    class SleepNotice;

    static void submit(const Report& report);

    void onAdd() override;
    void onTick(double dt) override;
    void onMessage(Message& message) override;

    void onRenderSystemInitialized();
    void setupRenderSystem();
    void onLoadComplete();
    void onFirstPress();
    static void setForeground(bool foreground);
    void showSleepInfo();
    void hideSleepInfo();

    Screens& mScreens;
    CrashReporter mCrashReporter;
    Connection mStartUpAssets;
    std::unique_ptr<SleepNotice> mSleepNotice;
};

} // namespace plinkaroo
