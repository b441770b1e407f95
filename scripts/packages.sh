# The Debian packages each command needs; sourced by run.sh and test.sh.
BUILD_PACKAGES=(cmake make g++ pkg-config
    freeglut3-dev libglu1-mesa-dev libgl-dev librtaudio-dev libfreeimage-dev)
# The end-to-end tests: an X server (xvfb, xauth), Mesa's software renderer
# (libgl1-mesa-dri), input and window queries (xdotool, xwininfo from
# x11-utils), screenshots (import from imagemagick), and Xlib for the
# close-window helper (libx11-dev).
TEST_PACKAGES=(googletest libgtest-dev libbenchmark-dev
    xvfb xauth xdotool x11-utils imagemagick libx11-dev pulseaudio pulseaudio-utils
    libgl1-mesa-dri)
