#include "tpaintbox.h"

#include "errors.h"
#include "errortext.h"
#include "tform.h"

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

SurfaceCanvas::Surface TPaintBox::drawingSurface()
{
    const auto fail = [this] {
        const auto *form = qobject_cast<const TForm *>(window());
        throw PlatformError(ErrorText::noDeviceContext(
            window()->objectName().toStdString(),
            form ? form->className() : std::string(window()->metaObject()->className())));
    };
    if (!window()->windowHandle())
        fail();
    if (m_picture.size() != size()) {
        // Transparent until drawn on, so the background shows where nothing was drawn yet.
        QImage resized(size(), QImage::Format_ARGB32_Premultiplied);
        if (resized.isNull() && !size().isEmpty())
            fail();
        resized.fill(Qt::transparent);
        if (!m_picture.isNull()) {
            QPainter painter(&resized);
            painter.drawImage(0, 0, m_picture);
        }
        m_picture = std::move(resized);
    }
    update(); // shown once the handler returns and the loop repaints
    // The canvas writes straight into the pixels: bits() detaches now, once, not on every write.
    static_assert(sizeof(QRgb) == sizeof(std::uint32_t));
    return { reinterpret_cast<std::uint32_t *>(m_picture.bits()),
             m_picture.bytesPerLine() / qsizetype(sizeof(QRgb)) };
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
