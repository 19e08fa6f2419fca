// stormlane: the game's program. See `stormlane --help`.
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Program.h"

// Drops the program name before parsing. A parse error ends here with status 2 and RunProgram is
// not called; otherwise its result is the exit status.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::ParseCommandLine(args);
    if (!parsed.ok()) {
        std::cerr << "stormlane: " << parsed.error << "\nTry 'stormlane --help' for more.\n";
        return 2;
    }
    return app::RunProgram(parsed.options, std::cout, std::cerr);
}
