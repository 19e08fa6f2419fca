/*
 * Turns a subscription whose receiver is gone into a logged error with the receiver's type and the
 * place of its Add, then aborts the program unless NDEBUG is defined.
 */
#include "engine/core/Event.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Log.h"

namespace engine {

void ReportDestroyedReceiver(const char* receiverType, const SourceLocation& where) {
    int status = 0;
    // The demangled name comes from malloc, hence std::free; if demangling fails, the raw type
    // name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(receiverType, nullptr, nullptr, &status), std::free);
    const std::string type = status == 0 && demangled ? demangled.get() : receiverType;
    const std::string message = "Event: the handler of a " + type + " added at " +
                                where.file_name() + ":" + std::to_string(where.line()) +
                                " was never removed, and its receiver has been destroyed (remove "
                                "it in OnDisable or OnDestroy); it is skipped";
    Log::Error(message);
#ifndef NDEBUG
    std::fprintf(stderr, "Assertion failed: %s\n", message.c_str());
    std::abort();
#endif
}

}  // namespace engine
