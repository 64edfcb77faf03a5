// varrow: the desktop host. Boots the game's content and runs frames, headless or in a window.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/host.h"
#include "app/host_options.h"

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    app::HostOptions options;
    std::string error;
    if (!app::ParseHostOptions(args, options, error)) {
        std::fprintf(stderr, "varrow: %s\n%s", error.c_str(), app::HostUsage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(app::HostUsage().c_str(), stdout);
        return 0;
    }
    return app::RunHost(options, stdout);
}
