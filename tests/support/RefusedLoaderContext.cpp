// Put before SDL with LD_PRELOAD, this refuses an OpenGL context to every thread but the main one, as a
// driver that gives no second context does.

#include <SDL.h>

#include <dlfcn.h>
#include <unistd.h>

extern "C" int SDL_GL_MakeCurrent(SDL_Window* window, SDL_GLContext context)
{
    using MakeCurrent = int (*)(SDL_Window*, SDL_GLContext);
    static const auto real = reinterpret_cast<MakeCurrent>(dlsym(RTLD_NEXT, "SDL_GL_MakeCurrent"));
    if (context && gettid() != getpid())
        return SDL_SetError("no context for this thread");
    return real(window, context);
}
