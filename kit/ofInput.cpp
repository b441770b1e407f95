/*
 * Key handlers pass the key straight to the app's slots; mouse handlers first check
 * firstFrameShown in the caller's ofInputState, then set mouseX/mouseY and call the slot, and
 * button events record the button that later drags report.
 */
#include "ofInput.h"

#include "ofBaseApp.h"

ofInputResult ofKeyDown(ofBaseApp* app, unsigned char key) {
    app->keyPressed(int(key));
    // Escape still reaches keyPressed before the caller is told to quit, so the app sees it.
    return key == OF_KEY_ESC ? OF_INPUT_QUIT : OF_INPUT_CONTINUE;
}

void ofKeyUp(ofBaseApp* app, unsigned char key) { app->keyReleased(int(key)); }

void ofSpecialKeyDown(ofBaseApp* app, int glutKey) { app->keyPressed(OF_KEY_SPECIAL + glutKey); }

void ofSpecialKeyUp(ofBaseApp* app, int glutKey) { app->keyReleased(OF_KEY_SPECIAL + glutKey); }

void ofFirstFrameShown(ofInputState& state) { state.firstFrameShown = true; }

void ofMouseButton(ofBaseApp* app, ofInputState& state, int button, bool pressed, int x, int y) {
    if (!state.firstFrameShown) return;
    app->mouseX = x;
    app->mouseY = y;
    // Recorded on release too, so motion after a release reports that button.
    state.lastButton = button;
    if (pressed) {
        app->mousePressed(x, y, button);
    } else {
        app->mouseReleased(x, y, button);
        app->mouseReleased();
    }
}

void ofMouseDragged(ofBaseApp* app, ofInputState& state, int x, int y) {
    if (!state.firstFrameShown) return;
    app->mouseX = x;
    app->mouseY = y;
    app->mouseDragged(x, y, state.lastButton);
}

void ofMouseMoved(ofBaseApp* app, ofInputState& state, int x, int y) {
    if (!state.firstFrameShown) return;
    app->mouseX = x;
    app->mouseY = y;
    app->mouseMoved(x, y);
}
