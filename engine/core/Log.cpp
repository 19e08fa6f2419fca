/*
 * Hands each line to the sink, if one is set, then prints it to stderr with a prefix for its
 * level.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

namespace {
Log::Sink g_sink;
bool g_quiet = false;
}  // namespace

void Log::Write(Level level, std::string_view message) {
    if (g_sink) g_sink(level, message);
    if (level == Level::Info && g_quiet) return;
    const char* prefix = level == Level::Error     ? "error: "
                         : level == Level::Warning ? "warning: "
                                                   : "";
    // The precision bounds the print, since a string_view need not end in a null.
    std::fprintf(stderr, "%s%.*s\n", prefix, int(message.size()), message.data());
}

Log::Sink Log::SetSink(Sink sink) {
    Sink old = std::move(g_sink);
    g_sink = std::move(sink);
    return old;
}

void Log::SetQuiet(bool quiet) {
    g_quiet = quiet;
}

}  // namespace engine
