/*
 * Records what a form does to its window and lists the controls made on it. The caller owns each
 * control; the window keeps plain pointers, good only as long as that control lives.
 */
#include "nullwindow.h"

NullWindow::NullWindow(const WindowLayout &layout, ErrorSink &errors,
                       std::function<void(const NullWindow *)> gone)
    : m_layout(layout)
    , m_errors(errors)
    , m_gone(std::move(gone))
    , m_client(layout.client)
{
}

NullWindow::~NullWindow()
{
    // Must not be empty: calling an empty function would throw out of the destructor and end the
    // program.
    m_gone(this);
}

std::unique_ptr<ButtonDriver> NullWindow::createButton(const ButtonLayout &layout,
                                                       ButtonEvents &events)
{
    auto button = std::make_unique<NullButton>(layout, events);
    m_buttons.push_back(button.get());
    return button;
}

std::unique_ptr<PaintAreaDriver> NullWindow::createPaintArea(const PaintAreaLayout &layout,
                                                             Picture &picture)
{
    auto paintArea = std::make_unique<NullPaintArea>(layout, picture);
    m_paintAreas.push_back(paintArea.get());
    return paintArea;
}
