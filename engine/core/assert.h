#pragma once
// VARROW_ASSERT: a broken invariant of our own code (a slot or index out of its table, a count that
// disagrees with its container), as opposed to a failure the game expects, which is logged and
// returns an empty result. A failed assertion goes to one replaceable handler; the default one logs
// the condition with its place and aborts, so the fault is seen where it happens. Checked in builds
// without NDEBUG (the dev preset and tests); release builds compile the condition away.

namespace engine {

using AssertHandler = void (*)(const char* condition, const char* message, const char* file, int line);

/// Installs a handler (null: the default) and returns the previous one. Tests install one that
/// records the failure and returns, so code after a failed assertion must stay memory-safe.
AssertHandler SetAssertHandler(AssertHandler handler);

[[gnu::cold]] void AssertFailed(const char* condition, const char* message, const char* file, int line);

}  // namespace engine

#ifdef NDEBUG
#define VARROW_ASSERT(condition, message) ((void)sizeof(condition))
#else
#define VARROW_ASSERT(condition, message) \
    ((condition) ? (void)0 : ::engine::AssertFailed(#condition, message, __FILE__, __LINE__))
#endif
