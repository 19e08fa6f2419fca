// Coroutines: routines that wait across frames, written as C++20 coroutines returning
// `Coroutine` and started on a behaviour with StartCoroutine.
//
//   Coroutine Blink(float every) {            // pass state as parameters, by value
//       while (true) {
//           co_await WaitForSeconds(every);   // scaled time: stands still at timeScale 0
//           Toggle();
//       }
//   }
//   StartCoroutine(Blink(0.5f));
//
// A started routine runs at once up to its first wait, then resumes in the frame's coroutine
// phase (after Update) once its wait is over; a wait always lets at least one frame pass. It
// stops, its frame destroyed, when it returns, when it is stopped, and when its behaviour's
// object is deactivated or destroyed. A lambda coroutine's captures live in the closure, not in
// the coroutine frame: do not start a coroutine from a capturing temporary lambda.
// Coroutine frames come from a recycling allocator, so steady frames allocate nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
// The C++ library of the web build (emscripten's libc++) has the coroutine types only in their
// pre-standard place.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif

namespace engine {

// What a suspended routine waits for.
struct WaitState {
    enum class Kind : uint8_t { NextFrame, ScaledSeconds, RealSeconds, Condition };
    Kind kind = Kind::NextFrame;
    uint64_t suspendedFrame = 0;  // never resumes in the frame it suspended in
    double until = 0.0;           // Time::time or unscaled time to reach
    std::function<bool()> done;   // for Condition: resume once it returns true
};

class Coroutine {
public:
    struct promise_type {
        WaitState wait;

        Coroutine get_return_object() {
            return Coroutine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception();

        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size) noexcept;
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : _handle(h) {}
    Coroutine(Coroutine&& o) noexcept : _handle(o._handle) { o._handle = {}; }
    Coroutine& operator=(Coroutine&& o) noexcept;
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine();  // destroys a routine that was never started

    // Hands the frame over to the scheduler.
    Handle Release() {
        Handle h = _handle;
        _handle = {};
        return h;
    }

private:
    Handle _handle;
};

// Identifies a running routine, for StopCoroutine. Null once the routine has ended.
struct CoroutineId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const CoroutineId&) const = default;
};

namespace detail {
// Shared awaiter body: records the wait in the promise.
struct WaitAwaiter {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h);
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resume in the next frame's coroutine phase.
detail::WaitAwaiter NextFrame();
// Resume once `seconds` of scaled time have passed.
detail::WaitAwaiter WaitForSeconds(float seconds);
// Resume once `seconds` of real (unscaled) time have passed.
detail::WaitAwaiter WaitForSecondsRealtime(float seconds);
// Resume in the first coroutine phase (from the next frame on) where `condition` is true.
detail::WaitAwaiter WaitUntil(std::function<bool()> condition);
detail::WaitAwaiter WaitWhile(std::function<bool()> condition);

}  // namespace engine
