#pragma once

#include <stdexcept>
#include <string>

// An error the platform raises; the application object reports whatever escapes a handler.
class PlatformError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A document that is no stored layout: raised by the layout's parser and by each backend's XML
// reader alike, what is wrong with it in `what`.
class StoredLayoutError : public PlatformError
{
public:
    explicit StoredLayoutError(const std::string &what)
        : PlatformError("Invalid stored layout: " + what)
    {
    }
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
