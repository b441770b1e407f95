# The Debian packages each command needs; sourced by run.sh and test.sh.
BUILD_PACKAGES=(cmake make g++ pkg-config
    freeglut3-dev libglu1-mesa-dev libgl-dev librtaudio-dev libasound2-dev libfreeimage-dev)
# The tests: an X server (xvfb, xauth), Mesa's software renderer
# (libgl1-mesa-dri), input and window queries (xdotool, xwininfo from
# x11-utils), screenshots (import from imagemagick, xwd from x11-apps), Xlib
# for the close-window helper (libx11-dev), a sound server, and the
# sanitizer runtimes of g++ 12.
TEST_PACKAGES=(googletest libgtest-dev libbenchmark-dev
    xvfb xauth xdotool x11-utils x11-apps imagemagick libx11-dev
    pulseaudio pulseaudio-utils coreutils
    libgl1-mesa-dri
    libasan8 liblsan0 libubsan1 libtsan2)
# The benchmarks: an X server, Mesa's software renderer, Google Benchmark,
# and glxinfo (mesa-utils) to name the renderer in the figures.
BENCH_PACKAGES=(libbenchmark-dev xvfb xauth libgl1-mesa-dri mesa-utils)
