# The Debian packages each command needs; sourced by run.sh and test.sh.
# The kit uses Xlib itself (libx11-dev) to notice its window destroyed.
BUILD_PACKAGES=(cmake make g++ pkg-config
    freeglut3-dev libglu1-mesa-dev libgl-dev libx11-dev librtaudio-dev libasound2-dev libfreeimage-dev)
# The tests: an X server (xvfb, xauth), Mesa's software renderer
# (libgl1-mesa-dri), input and window queries (xdotool, xwininfo from
# x11-utils), screenshots (import from imagemagick, xwd from x11-apps), a
# sound server, and the sanitizer runtimes of g++ 12; the close-window helper
# uses the build's Xlib.
TEST_PACKAGES=(googletest libgtest-dev libbenchmark-dev
    xvfb xauth xdotool x11-utils x11-apps imagemagick
    pulseaudio pulseaudio-utils coreutils
    libgl1-mesa-dri
    libasan8 liblsan0 libubsan1 libtsan2)
# The benchmarks: an X server, Mesa's software renderer, Google Benchmark,
# and glxinfo (mesa-utils) to name the renderer in the figures.
BENCH_PACKAGES=(libbenchmark-dev xvfb xauth libgl1-mesa-dri mesa-utils)
