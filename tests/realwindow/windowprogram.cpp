/*
 * Starts the program under test as an X11 client, behind a launcher if one is given, and judges
 * its window by pixels read back from the X server. The launcher comes from the environment and is
 * handed on to start() as a list, program first. Waits elsewhere in the tests pass their limits
 * through scaled(), then poll firstPaintShown() before any press and mismatches() after one.
 */
#include "windowprogram.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcessEnvironment>
#include <QtGlobal>

#include <algorithm>

namespace WindowProgram {

QStringList launcherFromEnvironment(const QStringList &fallback)
{
    const QString launcher = qEnvironmentVariable("JULIASET_LAUNCHER");
    if (launcher.isEmpty())
        return fallback;
    if (!launcher.startsWith(u'['))
        return { launcher };
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(launcher.toUtf8(), &error);
    QStringList command;
    for (const QJsonValue &argument : document.array())
        command << argument.toString();
    // A failed parse leaves the list empty, and an element that is not a string becomes a null
    // QString, which equals an empty one. So ["wine", 5] ends the test here, as does an empty
    // argument.
    if (error.error != QJsonParseError::NoError || command.isEmpty() || command.contains(QString()))
        qFatal("JULIASET_LAUNCHER is no JSON array of strings: %s", qPrintable(launcher));
    return command;
}

void start(QProcess &process, const QString &display, const QStringList &launcher,
           const QString &program)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display);
    environment.insert("QT_QPA_PLATFORM", "xcb");
    process.setProcessEnvironment(environment);
    QStringList command = launcher;
    command << program;
    // The arguments are bound by reference, so start() sees the list already shortened by
    // takeFirst(). With an empty launcher the program itself is what gets taken.
    process.start(command.takeFirst(), command);
}

int scaled(int milliseconds)
{
    // Unset or not a number reads as 0, which the maximum turns into 1; a scale of 5 makes 10000
    // ms into 50000.
    const int scale = qEnvironmentVariableIntValue("JULIASET_TIMEOUT_SCALE");
    return milliseconds * std::max(scale, 1);
}

int mismatches(const std::vector<unsigned> &shown, const ReferencePicture &expected, bool report)
{
    if (shown.size() != std::size_t(expected.width()) * expected.height())
        return -1;
    int wrong = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const auto colour = expected.at(x, y);
            if (!colour)
                continue;
            const unsigned rgb = unsigned(redOf(*colour)) << 16 | unsigned(greenOf(*colour)) << 8
                | blueOf(*colour);
            const unsigned actual = shown[std::size_t(y) * expected.width() + x];
            // The count goes on past five; only the warnings stop there.
            if (actual != rgb && ++wrong <= 5 && report)
                qWarning("paint area (%d, %d) shows %06x, expected %06x", x, y, actual, rgb);
        }
    }
    return wrong;
}

bool firstPaintShown(const XSession &session, XSession::Window window, QPoint clientOrigin)
{
    const auto oneColour = [](const std::vector<unsigned> &pixels) {
        return !pixels.empty() && std::all_of(pixels.begin(), pixels.end(), [&](unsigned pixel) {
            return pixel == pixels.front();
        });
    };
    // An empty reading does not count as one colour, so a paint area that could not be read is not
    // taken for a first paint.
    return !oneColour(session.pixels(window, drawButton.translated(clientOrigin)))
        && oneColour(session.pixels(window, paintArea.translated(clientOrigin)));
}

} // namespace WindowProgram
