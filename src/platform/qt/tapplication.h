#pragma once

#include "applicationpolicy.h"
#include "formowner.h"
#include "tform.h"

#include <QApplication>

#include <string>

// The application object: owns the forms, runs the message loop, and reports every error that
// escapes an event handler in an OK/Cancel box (OK carries on, Cancel ends the process). It owns
// every form made while it exists, and their errors come to it.
class TApplication : public QApplication, public ApplicationPolicy<TApplication, TForm, FormOwner>
{
    Q_OBJECT

public:
    TApplication(int &argc, char **argv);
    ~TApplication() override;

    // Sets up what the executable carries: the MAINICON icon, when it is built in, and the
    // desktop entry the window belongs to.
    void initialize();

    // Shows the main form and dispatches messages until it is closed; returns the exit code,
    // which is EXIT_FAILURE when there is no main form to show.
    int run();
    // Dispatches the events already waiting, then returns.
    void processMessages();

    // The executable's name without its extension: the caption of the error box.
    std::string title() const;

    bool notify(QObject *receiver, QEvent *event) override;

private:
    friend class ApplicationPolicy<TApplication, TForm, FormOwner>;

    // The primitives of the application's policy (applicationpolicy.h). Qt's labels break lines
    // at line feeds only.
    static constexpr char boxLineEnd = '\n';
    bool askOkCancel(const std::string &text);
    void endNow();
};
