#pragma once

#include <stdexcept>

// An error the platform raises; the application object reports whatever escapes a handler.
class PlatformError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A silent abort: it ends the handler that raised it, and nothing is shown.
class EAbort : public std::runtime_error
{
public:
    EAbort()
        : std::runtime_error("Operation aborted")
    {
    }
};
