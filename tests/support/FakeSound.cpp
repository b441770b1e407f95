// The sound stand-ins of the fake kit, apart from the window, drawing and
// image ones, so a test can pair those with the real sound stream.
#include "FakeKit.h"

#include "ofSoundStream.h"

using fakekit::record;

void ofSoundStreamSetup(int nOut, int nIn, ofBaseApp* app, int rate, int frames, int buffers) {
    record().calls.push_back("ofSoundStreamSetup");
    record().soundSetup = {nOut, nIn, rate, frames, buffers};
    record().soundApp = app;
}
void ofSoundStreamClose() { record().calls.push_back("ofSoundStreamClose"); }
