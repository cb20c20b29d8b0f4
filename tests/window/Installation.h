#pragma once

#include "window/Desktop.h"
#include "window/Gallery.h"

namespace plinkaroo {

/// The real program on a desktop of its own, with a home folder that starts empty and a sound device that
/// is a file in it.
class Installation {
public:
    /// Small, because every frame is drawn in software.
    static constexpr Point PORTRAIT{320, 480};
    static constexpr Point LANDSCAPE{560, 340};

    Installation();

    /// Returns with its window open, in portrait.
    void start();
    /// Has the program load this library before all others from its next start on.
    void preload(std::string library) { mPreloaded = std::move(library); }
    Process& program() { return mProgram.value(); }
    /// Another copy of the program in the same home folder, which may have no window at all.
    std::unique_ptr<Process> startAnother() const;

    /// The name of the picture in the gallery that the window shows, or "".
    std::string scene() const { return gallery.recognize(desktop.look()); }
    /// Both throw when the program has ended.
    void waitFor(const std::string& name);
    void checkAlive();

    std::filesystem::path dataFolder() const { return mHome.path() / "plinkaroo"; }
    /// The encoded saved game on the disk.
    void writeRecord(const std::string& record) const;
    std::string readRecord() const;
    /// The RMS amplitude of all that a run played, from 0 to 1, once it has quit.
    double loudness() const;

    Desktop desktop;
    Gallery gallery;

private:
    Process::Words environment() const;
    std::filesystem::path soundSettings() const { return mHome.path() / "alsoft.conf"; }
    std::filesystem::path recording() const { return mHome.path() / "sound.wav"; }

    TemporaryFolder mHome;
    std::optional<Process> mProgram;
    std::string mPreloaded;
};

} // namespace plinkaroo
