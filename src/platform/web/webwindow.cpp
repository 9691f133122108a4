#include "webwindow.h"

#include "dom.h"
#include "webbutton.h"
#include "webpaintarea.h"

#include <cstdlib>

WebWindow::WebWindow(const WindowSpec &spec)
{
    Dom::setTitle(spec.title);
    Dom::openWindow(spec.client.width, spec.client.height);
}

std::unique_ptr<ButtonDriver> WebWindow::createButton(const ButtonSpec &spec, ButtonEvents &events)
{
    m_elements.push_back(spec.name);
    if (spec.tabOrder == 0)
        m_focus = spec.name;
    return std::make_unique<WebButton>(spec, events);
}

std::unique_ptr<PaintAreaDriver> WebWindow::createPaintArea(const PaintAreaSpec &spec,
                                                            Picture &picture)
{
    m_elements.push_back(spec.name);
    return std::make_unique<WebPaintArea>(*this, spec, picture);
}

void WebWindow::show()
{
    for (const std::string &element : m_elements)
        Dom::show(element);
    Dom::showWindow();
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
