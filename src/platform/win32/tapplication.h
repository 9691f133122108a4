#pragma once

#include "applicationpolicy.h"
#include "formowner.h"
#include "tform.h"

#include <windows.h>

#include <string>

// The application object: owns the forms, runs the message loop, and reports every error that
// escapes an event handler in an OK/Cancel box (OK carries on, Cancel ends the process). It owns
// every form made while it exists, and their errors come to it.
class TApplication : public ApplicationPolicy<TApplication, TForm, FormOwner>
{
public:
    // The command line is not read.
    TApplication(int &argc, char **argv);
    ~TApplication();

    // Sets up what the executable carries: the common controls its manifest asks for, and the
    // MAINICON icon for its windows.
    void initialize();

    // Shows the main form and dispatches messages until it is closed; returns the exit code,
    // which is EXIT_FAILURE when there is no main form to show.
    int run();
    // Dispatches the messages already waiting, then returns.
    void processMessages();

    // The executable's name without its extension: the caption of the error box.
    std::string title() const;
    HICON icon() const override { return m_icon; }
    HICON smallIcon() const override { return m_smallIcon; }

    // The main form's going ends the message loop.
    void formDestroyed(const TForm &form) noexcept override;

private:
    friend class ApplicationPolicy<TApplication, TForm, FormOwner>;

    // The primitives of the application's policy (applicationpolicy.h). Windows breaks the box's
    // lines at the carriage returns of the text itself.
    static constexpr char boxLineEnd = '\r';
    bool askOkCancel(const std::string &text);
    void endNow();

    bool m_endingForms = false; // the forms go with the application, and end no loop
    bool m_comInitialized = false;
    HICON m_icon = nullptr;
    HICON m_smallIcon = nullptr;
};
