// An app on the real kit with the real sound stream open, as testApp has
// it, run by kit_stop.sh under an X server and a private PulseAudio server
// and stopped in one of the ways a user or the window system can. It prints
// the stop as it happens:
//
//     stop: exit after N buffers     the exit slot, before it closes
//     stop: stream closed            ofSoundStreamClose has returned
//     stop: deleted, L late          the destructor; L buffers arrived
//                                    after the close returned (must be 0)
//
// and "stop: first frame" once a frame has been shown with audio arriving,
// so the script knows when to act.
#include "ofMain.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

class StopApp : public ofBaseApp {
public:
    ~StopApp() override {
        // Several buffer periods: a callback the close failed to stop shows.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::printf("stop: deleted, %d late\n", buffers.load() - buffersAtClose);
        std::fflush(stdout);
    }

    void setup() override { ofSoundStreamSetup(0, 2, this, 44100, 256, 4); }

    void draw() override {
        ofBackground(0, 0, 0);
        if (!announced && buffers.load() > 0) {
            announced = true;
            std::printf("stop: first frame\n");
            std::fflush(stdout);
        }
    }

    void exit() override {
        std::printf("stop: exit after %d buffers\n", buffers.load());
        std::fflush(stdout);
        ofSoundStreamClose();
        buffersAtClose = buffers.load();
        std::printf("stop: stream closed\n");
        std::fflush(stdout);
    }

    void audioReceived(float*, int, int) override { buffers.fetch_add(1); }

private:
    std::atomic<int> buffers{0};
    int buffersAtClose = 0;
    bool announced = false;
};

}  // namespace

int main() {
    ofSetupOpenGL(320, 240, OF_WINDOW);
    ofRunApp(new StopApp());
    return 0;
}
