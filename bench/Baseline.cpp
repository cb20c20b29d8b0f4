// A bare window that draws one full-window texture: plinkaroo_baseline <width> <height> <frames>

#include "Gauges.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <epoxy/gl.h>

#include <numeric>

using namespace plinkaroo;

namespace {

// Needs no vertex buffer, since the position comes from the vertex number alone. Numbers 0 to 3
// give uv (0,0), (1,0), (0,1) and (1,1); number 2, for instance, lands at (-1, 1). Drawn as a
// strip, the four corners make two triangles that fill the window.
constexpr const char* VERTEX_SHADER = R"(#version 300 es
    out vec2 uv;
    void main() {
        uv = vec2(gl_VertexID & 1, gl_VertexID >> 1);
        gl_Position = vec4(2.0 * uv - 1.0, 0, 1);
    })";

constexpr const char* FRAGMENT_SHADER = R"(#version 300 es
    precision highp float;
    uniform sampler2D picture;
    in vec2 uv;
    out vec4 result;
    void main() { result = texture(picture, uv); })";

// Gives null when either the window or its context cannot be made. A new context is current on
// this thread, so the caller can issue GL calls at once.
SDL_Window* openWindow(int width, int height)
{
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_Init(SDL_INIT_VIDEO);
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_Window* window = SDL_CreateWindow("Baseline", 0, 0, width, height, SDL_WINDOW_OPENGL);
    return window && SDL_GL_CreateContext(window) ? window : nullptr;
}

void prepareDrawing(int width, int height)
{
    const GLuint program = glCreateProgram();
    for (const auto& [stage, source] :
         {std::pair(GL_VERTEX_SHADER, VERTEX_SHADER), std::pair(GL_FRAGMENT_SHADER, FRAGMENT_SHADER)}) {
        const GLuint shader = glCreateShader(stage);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
    }
    glLinkProgram(program);
    // No texture or sampler is chosen after this: the sampler uniform starts at unit 0, and the
    // calls below fill the default texture object bound there.
    glUseProgram(program);

    // One 32-bit number per pixel matches the four bytes of GL_RGBA with GL_UNSIGNED_BYTE. The
    // cast makes the product a size_t rather than an int.
    std::vector<GLuint> pixels(static_cast<size_t>(width) * height);
    std::iota(pixels.begin(), pixels.end(), 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The default minifying filter reads mipmaps, and only level 0 is uploaded. Without this line
    // the texture would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        return EXIT_FAILURE;
    const int width = std::stoi(argv[1]);
    const int height = std::stoi(argv[2]);
    SDL_Window* window = openWindow(width, height);
    if (!window)
        return EXIT_FAILURE;
    prepareDrawing(width, height);

    const auto frame = [window] {
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        SDL_GL_SwapWindow(window);
    };
    // Drawn before the timed loop, so what only the first frame costs stays out of the median.
    frame();
    report("firstFrameAt", milliseconds());

    // The count must be at least 1, as median() throws on an empty vector.
    std::vector<double> times(std::stoi(argv[3]));
    // Of every thread: a software renderer draws in threads of its own.
    const double cpuTime =
        millisecondsOf([&] { std::ranges::generate(times, [&] { return millisecondsOf(frame); }); },
                       CLOCK_PROCESS_CPUTIME_ID);
    report("frameMs", median(times));
    report("frameCpuMs", cpuTime / static_cast<double>(times.size()));
    report("peakMb", peakMegabytes());
}
