/*
 * Parses the command line, runs the bake and turns its outcome into an exit status. Wrong usage
 * and other exceptions end up in one handler in main, which prints the message and fails.
 */
#include "bake/pipeline/Baker.h"
#include "engine/core/Error.h"

#include <unistd.h>

#include <cstdlib>
#include <iostream>

namespace plinkaroo {
namespace {

constexpr const char* USAGE =
    "usage: plinkaroo_bake SOURCES OUTPUT [--only TEXT]... [--sheets FOLDER] [--cache FOLDER] [--keep-going]";

BakeOptions readOptions(const std::vector<std::string>& arguments)
{
    auto next = arguments.begin();
    // Also fetches the value of an option, so a trailing "--cache" without a folder throws the
    // usage text.
    const auto take = [&] { return next != arguments.end() ? *next++ : throw Error(USAGE); };

    // Braced initialisers are evaluated in order, so the first argument becomes the sources and
    // the second the output.
    BakeOptions options{.sources = take(), .output = take(), .onTerminal = isatty(STDOUT_FILENO) != 0};
    while (next != arguments.end()) {
        const std::string option = take();
        if (option == "--only")
            options.only.push_back(take());
        else if (option == "--sheets")
            options.sheets = take();
        else if (option == "--cache")
            options.cache = take();
        else if (option == "--keep-going")
            options.keepGoing = true;
        else
            throw Error(USAGE);
    }
    return options;
}

} // namespace
} // namespace plinkaroo

int main(int argc, char** argv)
{
    try {
        const plinkaroo::BakeOptions options = plinkaroo::readOptions({argv + 1, argv + argc});
        const std::vector<std::string> faults = plinkaroo::bakeAssets(options, std::cout);
        for (const std::string& fault : faults)
            std::cerr << fault << '\n';
        // Faults are printed either way; "--keep-going" only stops them from failing the run. An
        // exception still fails it.
        return faults.empty() || options.keepGoing ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
