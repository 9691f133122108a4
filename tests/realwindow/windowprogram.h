#pragma once

#include "referencepicture.h"
#include "storedwindow.h"
#include "xsession.h"

#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

// What the real-window tests share: starting the program under test on a display, through the
// launcher it needs, and comparing what the screen shows with MPFR's picture.
namespace WindowProgram {

// Where the stored layout puts the controls, in client coordinates.
using StoredWindow::drawButton;
using StoredWindow::paintArea;

// The command the program under test runs behind (valgrind with its options, wine): from
// JULIASET_LAUNCHER, a JSON array of the launcher's program and its arguments, or else one
// program's path as it stands; fallback if it is unset. Never split at spaces.
QStringList launcherFromEnvironment(const QStringList &fallback = {});

// Starts program on display, behind the launcher command, if any.
void start(QProcess &process, const QString &display, const QStringList &launcher,
           const QString &program);

// JULIASET_TIMEOUT_SCALE stretches every wait, for programs run under a slow launcher.
int scaled(int milliseconds);

// Pixels of shown (0xRRGGBB, row by row) that differ from what the press must have drawn;
// reports the first few when asked. -1 if the sizes differ.
int mismatches(const std::vector<unsigned> &shown, const ReferencePicture &expected, bool report);

// Whether the window shows its first paint: the Draw button drawn, and the paint area all one
// colour. clientOrigin: where the client area starts in the window.
bool firstPaintShown(const XSession &session, XSession::Window window, QPoint clientOrigin);

} // namespace WindowProgram
