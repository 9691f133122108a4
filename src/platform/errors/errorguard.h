#pragma once

#include <exception>
#include <utility>

// Where an error that escapes an event handler goes: the application's error box, or a form
// passing it on to its application. Reporting never raises.
class ErrorSink
{
public:
    virtual void reportError(std::exception_ptr error) noexcept = 0;

protected:
    ~ErrorSink() = default;
};

// Every way in from the toolkit's or the system's code runs through one of these: an exception
// that escapes the entry goes to the sink, and never unwinds through code that cannot take it.
template<typename Entry>
void runGuarded(ErrorSink &sink, Entry &&entry) noexcept
{
    try {
        std::forward<Entry>(entry)();
    } catch (...) {
        sink.reportError(std::current_exception());
    }
}

// The same for an entry that answers its caller: onError is the answer when it raised.
template<typename Result, typename Entry>
Result runGuarded(ErrorSink &sink, Result onError, Entry &&entry) noexcept
{
    try {
        return std::forward<Entry>(entry)();
    } catch (...) {
        sink.reportError(std::current_exception());
        return onError;
    }
}
