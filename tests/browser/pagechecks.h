#pragma once

#include <QByteArray>
#include <QString>

class PageDriver;

// What every engine's page test reads from the page, and how it judges it.
namespace PageChecks {

// The middle of the Draw button, in CSS pixels.
inline constexpr double buttonX = 704 + 75 / 2.0, buttonY = 8 + 25 / 2.0;

// An expression giving the canvas's pixels (R, G, B, A, rows top-down) in base64, once the
// browser has painted the page again.
QString readCanvas();
// An expression giving an element's box as "x y width height".
QString boxOf(const char *id);

// Pixels of the canvas that differ from what one press must leave at that client size; on a
// fresh page, what the press does not touch must still be transparent, and so must what it drew
// beyond the client area where only what was shown is kept. -1 for pixels of another size.
int mismatches(const QByteArray &pixels, int clientWidth, int clientHeight, bool fresh,
               bool onlyWhatWasShown = false);

// As a person does: Tab, or Shift+Tab where the browser's starting point lies past the element
// (Draw, then the window's grip), until it has the focus, never leaving the page. Whether it
// has it.
bool tabTo(PageDriver &browser, const QString &id);

} // namespace PageChecks
