// ofLog: one line per message on standard output, prefixed by its level.
// Verbose and notice lines are dropped at the default level (warning).
//
// Usage:
//     ofLog(OF_LOG_ERROR, "tessError: %s", text);  // "OF_ERROR: tessError: ..."
#pragma once

enum ofLogLevel {
    OF_LOG_VERBOSE,
    OF_LOG_NOTICE,
    OF_LOG_WARNING,
    OF_LOG_ERROR,
    OF_LOG_FATAL_ERROR,
    OF_LOG_SILENT
};

void ofSetLogLevel(ofLogLevel level);
void ofLog(ofLogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));
