#pragma once

// A push button as its platform makes it: a real control, which takes a click by mouse, and Space
// or Enter while it has the focus, and tells its ButtonEvents. It goes with its object.
class ButtonDriver
{
public:
    virtual ~ButtonDriver() = default;
};

// What a button tells the program. Every call runs guarded: it never raises.
class ButtonEvents
{
public:
    virtual void pressed() noexcept = 0;

protected:
    ~ButtonEvents() = default;
};
