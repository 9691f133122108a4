#pragma once

#include "errorguard.h"
#include "formlist.h"
#include "formowner.h"
#include "tform.h"

#include <exception>
#include <string>

// The application object: owns the forms and reports every error that escapes an event handler
// in an OK/Cancel box (window.confirm: OK carries on, Cancel ends the program). The browser runs
// the message loop; the program's runtime stays alive after run() to take its events. It owns
// every form made while it exists, and their errors come to it.
class TApplication : public FormOwner
{
public:
    // The command line is not read.
    TApplication(int &argc, char **argv);
    ~TApplication();
    TApplication(const TApplication &) = delete;
    TApplication &operator=(const TApplication &) = delete;

    // Nothing to set up: the page carries the icons.
    void initialize() { }

    // Creates a form owned by the application and stores it in reference. The first form
    // created becomes the main form. An error while it is built is reported like any other.
    template<typename Form>
    void createForm(Form *&reference)
    {
        runGuarded(*this, [&] { reference = m_forms.template create<Form>(); });
    }

    // Shows the main form and leaves the browser to dispatch its events: it does not return
    // then, and main()'s objects stay. Without a main form to show, the program ends and
    // EXIT_FAILURE is returned.
    int run();
    // The browser dispatches every event as it comes: nothing waits here.
    void processMessages() { }

    TForm *mainForm() const;
    // The program's name.
    std::string title() const { return "juliaset"; }

    // Shows the error box, unless the error is EAbort; whatever goes wrong while reporting is
    // dropped.
    void reportError(std::exception_ptr error) noexcept override;

private:
    FormList<TForm> m_forms;
};

// The one application object, set while it exists.
extern TApplication *Application;
