// morvane-convert: the conversions of Morvane for scripts and batch work.
#include <span>
#include <string>
#include <vector>

#include "cli/platform.hpp"
#include "cli/run.hpp"

#ifdef _WIN32
// Windows hands over the arguments in UTF-16 whatever its code page, and they
// are taken as UTF-8 like everywhere else, so that no text is lost to a code
// page that cannot spell it.
int wmain(int argc, wchar_t** argv) {  // NOLINT(readability-identifier-naming): the entry's name
    morvane::cli::platform::PrepareStandardStreams();
    const std::vector<std::string> utf8 = morvane::cli::platform::ArgumentsAsUtf8(
        std::span<wchar_t* const>(argv + (argc > 0 ? 1 : 0), argc > 0 ? argc - 1 : 0));
    std::vector<const char*> args;
    args.reserve(utf8.size());
    for (const std::string& arg : utf8) args.push_back(arg.c_str());
    return morvane::cli::Run(args, 0, 1, 2);
}
#else
int main(int argc, char** argv) {
    morvane::cli::platform::PrepareStandardStreams();
    return morvane::cli::Run(
        std::span<const char* const>(argv + (argc > 0 ? 1 : 0), argc > 0 ? argc - 1 : 0), 0, 1, 2);
}
#endif
