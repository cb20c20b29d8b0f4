/*
 * Runs a virtual X server and works its windows from outside: xdotool moves, sizes, clicks and
 * focuses, while pictures come straight from the framebuffer file that Xvfb keeps in the temporary
 * folder. Windows are put at 0, 0, so window coordinates are screen coordinates and a picture is
 * simply the screen's top-left corner. adoptWindow() has to succeed before resize() or setFocus(),
 * and resize() has to come before look(), because it records the size to cut out.
 */
#include "window/Desktop.h"

#include "support/Waiting.h"

#include <X11/XWDFile.h>
#include <arpa/inet.h>

#include <csignal>
#include <fstream>
#include <regex>

namespace plinkaroo {
namespace {

using std::to_string;

/// The id that stands for no window.
constexpr const char* NO_WINDOW = "0";

// Text without a line break comes back whole, since find() then gives npos.
std::string firstLine(const std::string& text)
{
    return text.substr(0, text.find('\n'));
}

} // namespace

// Without -noreset the server would shut everybody out for a moment whenever its last client has gone.
Desktop::Desktop(Point screenSize)
    : mServer({"Xvfb", "-displayfd", "1", "-noreset", "-nolisten", "tcp", "-nocursor", "-fbdir",
               mFolder.path(), "-screen", "0",
               to_string(screenSize.x) + "x" + to_string(screenSize.y) + "x24"})
{
    // The server writes its display number to standard output and ends it with a line break, so a
    // number is not read half written. The check for its end stops the wait early when it fails to
    // start.
    waitUntil([this] { return mServer.output().ends_with('\n') || mServer.hasEnded(); }, "Xvfb");
    if (mServer.hasEnded())
        throw Error("cannot start Xvfb: " + mServer.errors());
    mVariable = "DISPLAY=:" + firstLine(mServer.output());
}

Desktop::~Desktop()
{
    // So that it takes its socket away.
    mServer.signal(SIGTERM);
    // An exception must not leave a destructor. If the server outlasts the wait, its own
    // destructor kills it.
    ignoringErrors([this] { mServer.waitForEnd(); });
}

void Desktop::command(Process::Words words) const
{
    words.insert(words.begin(), "xdotool");
    Process tool(words, {mVariable});
    // After the insertion words[1] is the xdotool command, such as "windowsize", so the words
    // passed in must not be empty.
    if (tool.waitForEnd() != 0)
        throw Error("xdotool " + words[1] + " failed: " + tool.errors());
}

bool Desktop::adoptWindow(const std::string& title)
{
    Process search({"xdotool", "search", "--onlyvisible", "--name", title}, {mVariable});
    // No match is an ordinary answer here, not an error, so that callers can poll until the window
    // opens.
    if (search.waitForEnd() != 0)
        return false;
    mWindow = firstLine(search.output());
    command({"windowmove", mWindow, "0", "0"});
    return true;
}

void Desktop::resize(Point size)
{
    mWindowSize = size;
    command({"windowsize", mWindow, to_string(size.x), to_string(size.y)});
}

void Desktop::click(Vec2 at)
{
    // Fractions are cut off: 10.7 clicks pixel 10.
    const Point pixel(at);
    command({"mousemove", to_string(pixel.x), to_string(pixel.y), "mousedown", "1", "mouseup", "1"});
}

void Desktop::setFocus(bool onWindow)
{
    command({"windowfocus", onWindow ? mWindow : NO_WINDOW});
}

std::optional<Image> Desktop::lookAtWindowOf(const Process& program)
{
    Process search({"xdotool", "search", "--onlyvisible", "--pid", to_string(program.id())}, {mVariable});
    if (search.waitForEnd() != 0)
        return std::nullopt;
    const std::string window = firstLine(search.output());
    Process geometry({"xdotool", "getwindowgeometry", "--shell", window}, {mVariable});
    std::smatch size;
    // The window may close between the two calls. The empty text then fails to match, and the
    // answer is nothing, as if no window had been found.
    const std::string shell = geometry.waitForEnd() == 0 ? geometry.output() : "";
    if (!std::regex_search(shell, size, std::regex("WIDTH=([0-9]+)\nHEIGHT=([0-9]+)")))
        return std::nullopt;
    command({"windowmove", window, "0", "0"});
    return lookAtCorner({std::stoi(size[1]), std::stoi(size[2])});
}

Image Desktop::lookAtCorner(Point size) const
{
    // The file is an X window dump: a header with big-endian fields, a colour table, then the rows
    // of pixels.
    std::ifstream screen(mFolder.path() / "Xvfb_screen0", std::ios::binary);
    XWDFileHeader header{};
    screen.read(reinterpret_cast<char*>(&header), sz_XWDheader);
    const std::streamoff firstRow = ntohl(header.header_size) + ntohl(header.ncolors) * sz_XWDColor;

    Image image = Image::blank(size);
    for (std::streamoff y = 0; y < image.size.y; ++y) {
        // A row in the file spans the whole screen, while the image may be narrower, so each row
        // is sought by itself.
        screen.seekg(firstRow + y * ntohl(header.bytes_per_line));
        screen.read(reinterpret_cast<char*>(&image.pixels[y * image.size.x]), image.stride());
    }
    // One check covers all the reads, because a stream that has failed stays failed.
    require(screen.good(), "cannot read the screen");
    return image;
}

} // namespace plinkaroo
