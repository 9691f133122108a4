#include "qtpaintarea.h"

#include <QAccessibleWidget>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>

namespace {

// A screen reader is told that the paint area is a picture, not a filler: its name and
// description come from its accessibleName and accessibleDescription, as any widget's do.
QAccessibleInterface *accessiblePaintArea(const QString &className, QObject *object)
{
    if (className == QLatin1String(QtPaintArea::staticMetaObject.className()) && object
        && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
    return nullptr;
}

} // namespace

QtPaintArea::QtPaintArea(QWidget *window, const PaintAreaLayout &layout, const Picture &picture)
    : QWidget(window)
    , m_picture(picture)
{
    static const bool installed = [] {
        QAccessible::installFactory(accessiblePaintArea);
        return true;
    }();
    (void)installed;
    setObjectName(QString::fromStdString(layout.name));
    setAccessibleName(QString::fromStdString(layout.accessibleName));
    setAccessibleDescription(QString::fromStdString(layout.accessibleDescription));
    setBounds(layout.bounds);
}

void QtPaintArea::setBounds(const Bounds &bounds)
{
    setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
}

void QtPaintArea::paintEvent(QPaintEvent *event)
{
    if (m_picture.width() == 0 || m_picture.height() == 0)
        return;
    // The picture's own pixels, not a copy: transparent where nothing was drawn, opaque where
    // something was, which is premultiplied alike.
    const QImage picture(reinterpret_cast<const uchar *>(m_picture.bits()), m_picture.width(),
                         m_picture.height(), qsizetype(m_picture.width()) * 4,
                         QImage::Format_ARGB32_Premultiplied);
    QPainter painter(this);
    painter.drawImage(event->rect(), picture, event->rect());
}
