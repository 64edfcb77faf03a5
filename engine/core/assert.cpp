/*
 * Routes each failed assertion through one replaceable handler pointer, which starts at the
 * default handler and returns to it when null is installed.
 */
#include "engine/core/assert.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"

namespace engine {

namespace {

void DefaultHandler(const char* condition, const char* message, const char* file, int line) {
    const std::string text = std::string("Assertion failed: ") + condition + " (" + message + ") at " + file +
                             ":" + std::to_string(line);
    // Both reports go out before abort, which ends the process without running destructors or
    // atexit handlers.
    Log::Error(text);
    std::fprintf(stderr, "%s\n", text.c_str());
    std::abort();
}

AssertHandler handler = &DefaultHandler;

}  // namespace

AssertHandler SetAssertHandler(AssertHandler next) {
    const AssertHandler previous = handler;
    handler = next != nullptr ? next : &DefaultHandler;
    return previous;
}

void AssertFailed(const char* condition, const char* message, const char* file, int line) {
    handler(condition, message, file, line);
}

}  // namespace engine
