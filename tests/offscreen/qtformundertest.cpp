/*
 * Drives a TForm1 through its Qt widgets and answers in strings, numbers and Bounds. A resize or a
 * press lets pending events run before it returns, so the queries that follow see its effect.
 * Meanwhile a timer started at construction answers message boxes, whose texts wait in m_answered
 * until they are collected.
 */
#include "qtformundertest.h"

#include "qtnative.h"
#include "storedwindow.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>

using QtNative::widget;

QtFormUnderTest::QtFormUnderTest(TForm1 &form)
    : m_form(form)
{
    // An open box holds up the press that raised it, so only a timer firing in the box's own event
    // loop can click OK and let that press return.
    QObject::connect(&m_boxes, &QTimer::timeout, [this] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            m_answered.push_back(box->text().toStdString());
            box->button(QMessageBox::Ok)->click();
        }
    });
    m_boxes.start(5);
}

std::string QtFormUnderTest::title()
{
    return widget(m_form).windowTitle().toStdString();
}

FormUnderTest::Bounds QtFormUnderTest::client()
{
    return { 0, 0, widget(m_form).width(), widget(m_form).height() };
}

FormUnderTest::Bounds QtFormUnderTest::boundsOf(const std::string &control)
{
    const auto *child = widget(m_form).findChild<QWidget *>(QString::fromStdString(control));
    if (!child)
        return {};
    const QRect shown = child->geometry();
    return { shown.x(), shown.y(), shown.width(), shown.height() };
}

std::string QtFormUnderTest::buttonCaption()
{
    return widget(*m_form.Button1).text().toStdString();
}

std::string QtFormUnderTest::focused()
{
    const QWidget *focus = QApplication::focusWidget();
    return focus ? focus->objectName().toStdString() : std::string();
}

bool QtFormUnderTest::resizeClient(int width, int height)
{
    widget(m_form).resize(width, height);
    QApplication::processEvents();
    return widget(m_form).size() == QSize(width, height);
}

// The keys go to whichever widget has the focus, not to Button1 by name; with no focus nothing is
// pressed.
void QtFormUnderTest::press(Press how)
{
    if (how == Press::Click)
        QTest::mouseClick(&widget(*m_form.Button1), Qt::LeftButton);
    else if (QWidget *focus = QApplication::focusWidget())
        QTest::keyClick(focus, how == Press::Space ? Qt::Key_Space : Qt::Key_Return);
    QApplication::processEvents();
}

std::vector<std::uint32_t> QtFormUnderTest::shownPaintArea()
{
    const QImage shown = widget(m_form)
                             .grab(StoredWindow::paintArea)
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    // Row by row, so pixel (x, y) lands at y * width + x. The mask drops the alpha that RGB32
    // reads back as 0xff: 0xff0000ff becomes 0x0000ff.
    std::vector<std::uint32_t> pixels;
    pixels.reserve(std::size_t(shown.width()) * shown.height());
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            pixels.push_back(shown.pixel(x, y) & 0xffffffu);
    return pixels;
}

std::uint32_t QtFormUnderTest::shownBackground()
{
    // The paint area starts at (8, 8), so (2, 2) shows bare window.
    return widget(m_form).grab(QRect(2, 2, 1, 1)).toImage().pixel(0, 0) & 0xffffffu;
}

void QtFormUnderTest::breakDrawingSurface(bool broken)
{
    // A paint area so large (4 TiB) that its picture cannot be had.
    using namespace StoredWindow;
    m_form.PaintBox1->setBounds({ paintAreaLeft, paintAreaTop, broken ? 1 << 20 : paintAreaWidth,
                                  broken ? 1 << 20 : paintAreaHeight });
}

std::vector<std::string> QtFormUnderTest::boxesAnsweredOk()
{
    // Takes the texts out, so each is reported once.
    return std::exchange(m_answered, {});
}
