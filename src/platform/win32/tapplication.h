#pragma once

#include "formlist.h"

#include <windows.h>

#include <exception>
#include <string>
#include <string_view>

// The application object: owns the forms, runs the message loop, and reports every error that
// escapes an event handler in an OK/Cancel box (OK carries on, Cancel ends the process).
class TApplication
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
        try {
            reference = m_forms.create<Form>();
        } catch (...) {
            handleException(std::current_exception());
        }
    }

    // Shows the main form and dispatches messages until it is closed; returns the exit code,
    // which is EXIT_FAILURE when there is no main form to show.
    int run();
    // Dispatches the messages already waiting, then returns.
    void processMessages();

    TForm *mainForm() const;
    // The executable's name without its extension: the caption of the error box.
    std::string title() const;
    HICON icon() const { return m_icon; }
    HICON smallIcon() const { return m_smallIcon; }

    // Never raises: whatever goes wrong while reporting is dropped.
    void handleException(std::exception_ptr error) noexcept;
    // What the error box says for an error with this message.
    static std::string errorText(std::string_view message);

    // Called by a form whose window has gone; the main form's going ends the message loop.
    void formDestroyed(const TForm *form);

private:
    FormList m_forms;
    HICON m_icon = nullptr;
    HICON m_smallIcon = nullptr;
};

// The one application object, set while it exists.
extern TApplication *Application;
