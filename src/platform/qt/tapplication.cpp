#include "tapplication.h"

#include "errors.h"
#include "errortext.h"
#include "platformopening.h"
#include "tform.h"

#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

TApplication *Application = nullptr;

TApplication::TApplication(int &argc, char **argv)
    : QApplication(PlatformOpening::begin(argc, argv), argv)
{
    PlatformOpening::end();
    Application = this;
}

TApplication::~TApplication()
{
    m_forms.clear(); // before QApplication goes, which the widgets need
    Application = nullptr;
}

void TApplication::initialize()
{
    setQuitOnLastWindowClosed(true);
#ifdef JULIA_DESKTOP_ID
    // Lets Wayland shells match the window to its desktop entry and icon.
    setDesktopFileName(QStringLiteral(JULIA_DESKTOP_ID));
#endif
    QIcon icon;
    for (int size : { 16, 32, 48, 64, 128, 256 }) {
        const QString image = QStringLiteral(":/icons/MAINICON/%1.png").arg(size);
        if (QFile::exists(image))
            icon.addFile(image, QSize(size, size));
    }
    if (!icon.isNull())
        setWindowIcon(icon);
}

TForm *TApplication::mainForm() const
{
    return m_forms.mainForm();
}

int TApplication::run()
{
    TForm *form = mainForm();
    if (!form)
        return EXIT_FAILURE;
    form->show();
    const int exitCode = exec();
    if (platformName() == QLatin1String("wayland")) {
        // Qt 6.4's Wayland plugin can deadlock at exit, joining its event thread while that
        // thread waits on a read the main thread prepared; the process then never ends. Once
        // the loop is over nothing of the program is left to tear down but its windows.
        m_forms.clear();
        std::fflush(nullptr);
        std::_Exit(exitCode);
    }
    return exitCode;
}

QString TApplication::title() const
{
    return QFileInfo(applicationFilePath()).completeBaseName();
}

QString TApplication::errorText(const QString &message)
{
    return QString::fromStdString(ErrorText::forMessage(message.toStdString()));
}

void TApplication::handleException(std::exception_ptr error)
{
    QString message;
    try {
        std::rethrow_exception(error);
    } catch (const EAbort &) {
        return;
    } catch (const std::exception &exception) {
        message = QString::fromUtf8(exception.what());
    } catch (...) {
    }
    // The text separates its lines with carriage returns, which Qt's labels do not break at.
    QString shown = errorText(message);
    shown.replace(u'\r', u'\n');
    QMessageBox box(QMessageBox::Critical, title(), shown, QMessageBox::Ok | QMessageBox::Cancel,
                    mainForm());
    box.setTextFormat(Qt::PlainText); // a message is never markup
    if (box.exec() == QMessageBox::Cancel)
        std::_Exit(EXIT_FAILURE); // at once: the program's state is not to be trusted
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        handleException(std::current_exception());
        return false;
    }
}
