#pragma once

#include "formlist.h"

#include <QApplication>

#include <exception>

// The application object: owns the forms, runs the message loop, and reports every error that
// escapes an event handler in an OK/Cancel box (OK carries on, Cancel ends the process).
class TApplication : public QApplication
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
        try {
            reference = m_forms.create<Form>();
        } catch (...) {
            handleException(std::current_exception());
        }
    }

    // Shows the main form and dispatches messages until it is closed; returns the exit code,
    // which is EXIT_FAILURE when there is no main form to show.
    int run();

    TForm *mainForm() const;
    // The executable's name without its extension: the caption of the error box.
    QString title() const;

    void handleException(std::exception_ptr error);
    // What the error box says for an error with this message.
    static QString errorText(const QString &message);

    bool notify(QObject *receiver, QEvent *event) override;

private:
    FormList m_forms;
};

// The one application object, set while it exists.
extern TApplication *Application;
