#pragma once

#include "errorguard.h"
#include "formlist.h"
#include "formowner.h"
#include "tform.h"

#include <QApplication>

#include <exception>
#include <string>

// The application object: owns the forms, runs the message loop, and reports every error that
// escapes an event handler in an OK/Cancel box (OK carries on, Cancel ends the process). It owns
// every form made while it exists, and their errors come to it.
class TApplication : public QApplication, public FormOwner
{
    Q_OBJECT

public:
    TApplication(int &argc, char **argv);
    ~TApplication() override;

    // Sets up what the executable carries: the MAINICON icon, when it is built in, and the
    // desktop entry the window belongs to.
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
    // Dispatches the events already waiting, then returns.
    void processMessages();

    TForm *mainForm() const;
    // The executable's name without its extension: the caption of the error box.
    std::string title() const;

    // Shows the error box, unless the error is EAbort; whatever goes wrong while reporting is
    // dropped.
    void reportError(std::exception_ptr error) noexcept override;

    bool notify(QObject *receiver, QEvent *event) override;

private:
    FormList<TForm> m_forms;
};

// The one application object, set while it exists.
extern TApplication *Application;
