/*
 * Formats a message, drops it below the level set by ofSetLogLevel, and prints it after its
 * level's prefix.
 */
#include "ofLog.h"

#include <cstdarg>
#include <cstdio>

namespace {
ofLogLevel currentLevel = OF_LOG_WARNING;

const char* prefixFor(ofLogLevel level) {
    switch (level) {
        case OF_LOG_VERBOSE: return "OF_VERBOSE: ";
        case OF_LOG_NOTICE: return "OF_NOTICE: ";
        case OF_LOG_WARNING: return "OF_WARNING: ";
        case OF_LOG_ERROR: return "OF_ERROR: ";
        case OF_LOG_FATAL_ERROR: return "OF_FATAL_ERROR: ";
        case OF_LOG_SILENT: break;
    }
    return "";
}
}  // namespace

void ofSetLogLevel(ofLogLevel level) { currentLevel = level; }

void ofLog(ofLogLevel level, const char* format, ...) {
    // OF_LOG_SILENT itself is never printed, even with the level at verbose.
    if (level < currentLevel || level >= OF_LOG_SILENT) return;
    char message[1024];
    va_list args;
    va_start(args, format);
    // Longer messages are cut to 1023 bytes; vsnprintf always terminates the buffer.
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    // One write per line, so lines from two threads never interleave.
    std::printf("%s%s\n", prefixFor(level), message);
    std::fflush(stdout);
}
