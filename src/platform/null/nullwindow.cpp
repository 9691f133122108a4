#include "nullwindow.h"

NullWindow::NullWindow(const WindowSpec &spec, ErrorSink &errors,
                       std::function<void(const NullWindow *)> gone)
    : m_spec(spec)
    , m_errors(errors)
    , m_gone(std::move(gone))
    , m_client(spec.client)
{
}

NullWindow::~NullWindow()
{
    m_gone(this);
}

std::unique_ptr<ButtonDriver> NullWindow::createButton(const ButtonSpec &spec, ButtonEvents &events)
{
    auto button = std::make_unique<NullButton>(spec, events);
    m_buttons.push_back(button.get());
    return button;
}

std::unique_ptr<PaintAreaDriver> NullWindow::createPaintArea(const PaintAreaSpec &spec,
                                                             Picture &picture)
{
    auto paintArea = std::make_unique<NullPaintArea>(spec, picture);
    m_paintAreas.push_back(paintArea.get());
    return paintArea;
}
