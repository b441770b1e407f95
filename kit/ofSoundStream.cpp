#include "ofSoundStream.h"

#include "ofBaseApp.h"

#include <RtAudio.h>
#include <alsa/asoundlib.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// One stream per process, touched by setup and close on the main thread;
// the callback reads these only while the stream is open.
RtAudio* audio = nullptr;
ofBaseApp* streamApp = nullptr;
int inputChannels = 0;
int outputChannels = 0;

// Errors reported while the stream runs. A lost server makes every read
// fail at once, so the callback thread would spin; a run of failed buffers
// ends the stream instead. A single glitch (an overrun) does not.
const int kFailedBuffersToGiveUp = 8;
std::atomic<unsigned> errorCount{0};
unsigned errorsSeen = 0;  // callback thread only
int failedInARow = 0;     // callback thread only
std::atomic<bool> errorPrinted{false};

// One line, whatever the library's message holds.
void printError(const char* what, const std::string& message) {
    std::string line = message;
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    const size_t start = line.find_first_not_of(' ');
    const size_t end = line.find_last_not_of(' ');
    line = start == std::string::npos ? std::string("unknown error") : line.substr(start, end - start + 1);
    std::fprintf(stderr, "ofSoundStream: %s: %s\n", what, line.c_str());
    std::fflush(stderr);
}

// Audio thread: no allocation, no lock, no output.
int onBuffer(void* output, void* input, unsigned int nFrames, double, RtAudioStreamStatus, void*) {
    if (input != nullptr && inputChannels > 0) {
        float* samples = static_cast<float*>(input);
        streamApp->audioReceived(samples, int(nFrames), inputChannels);
        std::memset(samples, 0, sizeof(float) * size_t(nFrames) * size_t(inputChannels));
    }
    if (output != nullptr && outputChannels > 0)
        streamApp->audioRequested(static_cast<float*>(output), int(nFrames), outputChannels);

    const unsigned errors = errorCount.load(std::memory_order_relaxed);
    failedInARow = errors != errorsSeen ? failedInARow + 1 : 0;
    errorsSeen = errors;
    // 2 aborts the stream: the thread then waits for close.
    return failedInARow >= kFailedBuffersToGiveUp ? 2 : 0;
}

// Any thread. The library aborts the stream itself on serious errors;
// warnings (a failed read) are counted for the callback above.
void onStreamError(RtAudioError::Type, const std::string& message) {
    errorCount.fetch_add(1, std::memory_order_relaxed);
    if (!errorPrinted.exchange(true)) printError("stream error", message);
}

// RtAudio reports ALSA failures in its own words; the library's own
// chatter (a dozen lines when there is no card) would only bury them.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void ofSoundStreamSetup(int nOutputChannels, int nInputChannels, ofBaseApp* app, int sampleRate,
                        int bufferSize, int nBuffers) {
    ofSoundStreamClose();
    if (app == nullptr || nOutputChannels < 0 || nInputChannels < 0 ||
        nOutputChannels + nInputChannels == 0 || sampleRate <= 0 || bufferSize <= 0) {
        printError("setup", "no stream: bad parameters");
        return;
    }

    streamApp = app;
    inputChannels = nInputChannels;
    outputChannels = nOutputChannels;
    errorCount.store(0);
    errorsSeen = 0;
    failedInARow = 0;
    errorPrinted.store(false);

    snd_lib_error_set_handler(&quietAlsa);
    try {
        audio = new RtAudio();
        if (audio->getDeviceCount() == 0)
            throw RtAudioError("no audio devices found", RtAudioError::NO_DEVICES_FOUND);

        RtAudio::StreamParameters in, out;
        in.deviceId = audio->getDefaultInputDevice();
        in.nChannels = unsigned(nInputChannels);
        out.deviceId = audio->getDefaultOutputDevice();
        out.nChannels = unsigned(nOutputChannels);
        RtAudio::StreamOptions options;
        options.numberOfBuffers = nBuffers > 0 ? unsigned(nBuffers) : 0;
        unsigned int frames = unsigned(bufferSize);

        audio->openStream(nOutputChannels > 0 ? &out : nullptr, nInputChannels > 0 ? &in : nullptr,
                          RTAUDIO_FLOAT32, unsigned(sampleRate), &frames, &onBuffer, nullptr,
                          &options, &onStreamError);
        audio->startStream();
    } catch (const RtAudioError& e) {
        printError("no sound", e.getMessage());
        ofSoundStreamClose();
    } catch (const std::exception& e) {
        printError("no sound", e.what());
        ofSoundStreamClose();
    }
}

void ofSoundStreamClose() {
    if (audio == nullptr) return;
    // Abort, not stop: there is nothing worth draining, and a lost server
    // must not make us wait. Closing joins the callback thread.
    try {
        if (audio->isStreamRunning()) audio->abortStream();
    } catch (const RtAudioError&) {
    }
    try {
        if (audio->isStreamOpen()) audio->closeStream();
    } catch (const RtAudioError&) {
    }
    delete audio;
    audio = nullptr;
    streamApp = nullptr;
    inputChannels = 0;
    outputChannels = 0;
}
