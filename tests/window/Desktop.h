#pragma once

#include "engine/graphics/Image.h"
#include "support/TemporaryFolder.h"
#include "window/Process.h"

namespace plinkaroo {

/// An X server of its own, with a mouse and no window manager, and the one window on it.
class Desktop {
public:
    /// Returns once programs can connect.
    explicit Desktop(Point screenSize);
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;
    ~Desktop();

    /// "DISPLAY=:1", for a program's environment.
    const std::string& variable() const { return mVariable; }

    /// Puts the window of that title into the screen's top-left corner, if it has opened.
    bool adoptWindow(const std::string& title);
    void resize(Point size);
    void click(Vec2 at);
    void setFocus(bool onWindow);

    /// What the window shows at this moment.
    Image look() const { return lookAtCorner(mWindowSize); }
    /// What the window of another program shows, moved into the top-left corner over the one that was
    /// adopted. Nothing while it has none open.
    std::optional<Image> lookAtWindowOf(const Process& program);

private:
    void command(Process::Words words) const;
    Image lookAtCorner(Point size) const;

    TemporaryFolder mFolder;
    Process mServer;
    std::string mVariable;
    std::string mWindow;
    Point mWindowSize{};
};

} // namespace plinkaroo
