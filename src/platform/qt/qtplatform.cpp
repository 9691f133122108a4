#include "qtplatform.h"

#include "platformopening.h"
#include "qtwindow.h"
#include "qtxmlreader.h"

#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

std::unique_ptr<PlatformDriver> createPlatformDriver(int &argc, char **argv, ErrorSink &errors)
{
    return std::make_unique<QtPlatform>(argc, argv, errors);
}

QtPlatform::QtPlatform(int &argc, char **argv, ErrorSink &errors)
    : m_application(
        std::make_unique<GuardedApplication>(PlatformOpening::begin(argc, argv), argv, errors))
{
    PlatformOpening::end();
    PlatformOpening::requireDrawableDepth();
}

QtPlatform::~QtPlatform() = default;

void QtPlatform::initialize()
{
    m_application->setQuitOnLastWindowClosed(true);
#ifdef JULIA_DESKTOP_ID
    // The desktop entry the windows belong to: Qt names it as the Wayland app_id. The short
    // application name is what screen readers say, and the class of X11's WM_CLASS, which the
    // entry names as its StartupWMClass.
    QGuiApplication::setDesktopFileName(QStringLiteral(JULIA_DESKTOP_ID));
#endif
    QCoreApplication::setApplicationName(QStringLiteral("juliaset"));
    QIcon icon;
    for (int size : { 16, 32, 48, 64, 128, 256 }) {
        const QString image = QStringLiteral(":/icons/MAINICON/%1.png").arg(size);
        if (QFile::exists(image))
            icon.addFile(image, QSize(size, size));
    }
    if (!icon.isNull())
        QApplication::setWindowIcon(icon);
}

std::vector<unsigned char> QtPlatform::resource(const std::string &name) const
{
    QFile file(QStringLiteral(":/forms/") + QString::fromStdString(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray document = file.readAll();
    return { document.cbegin(), document.cend() };
}

std::unique_ptr<XmlPullReader> QtPlatform::xmlReader(std::span<const unsigned char> document) const
{
    return std::make_unique<QtXmlReader>(document);
}

std::unique_ptr<WindowDriver> QtPlatform::createWindow(const WindowLayout &layout, ErrorSink &)
{
    return std::make_unique<QtWindow>(layout);
}

int QtPlatform::run(WindowDriver &mainWindow)
{
    mainWindow.show();
    const int exitCode = QApplication::exec();
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        // Qt 6.4's Wayland plugin can deadlock at exit, joining its event thread while that
        // thread waits on a read the main thread prepared; the process then never ends. Once
        // the loop is over nothing of the program is left to tear down but its windows.
        qDeleteAll(QApplication::topLevelWidgets());
        std::fflush(nullptr);
        std::_Exit(exitCode);
    }
    return exitCode;
}

void QtPlatform::processMessages()
{
    QApplication::processEvents();
}

std::string QtPlatform::programName() const
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toStdString();
}

bool QtPlatform::askOkCancel(const std::string &title, const std::string &text, WindowDriver *owner)
{
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(title),
                    QString::fromStdString(text), QMessageBox::Ok | QMessageBox::Cancel,
                    dynamic_cast<QtWindow *>(owner));
    box.setTextFormat(Qt::PlainText); // a message is never markup
    return box.exec() != QMessageBox::Cancel;
}

void QtPlatform::endNow() noexcept
{
    std::_Exit(EXIT_FAILURE);
}
