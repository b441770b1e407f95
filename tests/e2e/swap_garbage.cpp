// swap_garbage: preloaded into a program under test, it makes every buffer
// swap leave the back buffer as a driver that flips buffers may: not the
// frame just shown, but something else, here all magenta.
//
//     SWAP_GARBAGE_LOG=FILE LD_PRELOAD=libswap_garbage.so PROGRAM
//
// FILE, if given, holds one line, "SWAPS FILLED", rewritten at each swap:
// the swaps so far and how many of them were followed by the fill. A fill
// is left out when the swapped window is not the one the current context
// draws to, or a framebuffer object is bound: the back buffer to spoil is
// then not the one the next glClear would reach.
//
// GLX leaves the back buffer's contents undefined after a swap. Mesa's
// software path under Xvfb copies the back buffer to the window and keeps
// it, so a program that reads it between frames sees its last frame there,
// and would see anything on real hardware. Magenta, (255, 0, 255), is a
// colour the program under test never draws.
#include <GL/gl.h>
#include <GL/glx.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

using SwapFn = void (*)(Display*, GLXDrawable);
SwapFn realSwap = nullptr;
int logFd = -2;  // -2: not opened yet
long swaps = 0;
long filled = 0;

void openLog() {
    logFd = -1;
    const char* path = std::getenv("SWAP_GARBAGE_LOG");
    if (!path || !*path) return;
    // Not handed on to programs this one starts.
    logFd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (logFd < 0) std::perror("swap_garbage");
}

// Everything glClear reads is in these two groups (draw buffer, clear
// colour, colour mask, dither, and the scissor test and box); the pop puts
// back what the program had set. Only the colour buffer is touched: depth
// and stencil keep whatever the swap left.
void fillBackBuffer() {
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_SCISSOR_BIT);
    glDrawBuffer(GL_BACK);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DITHER);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glPopAttrib();
}

bool fillable(GLXDrawable drawable) {
    if (glXGetCurrentDrawable() != drawable) return false;
    GLint framebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    return framebuffer == 0;
}

void writeLog() {
    if (logFd == -2) openLog();
    if (logFd < 0) return;
    // The figures only grow, so each line is at least as long as the last
    // and overwrites it whole.
    char line[64];
    const int length = std::snprintf(line, sizeof line, "%ld %ld\n", swaps, filled);
    if (length > 0 && pwrite(logFd, line, size_t(length), 0) != length) {
        close(logFd);
        logFd = -1;
    }
}

}  // namespace

extern "C" {

// Takes the place of libGL's: freeglut's glutSwapBuffers calls it.
void glXSwapBuffers(Display* display, GLXDrawable drawable) {
    if (!realSwap) realSwap = reinterpret_cast<SwapFn>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    if (!realSwap) return;
    realSwap(display, drawable);
    ++swaps;
    if (fillable(drawable)) {
        fillBackBuffer();
        ++filled;
    }
    writeLog();
}

}  // extern "C"
