#pragma once

// The root of everything a form owns, on every backend; a handler's Sender is one. A backend's
// controls derive from it beside their toolkit's own classes.
class TObject
{
public:
    TObject() = default;
    TObject(const TObject &) = delete;
    TObject &operator=(const TObject &) = delete;
    virtual ~TObject() = default;
};
