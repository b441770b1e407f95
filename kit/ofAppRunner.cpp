#include "ofAppRunner.h"

#include "ofBaseApp.h"
#include "ofGraphics.h"
#include "ofImage.h"
#include "ofInput.h"
#include "ofLog.h"
#include "ofRandom.h"
#include "ofWindowGone.h"

#include <GL/freeglut.h>

#include <csignal>
#include <cstdlib>

namespace {

// The one window and the one app the process has.
struct Window {
    ofBaseApp* app = nullptr;
    int width = 0;            // current size, from the reshape callback
    int height = 0;
    int windowedWidth = 0;    // the size to return to from full screen
    int windowedHeight = 0;
    bool fullscreen = false;
    bool togglePending = false;
    bool frameDrawn = false;  // a frame waits in the back buffer to be shown
    ofInputState input;
};
Window window;

void applyPendingToggle() {
    if (!window.togglePending) return;
    window.togglePending = false;
    window.fullscreen = !window.fullscreen;
    if (window.fullscreen) {
        glutFullScreen();
    } else {
        glutReshapeWindow(window.windowedWidth, window.windowedHeight);
    }
}

// Frame N is shown at the start of display N + 1, not at the end of its own.
// After a swap GL leaves the back buffer's contents undefined (a driver that
// flips buffers hands back an older frame or garbage), while a capture reads
// the back buffer between frames: so between frames it holds the frame just
// drawn, unswapped. The only work between its draw and its swap is update.
void onDisplay() {
    if (window.frameDrawn) {
        glutSwapBuffers();
        ofFirstFrameShown(window.input);
    }
    applyPendingToggle();
    glViewport(0, 0, window.width, window.height > 0 ? window.height : 1);
    ofClearBackground();
    ofSetupScreen();
    window.app->draw();
    window.frameDrawn = true;
}

void onIdle() {
    window.app->update();
    glutPostRedisplay();
}

void onReshape(int w, int h) {
    window.width = w;
    window.height = h;
    window.app->windowResized(w, h);
}

void onKeyboard(unsigned char key, int /*x*/, int /*y*/) {
    if (ofKeyDown(window.app, key) == OF_INPUT_QUIT) {
        ofLog(OF_LOG_VERBOSE, "GLUT OF app is being terminated!");
        std::exit(0);
    }
}
void onKeyboardUp(unsigned char key, int, int) { ofKeyUp(window.app, key); }
void onSpecial(int key, int, int) { ofSpecialKeyDown(window.app, key); }
void onSpecialUp(int key, int, int) { ofSpecialKeyUp(window.app, key); }

void onMouse(int button, int state, int x, int y) {
    ofMouseButton(window.app, window.input, button, state == GLUT_DOWN, x, y);
}
void onMotion(int x, int y) { ofMouseDragged(window.app, window.input, x, y); }
void onPassiveMotion(int x, int y) { ofMouseMoved(window.app, window.input, x, y); }

// Hidden may mean destroyed: freeglut then stops drawing without a word.
void onWindowStatus(int state) {
    if (state == GLUT_HIDDEN) ofCheckWindowStillThere();
}

}  // namespace

void ofSetupOpenGL(int w, int h, int screenMode) {
    int argc = 1;
    char name[] = "strands";
    char* argv[] = {name, nullptr};
    // A lost X server must end the program through Xlib's report of the
    // broken connection, exit(1) and the stop order of every other way out.
    // Whether a read or a write notices first is chance, and a write would
    // otherwise raise SIGPIPE and kill the process before the app's exit.
    std::signal(SIGPIPE, SIG_IGN);
    glutInit(&argc, argv);
    // The stencil buffer carries the odd-rule parity of filled shapes.
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA | GLUT_ALPHA | GLUT_DEPTH | GLUT_STENCIL);
    glutInitWindowSize(w, h);
    // Without a window manager freeglut goes full screen by moving the window
    // to the corner less its old offset; from freeglut's default (-1, -1) that
    // leaves it a pixel off. Starting at the corner avoids it.
    glutInitWindowPosition(0, 0);
    glutCreateWindow("");
    // A window closed by the window manager ends the process through exit(),
    // so the exit handler runs as it does for Escape.
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_EXIT);
    // A window destroyed under us gets the same stop, status 0 too.
    ofEndWhenWindowDestroyed();

    window.width = window.windowedWidth = w;
    window.height = window.windowedHeight = h;
    window.fullscreen = false;
    window.togglePending = screenMode == OF_FULLSCREEN;
    ofSetupGraphicDefaults();
    // A capture before the first frame reads the grey that frame starts on,
    // not whatever a new window's back buffer holds.
    ofClearBackground();
}

void ofRunApp(ofBaseApp* app) {
    window.app = app;
    app->mouseX = 0;
    app->mouseY = 0;
    std::atexit(ofExitCallback);

    glutDisplayFunc(onDisplay);
    glutIdleFunc(onIdle);
    glutReshapeFunc(onReshape);
    glutKeyboardFunc(onKeyboard);
    glutKeyboardUpFunc(onKeyboardUp);
    glutSpecialFunc(onSpecial);
    glutSpecialUpFunc(onSpecialUp);
    glutMouseFunc(onMouse);
    glutMotionFunc(onMotion);
    glutPassiveMotionFunc(onPassiveMotion);
    glutWindowStatusFunc(onWindowStatus);

    ofSeedRandom();
    app->setup();
    app->update();
    glutMainLoop();
}

int ofGetWidth() { return window.width; }
int ofGetHeight() { return window.height; }

void ofToggleFullscreen() { window.togglePending = !window.togglePending; }

void ofExitCallback() {
    ofImageShutdown();
    ofBaseApp* app = window.app;
    // Cleared first: nothing may reach the app while it is being torn down.
    window.app = nullptr;
    if (!app) return;
    app->exit();
    delete app;
}
