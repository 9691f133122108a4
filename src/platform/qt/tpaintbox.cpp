#include "tpaintbox.h"

#include "backendcontract.h"
#include "errors.h"
#include "storedvariant.h"

#include <QAccessibleWidget>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>

static_assert(BackendContract::PaintArea<TPaintBox>);

namespace {

// A screen reader is told that the paint area is a picture, not a filler: its name and
// description come from its accessibleName and accessibleDescription, as any widget's do.
QAccessibleInterface *accessiblePaintBox(const QString &className, QObject *object)
{
    if (className == QLatin1String(TPaintBox::staticMetaObject.className()) && object
        && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
    return nullptr;
}

} // namespace

TPaintBox::TPaintBox(QWidget *parent, std::string noDeviceContextError)
    : QWidget(parent)
    , m_noDeviceContextError(std::move(noDeviceContextError))
    , m_canvas(*this)
{
    static const bool installed = [] {
        QAccessible::installFactory(accessiblePaintBox);
        return true;
    }();
    (void)installed;
}

PictureView TPaintBox::picture() const
{
    static_assert(sizeof(QRgb) == sizeof(std::uint32_t));
    return { reinterpret_cast<const std::uint32_t *>(m_picture.constBits()), m_picture.width(),
             m_picture.height(), m_picture.bytesPerLine() / qsizetype(sizeof(QRgb)) };
}

SurfaceCanvas::Surface TPaintBox::pictureSurface()
{
    if (!window()->windowHandle())
        throw PlatformError(m_noDeviceContextError);
    if (m_picture.size() != size()) {
        // Transparent until drawn on, so the background shows where nothing was drawn yet.
        QImage resized(size(), QImage::Format_ARGB32_Premultiplied);
        if (resized.isNull() && !size().isEmpty())
            throw PlatformError(m_noDeviceContextError);
        resized.fill(Qt::transparent);
        if (!m_picture.isNull()) {
            QPainter painter(&resized);
            painter.drawImage(0, 0, m_picture);
        }
        m_picture = std::move(resized);
    }
    // The canvas writes straight into the pixels: bits() detaches now, once, not on every write.
    return { reinterpret_cast<std::uint32_t *>(m_picture.bits()),
             m_picture.bytesPerLine() / qsizetype(sizeof(QRgb)) };
}

void TPaintBox::paintEvent(QPaintEvent *event)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(event->rect(), m_picture, event->rect());
}

void TPaintBox::applyStoredProperty(const StoredProperty &property)
{
    setStoredProperty(*this, property);
}
