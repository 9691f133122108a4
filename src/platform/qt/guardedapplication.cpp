/*
 * Routes Qt's event delivery through runGuarded, handing it the error sink and false as fallback
 * result.
 */
#include "guardedapplication.h"

GuardedApplication::GuardedApplication(int &argc, char **argv, ErrorSink &errors)
    : QApplication(argc, argv)
    , m_errors(errors)
{
}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    return runGuarded(m_errors, false, [&] { return QApplication::notify(receiver, event); });
}
