/*
 * Opens a 1024x768 window, then runs a new testApp in the frame loop.
 */
#include "ofMain.h"
#include "testApp.h"

int main() {
    ofSetupOpenGL(1024, 768, OF_WINDOW);
    // Never returns; ofExitCallback later calls the app's exit and deletes it.
    ofRunApp(new testApp());
    return 0;
}
