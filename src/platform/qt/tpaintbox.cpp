#include "tpaintbox.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWindow>

TPaintBox::TPaintBox(QWidget *parent)
    : QWidget(parent)
    , m_canvas(*this)
{
}

const QImage &TPaintBox::picture()
{
    m_canvas.releaseSurface();
    return m_picture;
}

QImage *TPaintBox::drawingSurface()
{
    if (!window()->windowHandle())
        return nullptr;
    if (m_picture.size() != size()) {
        // Transparent until drawn on, so the background shows where nothing was drawn yet.
        QImage resized(size(), QImage::Format_ARGB32_Premultiplied);
        if (resized.isNull() && !size().isEmpty())
            return nullptr;
        resized.fill(Qt::transparent);
        if (!m_picture.isNull()) {
            QPainter painter(&resized);
            painter.drawImage(0, 0, m_picture);
        }
        m_picture = std::move(resized);
    }
    // The canvas writes straight into the pixels: detach now, once, not on every write.
    if (!m_picture.isNull())
        m_picture.bits();
    update(); // shown once the handler returns and the loop repaints
    return &m_picture;
}

void TPaintBox::paintEvent(QPaintEvent *event)
{
    m_canvas.releaseSurface();
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(event->rect(), m_picture, event->rect());
}

void TPaintBox::resizeEvent(QResizeEvent *event)
{
    m_canvas.releaseSurface();
    QWidget::resizeEvent(event);
}

void TPaintBox::hideEvent(QHideEvent *event)
{
    m_canvas.releaseSurface();
    QWidget::hideEvent(event);
}
