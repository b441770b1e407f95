# The Debian packages each command needs; sourced by run.sh and test.sh.
BUILD_PACKAGES=(cmake make g++ pkg-config
    freeglut3-dev libglu1-mesa-dev libgl-dev librtaudio-dev libasound2-dev libfreeimage-dev)
TEST_PACKAGES=(googletest libgtest-dev libbenchmark-dev
    xvfb xauth xdotool x11-utils x11-apps pulseaudio pulseaudio-utils coreutils
    libgl1-mesa-dri
    libasan8 liblsan0 libubsan1 libtsan2)  # sanitizer runtimes of g++ 12
