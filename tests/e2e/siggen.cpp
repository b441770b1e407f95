// Writes a test signal to standard output as raw float32le stereo at
// 44100 Hz, for pacat to play into a null sink.
//
//     siggen sine AMPLITUDE HZ [SECONDS]
//     siggen square [SECONDS]       full scale, exactly +1.0 and -1.0
//     siggen silence [SECONDS]
//
// Without SECONDS it runs until killed or until the reader goes away.
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
const int kRate = 44100;
const int kChunkFrames = 441;  // 10 ms

int usage() {
    std::fprintf(stderr, "usage: siggen sine AMPLITUDE HZ [SECONDS] | square [SECONDS] | silence [SECONDS]\n");
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const char* kind = argv[1];
    double amplitude = 0, hz = 0;
    int next = 2;
    if (std::strcmp(kind, "sine") == 0) {
        if (argc < 4) return usage();
        amplitude = std::atof(argv[2]);
        hz = std::atof(argv[3]);
        next = 4;
    } else if (std::strcmp(kind, "square") != 0 && std::strcmp(kind, "silence") != 0) {
        return usage();
    }
    const double seconds = argc > next ? std::atof(argv[next]) : -1;
    const long total = seconds < 0 ? -1 : long(seconds * kRate);

    std::signal(SIGPIPE, SIG_DFL);  // a closed pipe ends us quietly
    const double pi = 3.14159265358979323846;
    std::vector<float> chunk(size_t(kChunkFrames) * 2);
    for (long frame = 0; total < 0 || frame < total;) {
        int n = 0;
        for (; n < kChunkFrames && (total < 0 || frame < total); ++n, ++frame) {
            float v = 0;
            if (kind[1] == 'i') {  // sine
                v = float(amplitude * std::sin(2 * pi * hz * double(frame) / kRate));
            } else if (kind[1] == 'q') {  // square, 100 frames a half period
                v = (frame / 100) % 2 == 0 ? 1.0f : -1.0f;
            }
            chunk[size_t(n) * 2] = v;
            chunk[size_t(n) * 2 + 1] = v;
        }
        if (std::fwrite(chunk.data(), sizeof(float) * 2, size_t(n), stdout) != size_t(n)) return 0;
    }
    std::fflush(stdout);
    return 0;
}
