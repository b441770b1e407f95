#include "ofWindowGone.h"

#include "ofAppRunner.h"
#include "ofLog.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

#include <unistd.h>

#include <cstdio>

namespace {

XErrorHandler previousHandler = nullptr;
Display* ourDisplay = nullptr;
XID ourWindow = 0;
int glxErrorBase = -1;
bool ending = false;

// Offsets into GLX's errors, as glxproto.h numbers them.
const int kGlxBadDrawable = 2;
const int kGlxBadWindow = 12;

bool namesOurGoneWindow(const XErrorEvent& e) {
    if (e.resourceid != ourWindow) return false;
    if (e.error_code == BadWindow || e.error_code == BadDrawable) return true;
    return glxErrorBase >= 0 && (e.error_code == glxErrorBase + kGlxBadDrawable ||
                                 e.error_code == glxErrorBase + kGlxBadWindow);
}

int onXError(Display* display, XErrorEvent* e) {
    // The app's exit slot might still make a request on the dead window.
    if (ending) return 0;
    if (namesOurGoneWindow(*e)) {
        ending = true;
        ofLog(OF_LOG_VERBOSE, "the window was destroyed; ending");
        // Ended from inside the handler, as Xlib's own handler does:
        // returning would hand the failed request's caller values the
        // server never sent.
        ofExitCallback();
        std::fflush(nullptr);
        _exit(0);
    }
    return previousHandler ? previousHandler(display, e) : 0;
}

}  // namespace

void ofEndWhenWindowDestroyed() {
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (display == nullptr || drawable == 0) return;
    ourDisplay = display;
    ourWindow = drawable;
    int eventBase = 0;
    if (!glXQueryExtension(display, &glxErrorBase, &eventBase)) glxErrorBase = -1;
    previousHandler = XSetErrorHandler(onXError);
}

void ofCheckWindowStillThere() {
    if (ourDisplay == nullptr) return;
    XWindowAttributes attributes;
    XGetWindowAttributes(ourDisplay, ourWindow, &attributes);
}
