#pragma once

#include "errorguard.h"
#include "formlist.h"
#include "platformdriver.h"
#include "tform.h"

#include <exception>
#include <memory>
#include <string>

// The application object: owns the forms made while it exists, the first of them the main form,
// runs the message loop, and is where every error that escapes an event handler ends: in an
// OK/Cancel box titled with the program's name, where OK carries on and Cancel ends the program.
// main() and the forms' code reach the one object through Application, set while it exists.
class TApplication : public ErrorSink
{
public:
    // On the platform the program was built for. The command line is the platform's.
    TApplication(int &argc, char **argv);
    // On the given driver: the null driver of the tests, or a new port's.
    explicit TApplication(std::unique_ptr<PlatformDriver> driver);
    ~TApplication();
    TApplication(const TApplication &) = delete;
    TApplication &operator=(const TApplication &) = delete;

    // Sets up what the program carries: its icons, the desktop entry it belongs to.
    void initialize();

    // Creates a form owned by the application and stores it in reference. The first form
    // created becomes the main form. An error while it is built is reported like any other.
    template<typename Form>
    void createForm(Form *&reference)
    {
        runGuarded(*this, [&] { reference = m_forms.template create<Form>(); });
    }
    TForm *mainForm() const { return m_forms.mainForm(); }

    // Shows the main form and dispatches messages until it is closed; returns the exit code,
    // which is EXIT_FAILURE when there is no main form to show. In the browser it does not
    // return: the page runs the loop, and main()'s objects stay.
    int run();
    // Dispatches the messages already waiting, then returns.
    void processMessages();

    // The program's name: the caption of the error box.
    std::string title() const;

    // Shows the error box, unless the error is EAbort; whatever goes wrong while reporting is
    // dropped.
    void reportError(std::exception_ptr error) noexcept override;

    // What the forms are made on.
    PlatformDriver &driver() const { return *m_driver; }

private:
    std::unique_ptr<PlatformDriver> m_driver;
    FormList<TForm> m_forms;
};

extern TApplication *Application;
