/*
 * Stands for the program's window on the page: controls are created first and their names
 * collected, then show() reveals them together and sets the focus, and close() ends the program.
 */
#include "webwindow.h"

#include "dom.h"
#include "webbutton.h"
#include "webpaintarea.h"

#include <cstdlib>

WebWindow::WebWindow(const WindowLayout &layout)
{
    Dom::setTitle(layout.title);
    Dom::openWindow(layout.client.width, layout.client.height);
}

std::unique_ptr<ButtonDriver> WebWindow::createButton(const ButtonLayout &layout,
                                                      ButtonEvents &events)
{
    m_elements.push_back(layout.name);
    // If several buttons have tab order 0, the last one created gets the focus; with none, show()
    // leaves the focus alone.
    if (layout.tabOrder == 0)
        m_focus = layout.name;
    return std::make_unique<WebButton>(layout, events);
}

std::unique_ptr<PaintAreaDriver> WebWindow::createPaintArea(const PaintAreaLayout &layout,
                                                            Picture &picture)
{
    m_elements.push_back(layout.name);
    return std::make_unique<WebPaintArea>(*this, layout, picture);
}

void WebWindow::show()
{
    for (const std::string &element : m_elements)
        Dom::show(element);
    Dom::showWindow();
    // An element still hidden can't take the focus, so this comes last.
    if (!m_focus.empty())
        Dom::focus(m_focus);
}

void WebWindow::close()
{
    WebPaintArea::showEveryPendingPicture();
    Dom::endProgram(EXIT_SUCCESS);
}

ClientSize WebWindow::clientSize() const
{
    return { Dom::clientWidth(), Dom::clientHeight() };
}
