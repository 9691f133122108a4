#pragma once

#include "errorguard.h"
#include "formlist.h"
#include "formowner.h"
#include "tform.h"

#include <windows.h>

#include <exception>
#include <string>

// The application object: owns the forms, runs the message loop, and reports every error that
// escapes an event handler in an OK/Cancel box (OK carries on, Cancel ends the process). It owns
// every form made while it exists, and their errors come to it.
class TApplication : public FormOwner
{
public:
    // The command line is not read.
    TApplication(int &argc, char **argv);
    ~TApplication();
    TApplication(const TApplication &) = delete;
    TApplication &operator=(const TApplication &) = delete;

    // Sets up what the executable carries: the common controls its manifest asks for, and the
    // MAINICON icon for its windows.
    void initialize();

    // Creates a form owned by the application and stores it in reference. The first form
    // created becomes the main form. An error while it is built is reported like any other.
    template<typename Form>
    void createForm(Form *&reference)
    {
        runGuarded(*this, [&] { reference = m_forms.template create<Form>(); });
    }

    // Shows the main form and dispatches messages until it is closed; returns the exit code,
    // which is EXIT_FAILURE when there is no main form to show.
    int run();
    // Dispatches the messages already waiting, then returns.
    void processMessages();

    TForm *mainForm() const;
    // The executable's name without its extension: the caption of the error box.
    std::string title() const;
    HICON icon() const override { return m_icon; }
    HICON smallIcon() const override { return m_smallIcon; }

    // Shows the error box, unless the error is EAbort; whatever goes wrong while reporting is
    // dropped.
    void reportError(std::exception_ptr error) noexcept override;
    // The main form's going ends the message loop.
    void formDestroyed(const TForm &form) noexcept override;

private:
    FormList<TForm> m_forms;
    bool m_endingForms = false; // the forms go with the application, and end no loop
    bool m_comInitialized = false;
    HICON m_icon = nullptr;
    HICON m_smallIcon = nullptr;
};

// The one application object, set while it exists.
extern TApplication *Application;
