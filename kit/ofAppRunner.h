// ofAppRunner: the window and the frame loop, on GLUT.
//
// Usage:
//     ofSetupOpenGL(1024, 768, OF_WINDOW);  // the window exists from here
//     ofRunApp(new MyApp);                  // never returns
//
// Start: ofRunApp registers ofExitCallback with atexit, installs the window
// callbacks, seeds the random numbers from the tick count, calls setup and
// update once, then enters GLUT's main loop. Each idle turn calls update
// and asks for a redisplay; each display swaps, showing the frame drawn at
// the display before, then applies a pending full-screen switch, sets the
// viewport, clears, sets up the screen and calls draw. So between frames the
// back buffer holds the frame just drawn, which is what ofImage captures.
// Stop: Escape goes to keyPressed(27) first, then exit(0); ofExitCallback
// calls the app's exit slot and deletes it. A window manager's close request
// ends through exit(0) too. A window destroyed under the program runs
// ofExitCallback and ends with status 0 (ofWindowGone.h); a lost X server
// ends through Xlib's exit(1).
#pragma once

class ofBaseApp;

enum ofWindowMode { OF_WINDOW = 0, OF_FULLSCREEN = 1 };

void ofSetupOpenGL(int w, int h, int screenMode);
void ofRunApp(ofBaseApp* app);

int ofGetWidth();
int ofGetHeight();
// Switches between windowed and full screen at the start of the next display.
void ofToggleFullscreen();

// Registered with atexit by ofRunApp.
void ofExitCallback();
