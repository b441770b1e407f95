// Input dispatch: which app slots a window event reaches, in what order,
// and with what pointer position already stored.
#include "ofBaseApp.h"
#include "ofInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records each slot call with the mouseX/mouseY the app held at that moment.
class RecordingApp : public ofBaseApp {
public:
    // Each entry is the slot name and its arguments, then "@" with the mouseX and mouseY the app
    // held when the slot ran.
    std::vector<std::string> calls;

    void keyPressed(int key) override { note("keyPressed " + std::to_string(key)); }
    void keyReleased(int key) override { note("keyReleased " + std::to_string(key)); }
    void mouseMoved(int x, int y) override { note("mouseMoved " + xy(x, y)); }
    void mouseDragged(int x, int y, int b) override {
        note("mouseDragged " + xy(x, y) + " " + std::to_string(b));
    }
    void mousePressed(int x, int y, int b) override {
        note("mousePressed " + xy(x, y) + " " + std::to_string(b));
    }
    // The argument-free overload is recorded too: the mouse tests expect a release to reach both
    // overloads, three-argument first.
    void mouseReleased() override { note("mouseReleased"); }
    void mouseReleased(int x, int y, int b) override {
        note("mouseReleased " + xy(x, y) + " " + std::to_string(b));
    }

private:
    static std::string xy(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
    // Reading mouseX and mouseY here, inside the slot, shows whether dispatch stored the pointer
    // position before calling the app or after.
    void note(const std::string& call) { calls.push_back(call + " @" + xy(mouseX, mouseY)); }
};

using Calls = std::vector<std::string>;

TEST(KeyDispatch, CharacterKeysPassTheirByteValue) {
    struct Case { unsigned char key; int code; };
    // Every expected code equals the byte's value, so 200 and 255 must arrive as 200 and 255 and
    // never as negative numbers; 0 is an ordinary key too.
    const Case cases[] = {{'s', 115}, {'S', 83}, {' ', 32}, {0, 0}, {200, 200}, {255, 255}};
    for (const Case& c : cases) {
        RecordingApp app;
        EXPECT_EQ(OF_INPUT_CONTINUE, ofKeyDown(&app, c.key));
        ofKeyUp(&app, c.key);
        const std::string code = std::to_string(c.code);
        // "@0,0" throughout: key dispatch leaves a fresh app's mouse position untouched.
        EXPECT_EQ((Calls{"keyPressed " + code + " @0,0", "keyReleased " + code + " @0,0"}), app.calls)
            << "key " << c.code;
    }
}

TEST(KeyDispatch, EscapeReachesTheAppBeforeTheQuit) {
    RecordingApp app;
    // Escape is the only key here that returns OF_INPUT_QUIT, and the recorded call shows
    // keyPressed still ran first.
    EXPECT_EQ(OF_INPUT_QUIT, ofKeyDown(&app, 27));
    EXPECT_EQ((Calls{"keyPressed 27 @0,0"}), app.calls);
    // Releasing Escape asks for nothing.
    ofKeyUp(&app, 27);
    EXPECT_EQ("keyReleased 27 @0,0", app.calls.back());
}

TEST(KeyDispatch, SpecialKeysArriveAbove255) {
    // GLUT's codes: F1 = 1, F12 = 12, left arrow = 100, insert = 108.
    const int glutKeys[] = {1, 12, 100, 108};
    for (int key : glutKeys) {
        RecordingApp app;
        ofSpecialKeyDown(&app, key);
        ofSpecialKeyUp(&app, key);
        // Special keys are shifted by 256, so left arrow (100) arrives as 356 and F1 (1) as 257,
        // clear of every byte value 0 to 255.
        const std::string code = std::to_string(256 + key);
        EXPECT_EQ((Calls{"keyPressed " + code + " @0,0", "keyReleased " + code + " @0,0"}), app.calls);
    }
}

class MouseDispatch : public ::testing::Test {
protected:
    RecordingApp app;
    // One state per test, shared by every call: it holds whether the first frame was shown and the
    // button that drags report.
    ofInputState state;
};

TEST_F(MouseDispatch, EverythingIsDroppedBeforeTheFirstFrame) {
    // Without ofFirstFrameShown, presses, drags, moves and releases neither reach the app nor
    // store a position.
    ofMouseButton(&app, state, 0, true, 10, 20);
    ofMouseDragged(&app, state, 11, 21);
    ofMouseMoved(&app, state, 12, 22);
    ofMouseButton(&app, state, 0, false, 13, 23);
    EXPECT_TRUE(app.calls.empty());
    EXPECT_EQ(0, app.mouseX);
    EXPECT_EQ(0, app.mouseY);

    ofFirstFrameShown(state);
    ofMouseMoved(&app, state, 14, 24);
    EXPECT_EQ((Calls{"mouseMoved 14,24 @14,24"}), app.calls);
}

TEST_F(MouseDispatch, PressAndReleaseStoreThePositionFirst) {
    ofFirstFrameShown(state);
    ofMouseButton(&app, state, 2, true, 100, 200);
    // One release yields two calls, and the position 300,400 is already stored for both.
    ofMouseButton(&app, state, 2, false, 300, 400);
    EXPECT_EQ((Calls{"mousePressed 100,200 2 @100,200", "mouseReleased 300,400 2 @300,400",
                     "mouseReleased @300,400"}),
              app.calls);
}

TEST_F(MouseDispatch, DragsCarryTheLastButtonPressedOrReleased) {
    ofFirstFrameShown(state);
    ofMouseButton(&app, state, 0, true, 1, 1);
    ofMouseDragged(&app, state, 5, 6);
    ofMouseButton(&app, state, 2, true, 5, 6);
    ofMouseDragged(&app, state, 7, 8);
    ofMouseButton(&app, state, 2, false, 7, 8);
    // Left still held: the drag names the button released last.
    ofMouseDragged(&app, state, 9, 10);
    EXPECT_EQ((Calls{"mousePressed 1,1 0 @1,1", "mouseDragged 5,6 0 @5,6",
                     "mousePressed 5,6 2 @5,6", "mouseDragged 7,8 2 @7,8",
                     "mouseReleased 7,8 2 @7,8", "mouseReleased @7,8",
                     "mouseDragged 9,10 2 @9,10"}),
              app.calls);
}

TEST_F(MouseDispatch, MotionWithoutAButtonIsAMove) {
    ofFirstFrameShown(state);
    // Positions pass through as given, negative or far outside any window, with no clamping.
    ofMouseMoved(&app, state, -3, 4000);
    ofMouseMoved(&app, state, 0, 0);
    EXPECT_EQ((Calls{"mouseMoved -3,4000 @-3,4000", "mouseMoved 0,0 @0,0"}), app.calls);
}

}  // namespace
