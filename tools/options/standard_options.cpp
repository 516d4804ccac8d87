#include "tools/options/standard_options.h"

#include <cstdio>
#include <string>

namespace kestrava::tools {

bool answerStandardOption(int argc, const char* const* argv, std::string_view tool, std::string_view help) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        std::string text;
        if (arg == "--help") text = help;
        else if (arg == "--version") text = std::string(tool) + " " KESTRAVA_VERSION "\n";
        else continue;
        std::fwrite(text.data(), 1, text.size(), stdout);
        return true;
    }
    return false;
}

}  // namespace kestrava::tools
