// ofInput: turns window-system input events into calls of the app's slots.
//
// Usage (the window layer does this from its GLUT callbacks):
//     ofInputState input;                              // one per window
//     if (ofKeyDown(app, key) == OF_INPUT_QUIT) ...    // Escape: end the process
//     ofSpecialKeyDown(app, GLUT_KEY_LEFT);            // keyPressed(256 + code)
//     ofFirstFrameShown(input);                        // once the first frame is shown
//     ofMouseButton(app, input, 0, true, x, y);        // mousePressed(x, y, 0)
//
// Pure functions over the app and the state passed in, so they can be driven
// without a window. Key codes: a character key arrives as its unsigned byte
// value 0..255, a key without a character as 256 + GLUT's special-key code.
// Mouse events, buttons and motion alike, are dropped until the first frame
// has been displayed; before any mouse slot the app's mouseX/mouseY are set.
#pragma once

class ofBaseApp;

enum ofInputResult { OF_INPUT_CONTINUE = 0, OF_INPUT_QUIT = 1 };

const int OF_KEY_ESC = 27;
const int OF_KEY_SPECIAL = 256;  // added to GLUT's special-key codes

struct ofInputState {
    bool firstFrameShown = false;  // mouse events pass once this is set
    int lastButton = 0;            // last button pressed or released, for drags
};

// keyPressed(key); OF_INPUT_QUIT after Escape has been passed on.
ofInputResult ofKeyDown(ofBaseApp* app, unsigned char key);
// keyReleased(key).
void ofKeyUp(ofBaseApp* app, unsigned char key);
// keyPressed / keyReleased with 256 + the special-key code.
void ofSpecialKeyDown(ofBaseApp* app, int glutKey);
void ofSpecialKeyUp(ofBaseApp* app, int glutKey);

void ofFirstFrameShown(ofInputState& state);

// A press calls mousePressed(x, y, button); a release calls
// mouseReleased(x, y, button) and then mouseReleased().
void ofMouseButton(ofBaseApp* app, ofInputState& state, int button, bool pressed, int x, int y);
// Motion with a button held: mouseDragged(x, y, last button).
void ofMouseDragged(ofBaseApp* app, ofInputState& state, int x, int y);
// Motion with no button held: mouseMoved(x, y).
void ofMouseMoved(ofBaseApp* app, ofInputState& state, int x, int y);
