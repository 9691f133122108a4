#pragma once

#include "errorguard.h"

#include <QApplication>

// Qt's application object, every event it delivers run guarded: an error that escapes a
// handler goes to the sink and never unwinds through Qt's event code.
class GuardedApplication : public QApplication
{
    Q_OBJECT

public:
    GuardedApplication(int &argc, char **argv, ErrorSink &errors);

    bool notify(QObject *receiver, QEvent *event) override;

private:
    ErrorSink &m_errors;
};
