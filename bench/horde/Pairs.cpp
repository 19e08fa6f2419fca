// --pairs: runs of the two variants of one scene in turn, each in a program of its own (this
// one again, with one variant), and the median of their game/engine ratios. A run in a fresh
// program starts from a fresh heap, as every single run does; one after another in the same
// program the second would take over the memory the first left, which moves its time (by a
// tenth and more at horde-ring-2000, not the same way for both variants).
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Variants.h"

extern char** environ;

namespace horde {

namespace {

// One run of `variant` ("--engine" or "--game") in a program of its own: passes its output on
// and gives the mean ms of its line.
double RunAlone(const char* variant, bool ring, int n, const Options& o) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<std::string> args = {self,
                                     variant,
                                     ring ? "--ring" : "--rows",
                                     "--n",
                                     std::to_string(n),
                                     "--frames",
                                     std::to_string(o.frames),
                                     "--warmup",
                                     std::to_string(o.warmup)};
    if (o.kinematic) args.push_back("--kinematic");
    if (o.dynamic) args.push_back("--dynamic");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0) {
        std::perror("horde: pipe");
        std::exit(1);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        std::fprintf(stderr, "horde: could not start %s: error %d\n", self.c_str(), spawned);
        std::exit(1);
    }
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, std::size_t(got));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
    const std::size_t at = text.find("mean_ms=");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || at == std::string::npos) {
        std::fprintf(stderr, "horde: the %s run of N=%d failed\n", variant, n);
        std::exit(1);
    }
    return std::strtod(text.c_str() + at + 8, nullptr);
}

}  // namespace

void RunPairs(bool ring, int n, const Options& o) {
    std::vector<double> ratios;
    for (int k = 0; k < o.pairs; ++k) {
        // The engine's first in odd pairs, the game's in even ones, so that a slow stretch of
        // the machine's weighs on both alike.
        double engine = 0.0, game = 0.0;
        if (k % 2 == 0) {
            engine = RunAlone("--engine", ring, n, o);
            game = RunAlone("--game", ring, n, o);
        } else {
            game = RunAlone("--game", ring, n, o);
            engine = RunAlone("--engine", ring, n, o);
        }
        ratios.push_back(game / engine);
    }
    std::sort(ratios.begin(), ratios.end());
    const std::size_t k = ratios.size();
    const double median = k % 2 ? ratios[k / 2] : 0.5 * (ratios[k / 2 - 1] + ratios[k / 2]);
    std::printf("%s N=%d pairs=%zu game_over_engine median=%.2f lowest=%.2f highest=%.2f\n",
                ring ? "horde-ring" : "horde", n, k, median, ratios.front(), ratios.back());
    std::fflush(stdout);
}

}  // namespace horde
