// ofSoundStream: one audio stream on RtAudio.
//
// A sample is one 32-bit float, full scale 1.0. A frame is one sample per
// channel; buffers are interleaved frames (left, right, left, ...), so a
// buffer of bufferSize frames holds bufferSize x channels samples.
//
// Usage:
//     ofSoundStreamSetup(0, 2, app, 44100, 256, 4);  // open and start
//     ...
//     ofSoundStreamClose();                          // stop and release
//
// Threads: setup and close run on the main thread. From setup on, the audio
// library's own thread calls app->audioReceived(buffer, frames, channels)
// once per captured buffer (and app->audioRequested for output channels);
// after the slot returns the kit zeroes the whole buffer. Close returns only
// when no callback runs or will run; without an open stream it does nothing.
//
// No device: when no stream can be opened or started, setup prints one line
// ("ofSoundStream: no sound: <the audio library's message>") on standard
// error and returns; no slot is ever called and close does nothing. RtAudio
// prints its own warnings to standard error before that line. With no sound
// server and no sound card a user sees, a blank line before and after
// RtAudio's:
//
//     RtApiPulse::DeviceInfo pa_context_connect() failed: Connection refused
//
//     ofSoundStream: no sound: no audio devices found
// Lost device: when reads keep failing (the sound server went away), the
// stream stops; the first error prints one line ("ofSoundStream: stream
// error, ..."); the program runs on silently.
#pragma once

class ofBaseApp;

void ofSoundStreamSetup(int nOutputChannels, int nInputChannels, ofBaseApp* app, int sampleRate,
                        int bufferSize, int nBuffers);
void ofSoundStreamClose();
