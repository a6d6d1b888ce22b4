#pragma once

#include <exception>
#include <system_error>
#include <thread>
#include <utility>

namespace korvane {

// Runs two pieces of work at once: second on a thread of its own, first on
// the calling thread, and returns when both have ended. Where no thread
// can be started, second runs after first. An exception leaves only after
// both ended: first's if it threw, else second's.
//
// The two may read the same data, but each must write only its own.
template <class First, class Second> void RunBeside(First &&first, Second &&second)
{
    std::exception_ptr secondError;
    std::thread thread;
    try {
        thread = std::thread([&] {
            try {
                second();
            } catch (...) {
                secondError = std::current_exception();
            }
        });
    } catch (const std::system_error &) {
        // No thread to be had: one after the other.
    }
    std::exception_ptr firstError;
    try {
        first();
    } catch (...) {
        firstError = std::current_exception();
    }
    if (thread.joinable())
        thread.join();
    else if (!firstError)
        std::forward<Second>(second)();
    if (firstError)
        std::rethrow_exception(firstError);
    if (secondError)
        std::rethrow_exception(secondError);
}

} // namespace korvane
