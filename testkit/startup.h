#pragma once
// The host's start-up for tests: both start-up stages run once, in order, as the host runs them before
// its first scene. TestWorld's reset marks them as not run, so each test that calls this gets a fresh
// start-up.

namespace testkit {

void RunStartupHooks();

}  // namespace testkit
