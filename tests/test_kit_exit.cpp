// The exit handler runs from atexit; with no app handed to the kit (a
// failure before ofRunApp) it must do nothing, however often it runs.
#include "ofAppRunner.h"

#include <gtest/gtest.h>

TEST(ExitHandler, DoesNothingWithoutAnApp) {
    ofExitCallback();
    ofExitCallback();
    SUCCEED();
}
