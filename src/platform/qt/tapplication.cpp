#include "tapplication.h"

#include "backendcontract.h"
#include "platformopening.h"

#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

static_assert(BackendContract::ApplicationObject<TApplication, TForm>);

TApplication::TApplication(int &argc, char **argv)
    : QApplication(PlatformOpening::begin(argc, argv), argv)
    , ApplicationPolicy(this)
{
    PlatformOpening::end();
    PlatformOpening::requireDrawableDepth();
}

TApplication::~TApplication()
{
    destroyForms(); // before QApplication goes, which the widgets need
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
        destroyForms();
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

bool TApplication::askOkCancel(const std::string &text)
{
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(title()),
                    QString::fromStdString(text), QMessageBox::Ok | QMessageBox::Cancel,
                    mainForm());
    box.setTextFormat(Qt::PlainText); // a message is never markup
    return box.exec() != QMessageBox::Cancel;
}

void TApplication::endNow()
{
    std::_Exit(EXIT_FAILURE);
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    return runGuarded(*this, false, [&] { return QApplication::notify(receiver, event); });
}
