#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The few things the web backend does to the page, each a call into the browser. Elements are
// found by their id, which is the name the stored layout gives their control. Texts are UTF-8.
namespace Dom {

void setTitle(const std::string &title);
// The window: the page's box #form, which holds the controls' elements, its client area at the
// stored size in CSS pixels. On a desktop the user resizes it, within the viewport, by the grip
// that showWindow() adds; on a touch screen smaller than the stored size (a phone, in portrait
// or landscape) it is shown whole at the stored size, scaled to fit, and fitted again when the
// phone turns.
void openWindow(int width, int height);
void showWindow();
// Its client area now, in CSS pixels.
int clientWidth();
int clientHeight();

// A new element of the tag, with that id, placed absolutely in the form; hidden until shown.
void createElement(const char *tag, const std::string &id);
void setGeometry(const std::string &id, int x, int y, int width, int height);
void setText(const std::string &id, const std::string &text);
void setAttribute(const std::string &id, const char *name, const std::string &value);
void show(const std::string &id);
void focus(const std::string &id);

// A canvas's backing store, one pixel per CSS pixel of its box.
void setCanvasSize(const std::string &id, int width, int height);
// Whether the canvas gives a 2D context to draw with.
bool hasContext2d(const std::string &id);
// Copies the pixels (bytes R, G, B, A, rows top-down) into the canvas at (0, 0).
void putPixels(const std::string &id, const std::uint8_t *rgba, int width, int height);

// Calls back once, with the time and data, just before the browser next paints the page, as a
// window's repaint follows what changed it; the callback returns 0. The id, never 0, cancels
// the call.
using FrameCallback = int (*)(double time, void *data);
long requestFrame(FrameCallback callback, void *data);
void cancelFrame(long id);

// window.confirm: true for OK.
bool confirm(const std::string &text);
// Stops the runtime: no event reaches the program any more, and the page says that it has
// ended.
void endProgram(int status);

// The document parsed by the browser's XML parser, as the events a pull reader gives: for each
// element start 'S' name, then for each attribute '\1' name '\2' value; for each element end 'E'
// name; for each text 'T' text (whitespace-only text between elements is left out); each event
// ends with '\3'. Characters below 0x20 other than tab, line feed and carriage return cannot
// appear in XML, so the separators never clash. A document the parser refuses, or one with a
// document type declaration, gives '!' and what is wrong.
std::string parseXml(const char *document, std::size_t size);

} // namespace Dom
