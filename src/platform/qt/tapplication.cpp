#include "tapplication.h"

#include "backendcontract.h"
#include "errortext.h"
#include "platformopening.h"

#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

static_assert(BackendContract::ApplicationObject<TApplication, TForm>);

TApplication *Application = nullptr;

TApplication::TApplication(int &argc, char **argv)
    : QApplication(PlatformOpening::begin(argc, argv), argv)
{
    PlatformOpening::end();
    Application = this;
    setOfNewForms(this);
}

TApplication::~TApplication()
{
    m_forms.clear(); // before QApplication goes, which the widgets need
    setOfNewForms(nullptr);
    Application = nullptr;
}

void TApplication::initialize()
{
    setQuitOnLastWindowClosed(true);
#ifdef JULIA_DESKTOP_ID
    // Lets shells match the window to its desktop entry and icon: the Wayland app_id is the
    // desktop file name, and the class of X11's WM_CLASS is the application name, which the
    // entry names as its StartupWMClass.
    setDesktopFileName(QStringLiteral(JULIA_DESKTOP_ID));
    setApplicationName(QStringLiteral(JULIA_DESKTOP_ID));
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

void TApplication::processMessages()
{
    processEvents();
}

std::string TApplication::title() const
{
    return QFileInfo(applicationFilePath()).completeBaseName().toStdString();
}

void TApplication::reportError(std::exception_ptr error) noexcept
{
    try {
        const std::optional<std::string> message = ErrorText::messageOf(error);
        if (!message)
            return;
        // The text separates its lines with carriage returns, which Qt's labels do not break at.
        QString shown = QString::fromStdString(ErrorText::forMessage(*message));
        shown.replace(u'\r', u'\n');
        QMessageBox box(QMessageBox::Critical, QString::fromStdString(title()), shown,
                        QMessageBox::Ok | QMessageBox::Cancel, mainForm());
        box.setTextFormat(Qt::PlainText); // a message is never markup
        if (box.exec() == QMessageBox::Cancel)
            std::_Exit(EXIT_FAILURE); // at once: the program's state is not to be trusted
    } catch (...) {
    }
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    return runGuarded(*this, false, [&] { return QApplication::notify(receiver, event); });
}
