// The kit's log: one prefixed line per message, filtered by level.
#include "ofLog.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class LogTest : public ::testing::Test {
protected:
    // Restores the default level, so a level chosen in one test cannot change what the next one
    // captures.
    void TearDown() override { ofSetLogLevel(OF_LOG_WARNING); }
    static std::string logged(ofLogLevel level, const char* text) {
        testing::internal::CaptureStdout();
        // The text goes in as an argument to "%s", so a '%' inside it is printed rather than read
        // as a format.
        ofLog(level, "%s", text);
        return testing::internal::GetCapturedStdout();
    }
};

TEST_F(LogTest, EachLevelHasItsPrefix) {
    ofSetLogLevel(OF_LOG_VERBOSE);
    struct Case { ofLogLevel level; const char* line; };
    const Case cases[] = {
        {OF_LOG_VERBOSE, "OF_VERBOSE: m\n"},
        {OF_LOG_NOTICE, "OF_NOTICE: m\n"},
        {OF_LOG_WARNING, "OF_WARNING: m\n"},
        {OF_LOG_ERROR, "OF_ERROR: m\n"},
        {OF_LOG_FATAL_ERROR, "OF_FATAL_ERROR: m\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.line, logged(c.level, "m"));
}

TEST_F(LogTest, TheDefaultLevelDropsVerboseAndNotice) {
    // At the default level, verbose and notice messages produce no output at all, not even an
    // empty line.
    EXPECT_EQ("", logged(OF_LOG_VERBOSE, "GLUT OF app is being terminated!"));
    EXPECT_EQ("", logged(OF_LOG_NOTICE, "n"));
    EXPECT_EQ("OF_WARNING: w\n", logged(OF_LOG_WARNING, "w"));
    EXPECT_EQ("OF_ERROR: tessError: x\n", logged(OF_LOG_ERROR, "tessError: x"));
}

TEST_F(LogTest, LinesBelowTheChosenLevelAreDropped) {
    struct Case { ofLogLevel chosen; ofLogLevel message; bool shown; };
    const Case cases[] = {
        {OF_LOG_ERROR, OF_LOG_WARNING, false},  {OF_LOG_ERROR, OF_LOG_ERROR, true},
        {OF_LOG_ERROR, OF_LOG_FATAL_ERROR, true}, {OF_LOG_NOTICE, OF_LOG_VERBOSE, false},
        {OF_LOG_NOTICE, OF_LOG_NOTICE, true},   {OF_LOG_SILENT, OF_LOG_FATAL_ERROR, false},
        // A message "at" the silent level is never a line, whatever is chosen.
        {OF_LOG_VERBOSE, OF_LOG_SILENT, false},
    };
    for (const Case& c : cases) {
        ofSetLogLevel(c.chosen);
        // "Shown" means the capture holds anything, so a stray blank line would also count as
        // shown.
        EXPECT_EQ(c.shown, !logged(c.message, "x").empty())
            << "chosen " << c.chosen << ", message " << c.message;
    }
}

TEST_F(LogTest, FormatsLikePrintfOnOneLine) {
    testing::internal::CaptureStdout();
    ofLog(OF_LOG_ERROR, "saveImage: could not write data/frame%05i.png", 42);
    EXPECT_EQ("OF_ERROR: saveImage: could not write data/frame00042.png\n",
              testing::internal::GetCapturedStdout());
}

TEST_F(LogTest, AnOverlongMessageIsCutNotOverrun) {
    // 5000 bytes far exceed the line the logger builds: the check below wants the prefix kept, the
    // text cut to under 1100 bytes in all, and the newline still last.
    const std::string longText(5000, 'a');
    const std::string line = logged(OF_LOG_ERROR, longText.c_str());
    EXPECT_EQ(0u, line.rfind("OF_ERROR: aaa", 0));
    EXPECT_LT(line.size(), 1100u);
    EXPECT_EQ('\n', line.back());
}

}  // namespace
