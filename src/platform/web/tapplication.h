#pragma once

#include "applicationpolicy.h"
#include "formowner.h"
#include "tform.h"

#include <string>

// The application object: owns the forms and reports every error that escapes an event handler
// in an OK/Cancel box (window.confirm: OK carries on, Cancel ends the program). The browser runs
// the message loop; the program's runtime stays alive after run() to take its events. It owns
// every form made while it exists, and their errors come to it.
class TApplication : public ApplicationPolicy<TApplication, TForm, FormOwner>
{
public:
    // The command line is not read.
    TApplication(int &argc, char **argv);
    ~TApplication();

    // Nothing to set up: the page carries the icons.
    void initialize() { }

    // Shows the main form and leaves the browser to dispatch its events: it does not return
    // then, and main()'s objects stay. Without a main form to show, the program ends and
    // EXIT_FAILURE is returned.
    int run();
    // The browser dispatches every event as it comes: nothing waits here.
    void processMessages() { }

    // The program's name.
    std::string title() const { return "juliaset"; }

private:
    friend class ApplicationPolicy<TApplication, TForm, FormOwner>;

    // The primitives of the application's policy (applicationpolicy.h): window.confirm, which
    // breaks lines at line feeds.
    static constexpr char boxLineEnd = '\n';
    bool askOkCancel(const std::string &text);
    void endNow();
};
