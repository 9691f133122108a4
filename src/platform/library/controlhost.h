#pragma once

#include "errorguard.h"

// What a control is given by the form it is made on: where the errors of its events go, and
// the showing of what its events drew.
class ControlHost : public ErrorSink
{
public:
    // Shows whatever the form's paint boxes were drawn with since they were last shown; never
    // raises.
    virtual void presentPictures() noexcept = 0;

protected:
    ~ControlHost() = default;
};

// Runs one event of a control, such as a press, to its end. When it ends, however it ends, what
// it drew is presented, so an error part-way still shows what was drawn so far; the error then
// goes to the host, and no further.
template<typename Event>
void runControlEvent(ControlHost &host, Event &&event) noexcept
{
    struct PresentOnExit
    {
        ControlHost &host;
        ~PresentOnExit() { host.presentPictures(); }
    };
    runGuarded(host, [&] {
        const PresentOnExit present { host };
        std::forward<Event>(event)();
    });
}

// A press of a button: its OnClick handler, if it has one, run as an event of the host's.
template<typename Button>
void runOnClick(ControlHost &host, Button &button) noexcept
{
    runControlEvent(host, [&button] {
        if (button.OnClick)
            button.OnClick(&button);
    });
}
