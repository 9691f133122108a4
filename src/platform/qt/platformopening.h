#pragma once

#include <QString>
#include <QStringList>

// Opening Qt's windowing platform without a display to open. Qt's answer would be a fatal error:
// an abort, a core file, and advice to reinstall the program. While QApplication opens the
// platform, what Qt says of it is held back instead. If no platform opens, one line on stderr
// names what could not be opened, and the process exits with status 1; if one opens, what was
// held back is passed on as it came.
namespace PlatformOpening {

// Starts holding Qt's messages back, and has a write to a display that has gone fail instead of
// raising SIGPIPE; returns argc, for QApplication's constructor.
int &begin(int &argc, char **argv);
// The platform is open: passes on what was held back, and stops holding.
void end();
// Ends the program in one line, like a display that cannot be opened, if the display has too few
// bits per pixel for Qt to draw on (an 8-bit one): every window would stay black while Qt's
// painter complains at each paint. No message box could be drawn there either.
void requireDrawableDepth();

// What the one line says after the program's name, from what Qt said while it tried: each
// platform plugin it tried, with the display that plugin could not open (from the environment).
QString failure(const QStringList &messages);

} // namespace PlatformOpening
