#pragma once

#include "app/Deployment.h"
#include "app/Plinkaroo.h"
#include "support/Device.h"
#include "support/ScriptedExtension.h"

namespace plinkaroo {

/// The shell with no screens above it, started and through its start-up.
class RunningApp : private Screens {
public:
    explicit RunningApp(HeadlessPlatform::Options options = {}) : device(std::move(options))
    {
        Plinkaroo::run(*this, &extension);
        device.frames(1);
    }

    /// Lets the sounds and the other early assets arrive.
    void finishLoading() { device.seconds(3); }

    /// Has the next tick throw.
    template <typename Exception>
    void crashWith(Exception exception)
    {
        device.loop.root().after(0, [exception] { throw exception; });
        device.frames(2);
    }

    bool hasStarted = false;
    ScriptedExtension extension;
    Device device;

private:
    void addBackButton(Entity& /*root*/) override {}
    void startActivity(ScreenManager& /*manager*/) override { hasStarted = true; }
};

/// Lets a test change the deployment, and puts it back afterwards.
class TestDeployment {
public:
    TestDeployment() { deployment() = {.version = "1.2.3"}; }
    TestDeployment(const TestDeployment&) = delete;
    TestDeployment& operator=(const TestDeployment&) = delete;
    ~TestDeployment() { deployment() = mSaved; }

private:
    Deployment mSaved = deployment();
};

} // namespace plinkaroo
