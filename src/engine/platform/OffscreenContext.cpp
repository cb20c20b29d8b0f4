/*
 * Sets up OpenGL ES without a window, through EGL's surfaceless platform. The constructor makes
 * the context current and binds a framebuffer whose colour goes to a renderbuffer; setSize() must
 * give that its storage before anything can be drawn. makeShared() derives further contexts from
 * this one.
 */
#include "engine/platform/OffscreenContext.h"

#include "engine/core/Error.h"

#define EGL_NO_X11
#include <epoxy/egl.h>

#include <array>

namespace plinkaroo {
namespace {

// Pairs of name and value, closed by EGL_NONE.
constexpr std::array ATTRIBUTES{EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};

class SharedOffscreenContext final : public SharedGlContext {
public:
    SharedOffscreenContext(void* display, void* context) : mDisplay(display), mContext(context) {}
    SharedOffscreenContext(const SharedOffscreenContext&) = delete;
    SharedOffscreenContext& operator=(const SharedOffscreenContext&) = delete;
    ~SharedOffscreenContext() override { eglDestroyContext(mDisplay, mContext); }

    bool makeCurrent() override { return eglMakeCurrent(mDisplay, nullptr, nullptr, mContext) == EGL_TRUE; }
    void release() override { eglMakeCurrent(mDisplay, nullptr, nullptr, nullptr); }

private:
    void* mDisplay;
    void* mContext;
};

} // namespace

OffscreenContext::OffscreenContext()
    : mDisplay(eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, nullptr, nullptr))
{
    if (eglInitialize(mDisplay, nullptr, nullptr))
        mContext = eglCreateContext(mDisplay, nullptr, nullptr, ATTRIBUTES.data());
    // The context also stays null when the display fails to initialise, so this covers both.
    if (!mContext || !eglMakeCurrent(mDisplay, nullptr, nullptr, mContext))
        throw Error("no usable OpenGL ES 3 off screen");

    GLuint framebuffer = 0;
    GLuint target = 0;
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &target);
    // Both bindings must stay: setSize() reaches the renderbuffer through its binding, not by
    // name.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, target);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target);
}

// The display is the process's, and stays initialised for the next context.
OffscreenContext::~OffscreenContext()
{
    // A context that is still current would not be destroyed until it is released.
    eglMakeCurrent(mDisplay, nullptr, nullptr, nullptr);
    eglDestroyContext(mDisplay, mContext);
}

void OffscreenContext::setSize(Point size)
{
    // Allocating again would lose the picture, even at the same size.
    if (size != mSize)
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    mSize = size;
}

void OffscreenContext::finish()
{
    glFinish();
}

std::unique_ptr<SharedGlContext> OffscreenContext::makeShared() const
{
    // The new context is not current yet; its user calls makeCurrent() on the thread that needs
    // it.
    void* shared = eglCreateContext(mDisplay, nullptr, mContext, ATTRIBUTES.data());
    return shared ? std::make_unique<SharedOffscreenContext>(mDisplay, shared) : nullptr;
}

} // namespace plinkaroo
