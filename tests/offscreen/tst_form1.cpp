#include "Unit1.h"
#include "errors.h"
#include "errortext.h"
#include "expectedpixel.h"
#include "formscenarios.h"
#include "mpfrreference.h"
#include "pressrowsdata.h"
#include "qtformundertest.h"
#include "qtnative.h"
#include "referencepicture.h"
#include "storedwindow.h"
#include "tapplication.h"

#include <QAccessible>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <memory>

// The main window as a user meets it, on Qt's offscreen platform: what it shows, what a press
// draws, what survives a repaint, the keyboard, and how errors are reported.
class TestForm1 : public QObject
{
    Q_OBJECT

private slots:
    void storedLayout();
    void applicationIconCarriesEverySize();
    void screenReaderNamesBothControls();
    void pressDrawsTheReferencePicture();
    void pictureSurvivesRepaints();
    void pressesDrawMpfrPicture_data();
    void pressesDrawMpfrPicture();
    void smallClientRedrawsOnlyItsShare();
    void keyboardPressesTheFocusedButton_data();
    void keyboardPressesTheFocusedButton();
    void errorText_data();
    void errorText();
    void escapedErrorShowsTheBoxAndOkCarriesOn_data();
    void escapedErrorShowsTheBoxAndOkCarriesOn();
    void abortIsSilent();
    void errorWhileAFormIsBuiltShowsTheBox();
    void pressFailingPartWayShowsWhatItDrew();
    void missingSurfaceIsReported();
    void unallocatableSurfaceIsReported();
    void childProcessExitCodes_data();
    void childProcessExitCodes();
};

namespace {

using QtNative::widget;

using StoredWindow::paintArea;
const QPoint origin = paintArea.topLeft() + QPoint(394, 320); // client (402, 328)

std::unique_ptr<TForm1> shownForm()
{
    auto form = std::make_unique<TForm1>();
    form->show();
    widget(*form).activateWindow();
    if (!QTest::qWaitForWindowExposed(&widget(*form)))
        qWarning("the window was not exposed");
    return form;
}

// Runs a scenario on the window, and fails the test with all it said.
void runScenario(TForm1 &form,
                 const std::function<void(FormUnderTest &, const FormScenarios::Fail &)> &scenario)
{
    QtFormUnderTest underTest(form);
    QStringList failures;
    scenario(underTest, [&](const std::string &what) { failures << QString::fromStdString(what); });
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
}

QImage clientImage(const TForm &form)
{
    return widget(form).grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRgb rgbOf(TColor colour)
{
    return qRgb(redOf(colour), greenOf(colour), blueOf(colour));
}

// What MPFR's picture has at a point of the client after a press at that client size.
QRgb referenceAt(QSize client, QPoint point)
{
    return rgbOf(*expectedPixel(point.x() - paintArea.left(), point.y() - paintArea.top(),
                                client.width(), client.height(), MpfrReference::escapeCount));
}

// Every pixel of the paint area that the press must set, against the MPFR picture.
bool paintAreaMatches(const QImage &client, QSize clientSize)
{
    const ReferencePicture expected(clientSize.width(), clientSize.height(), paintArea.width(),
                                    paintArea.height());
    int wrong = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const auto colour = expected.at(x, y);
            const QRgb actual = client.pixel(paintArea.left() + x, paintArea.top() + y);
            if (colour && rgbOf(*colour) != (actual | 0xff000000u) && ++wrong <= 5)
                qWarning("paint area (%d, %d) is %08x, expected %08x", x, y, actual,
                         rgbOf(*colour));
        }
    }
    return wrong == 0;
}

// Answers the next modal message box and records what it showed.
class BoxAnswerer : public QObject
{
public:
    explicit BoxAnswerer(QMessageBox::StandardButton answer)
        : m_answer(answer)
    {
        connect(&m_poll, &QTimer::timeout, this, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            m_poll.stop();
            shown = true;
            title = box->windowTitle();
            text = box->text();
            // What a screen reader reads out: markup in a rich-text label would be taken as such.
            if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
                if (QAccessibleInterface *read = QAccessible::queryAccessibleInterface(label))
                    readOut = read->text(QAccessible::Name);
            icon = box->icon();
            buttons = box->standardButtons();
            box->button(m_answer)->click();
        });
        m_poll.start(5);
    }

    bool shown = false;
    QString title;
    QString text;
    QString readOut;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;

private:
    QMessageBox::StandardButton m_answer;
    QTimer m_poll;
};

// An object whose every event raises the given error, as a faulty handler would.
class Thrower : public QObject
{
public:
    explicit Thrower(std::function<void()> raise)
        : m_raise(std::move(raise))
    {
    }
    bool event(QEvent *) override
    {
        m_raise();
        return true;
    }

private:
    std::function<void()> m_raise;
};

void raiseInHandler(std::function<void()> raise)
{
    Thrower thrower(std::move(raise));
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&thrower, &event);
}

} // namespace

// A form whose published field does not fit TForm1's layout: Button1 is no paint box. Its window
// and first control are made before the misfit is found.
class TMisfitForm : public TForm
{
public:
    TMisfitForm() { loadStoredLayout("TForm1", Published().field("Button1", Button1)); }
    TPaintBox *Button1 = nullptr;
};

Q_DECLARE_METATYPE(std::function<void()>)

void TestForm1::storedLayout()
{
    auto form = shownForm();
    runScenario(*form, FormScenarios::layoutAsStored);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(widget(*form).windowTitle(), QStringLiteral("Form1"));
    QCOMPARE(widget(*form).objectName(), QStringLiteral("Form1"));
    QCOMPARE(widget(*form).pos(), QPoint(309, 127));
    QCOMPARE(widget(*form).size(), QSize(789, 640));
    QCOMPARE(form->storedProperty("LCLVersion"), std::string("0.9.30"));
    QCOMPARE(widget(*form->Button1).geometry(), QRect(704, 8, 75, 25));
    QCOMPARE(widget(*form->Button1).text(), QStringLiteral("Draw"));
    QCOMPARE(widget(*form->PaintBox1).geometry(), paintArea);
    QVERIFY(!widget(*form->PaintBox1).testAttribute(Qt::WA_NativeWindow));
    QCOMPARE(widget(*form->PaintBox1).internalWinId(), WId(0));
    QVERIFY(widget(*form).windowFlags() & Qt::WindowMinMaxButtonsHint);

    // The button is the one control that takes the focus.
    QCOMPARE(QApplication::focusWidget(), &widget(*form->Button1));
    QCOMPARE(widget(*form->PaintBox1).focusPolicy(), Qt::NoFocus);
    QTest::keyClick(&widget(*form), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), &widget(*form->Button1));

    // Anchored top-left: a resize moves neither control.
    widget(*form).resize(1000, 900);
    QCOMPARE(widget(*form->Button1).geometry(), QRect(704, 8, 75, 25));
    QCOMPARE(widget(*form->PaintBox1).geometry(), paintArea);

    // Nothing is drawn before the first press: the paint area shows the window background.
    const QImage client = clientImage(*form);
    const QRgb background = client.pixel(2, 2);
    for (QPoint probe : { paintArea.topLeft(), origin, paintArea.bottomRight() })
        QCOMPARE(client.pixel(probe), background);
}

void TestForm1::applicationIconCarriesEverySize()
{
    auto form = shownForm();
    const QList<QSize> sizes = widget(*form).windowIcon().availableSizes();
    for (int size : { 16, 32, 48, 64, 128, 256 }) {
        QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
        const QImage image(QStringLiteral(":/icons/MAINICON/%1.png").arg(size));
        QCOMPARE(image.size(), QSize(size, size));
        QVERIFY(image.hasAlphaChannel());
        QCOMPARE(image.depth(), 32);
    }
    QCOMPARE(QApplication::windowIcon().availableSizes().size(), 6);
}

// What a screen reader finds: the button by its name, the paint area as a picture with a name
// and a description, both among the window's children.
void TestForm1::screenReaderNamesBothControls()
{
    auto form = shownForm();
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&widget(*form));
    QAccessibleInterface *button = QAccessible::queryAccessibleInterface(&widget(*form->Button1));
    QAccessibleInterface *picture
        = QAccessible::queryAccessibleInterface(&widget(*form->PaintBox1));
    QVERIFY(window && button && picture);
    QCOMPARE(button->role(), QAccessible::Button);
    QCOMPARE(button->text(QAccessible::Name), QStringLiteral("Draw"));
    QCOMPARE(picture->role(), QAccessible::Graphic);
    QCOMPARE(picture->text(QAccessible::Name), QStringLiteral("Julia set picture"));
    QVERIFY(picture->text(QAccessible::Description).contains(QStringLiteral("0.66")));
    QVERIFY(window->indexOfChild(button) >= 0);
    QVERIFY(window->indexOfChild(picture) >= 0);
    // A reader following the pointer asks the window what lies under a point of the screen.
    const QPoint farCorner = widget(*form).mapToGlobal(paintArea.bottomRight() - QPoint(3, 3));
    QCOMPARE(window->childAt(farCorner.x(), farCorner.y()), picture);
    const QPoint onButton = widget(*form).mapToGlobal(StoredWindow::drawButton.center());
    QCOMPARE(window->childAt(onButton.x(), onButton.y()), button);
}

void TestForm1::pressDrawsTheReferencePicture()
{
    auto form = shownForm();
    const QImage before = clientImage(*form);
    QTest::mouseClick(&widget(*form->Button1), Qt::LeftButton);
    QApplication::processEvents();
    const QImage after = clientImage(*form);

    const QSize client = StoredWindow::client;
    QCOMPARE(after.pixel(origin), referenceAt(client, origin));
    QCOMPARE(after.pixel(paintArea.topLeft()), referenceAt(client, paintArea.topLeft()));
    const QPoint inside = origin + QPoint(2, -215); // never escapes
    QCOMPARE(after.pixel(inside), referenceAt(client, inside));
    QCOMPARE(referenceAt(client, inside), rgbOf(clWhite));
    QVERIFY(paintAreaMatches(after, widget(*form).size()));

    // Outside the paint area only the button may look different (pressed, focused).
    const QRect button = widget(*form->Button1).geometry().adjusted(-4, -4, 4, 4);
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (!paintArea.contains(x, y) && !button.contains(x, y)
                && after.pixel(x, y) != before.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("client (%1, %2) changed").arg(x).arg(y)));
}

void TestForm1::pictureSurvivesRepaints()
{
    auto form = shownForm();
    form->Button1->click();
    const QImage drawn = clientImage(*form).copy(paintArea);
    QCOMPARE(drawn.pixel(origin - paintArea.topLeft()), referenceAt(StoredWindow::client, origin));

    widget(*form).repaint();
    QCOMPARE(clientImage(*form).copy(paintArea), drawn);
    widget(*form).hide();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget(*form)));
    QCOMPARE(clientImage(*form).copy(paintArea), drawn);
    widget(*form).showMinimized();
    widget(*form).showNormal();
    QCOMPARE(clientImage(*form).copy(paintArea), drawn);
    widget(*form).resize(500, 400);
    widget(*form).resize(StoredWindow::client);
    QCOMPARE(clientImage(*form).copy(paintArea), drawn);
}

void TestForm1::pressesDrawMpfrPicture_data()
{
    addPressRowsData();
}

void TestForm1::pressesDrawMpfrPicture()
{
    QFETCH(int, row);
    const FormScenarios::PressRow press = FormScenarios::pressRows()[std::size_t(row)];
    auto form = shownForm();
    runScenario(*form, [&](FormUnderTest &underTest, const FormScenarios::Fail &fail) {
        FormScenarios::pressDrawsTheReferencePicture(underTest, press.how, press.clientWidth,
                                                     press.clientHeight, MpfrReference::escapeCount,
                                                     fail);
    });
    // The picture's centre, the canvas's middle.
    const QPoint centre = paintArea.topLeft() + QPoint(press.clientWidth, press.clientHeight) / 2;
    QCOMPARE(clientImage(*form).pixel(centre),
             referenceAt(QSize(press.clientWidth, press.clientHeight), centre));
}

// A client smaller than the paint area: the press erases and draws only the part of the paint
// area that its grid and canvas size reach; the rest keeps the earlier picture.
void TestForm1::smallClientRedrawsOnlyItsShare()
{
    auto form = shownForm();
    form->Button1->click();
    const QImage before = clientImage(*form);
    widget(*form).resize(301, 200);
    form->Button1->click();
    widget(*form).resize(StoredWindow::client); // shows the whole paint area again; no press
    const QImage after = clientImage(*form);
    const ReferencePicture expected(301, 200, paintArea.width(), paintArea.height());
    for (int y = 0; y < paintArea.height(); ++y) {
        for (int x = 0; x < paintArea.width(); ++x) {
            const QPoint client = paintArea.topLeft() + QPoint(x, y);
            const auto colour = expected.at(x, y);
            const QRgb wanted = colour ? rgbOf(*colour) : before.pixel(client);
            if (after.pixel(client) != wanted)
                QFAIL(qPrintable(QStringLiteral("paint area (%1, %2)").arg(x).arg(y)));
        }
    }
}

void TestForm1::keyboardPressesTheFocusedButton_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

void TestForm1::keyboardPressesTheFocusedButton()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    auto form = shownForm();
    QCOMPARE(QApplication::focusWidget(), &widget(*form->Button1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QApplication::processEvents();
    QCOMPARE(clientImage(*form).pixel(origin), referenceAt(StoredWindow::client, origin));
}

void TestForm1::errorText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    const QString tail = QStringLiteral("\r\rPress OK to ignore and risk data corruption.\r"
                                        "Press Cancel to kill the program.");
    QTest::newRow("full stop added") << "Disk on fire"
                                     << "Disk on fire." + tail;
    QTest::newRow("full stop kept") << "Done."
                                    << "Done." + tail;
    QTest::newRow("empty message") << "" << tail;
}

void TestForm1::errorText()
{
    QFETCH(QString, message);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(ErrorText::forMessage(message.toStdString())), text);
}

using Raise = std::function<void()>;

void TestForm1::escapedErrorShowsTheBoxAndOkCarriesOn_data()
{
    QTest::addColumn<Raise>("raise");
    QTest::addColumn<QString>("text");
    const QString choice = QStringLiteral(
        "\n\nPress OK to ignore and risk data corruption.\nPress Cancel to kill the program.");
    // Each carriage return of the text shows as a line break; markup is shown as it is.
    QTest::newRow("an error whose message holds markup")
        << Raise([] { throw PlatformError("Something <b>broke</b>"); })
        << "Something <b>broke</b>." + choice;
    QTest::newRow("something thrown that is no std::exception")
        << Raise([] { throw 42; }) << choice;
}

void TestForm1::escapedErrorShowsTheBoxAndOkCarriesOn()
{
    QFETCH(Raise, raise);
    QFETCH(QString, text);
    auto form = shownForm();
    BoxAnswerer answerer(QMessageBox::Ok);
    raiseInHandler(raise);
    QVERIFY(answerer.shown);
    QCOMPARE(answerer.title, QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    QCOMPARE(answerer.text, text);
    QCOMPARE(answerer.readOut, text);
    QCOMPARE(answerer.icon, QMessageBox::Critical);
    QCOMPARE(answerer.buttons, QMessageBox::Ok | QMessageBox::Cancel);

    QVERIFY(widget(*form).isVisible());
    form->Button1->click();
    QVERIFY(paintAreaMatches(clientImage(*form), widget(*form).size()));
}

// Like any other error: the box, OK carries on, and nothing of the half-made form is left on the
// screen.
void TestForm1::errorWhileAFormIsBuiltShowsTheBox()
{
    auto form = shownForm();
    const qsizetype windows = QApplication::topLevelWidgets().size();
    BoxAnswerer answerer(QMessageBox::Ok);
    TMisfitForm *misfit = nullptr;
    Application->createForm(misfit);
    QVERIFY(answerer.shown);
    QVERIFY2(answerer.text.startsWith(QStringLiteral(
                 "Stored layout of TForm1: the field Button1 is not a TButton.\n\n")),
             qPrintable(answerer.text));
    QVERIFY(!misfit);
    QCOMPARE(QApplication::topLevelWidgets().size(), windows);
    form->Button1->click();
    QVERIFY(paintAreaMatches(clientImage(*form), widget(*form).size()));
}

void TestForm1::abortIsSilent()
{
    auto form = shownForm();
    BoxAnswerer answerer(QMessageBox::Ok);
    raiseInHandler([] { throw EAbort(); }); // a box would be shown, and answered, within
    QCoreApplication::processEvents(); // and anything it left queued runs here
    QVERIFY(!answerer.shown);
    QVERIFY(widget(*form).isVisible());
}

// A press whose handler fails after an erase and one pixel still shows both once the box is
// answered: the erase is completed to its last row, though no write reached below row 5.
void TestForm1::pressFailingPartWayShowsWhatItDrew()
{
    auto form = shownForm();
    const TColor erased = RGBToColor(0, 0, 255), drawn = RGBToColor(0, 255, 0);
    form->Button1->OnClick = [&](TObject *) {
        TCanvas &canvas = form->PaintBox1->Canvas();
        canvas.fillRect({ 0, 0, paintArea.width(), paintArea.height() }, erased);
        canvas.Pixels(10, 5) = drawn;
        throw PlatformError("Drawing failed");
    };
    BoxAnswerer answerer(QMessageBox::Ok);
    form->Button1->click();
    QVERIFY(answerer.shown);
    const QImage client = clientImage(*form);
    QCOMPARE(client.pixel(paintArea.topLeft() + QPoint(10, 5)), rgbOf(drawn));
    QCOMPARE(client.pixel(paintArea.bottomRight()), rgbOf(erased));
}

void TestForm1::missingSurfaceIsReported()
{
    // Never shown, so the window has no platform window to draw on.
    TForm1 form;
    QVERIFY(!widget(form).windowHandle());
    BoxAnswerer answerer(QMessageBox::Ok);
    form.Button1->click();
    QVERIFY(answerer.shown);
    QVERIFY(answerer.text.startsWith(
        QStringLiteral("Error creating device context for Form1.TForm1.\n\n")));

    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget(form)));
    form.Button1->click();
    QCOMPARE(clientImage(form).pixel(origin), referenceAt(StoredWindow::client, origin));
}

// A paint area so large that its picture cannot be had (4 TiB) has no surface either.
void TestForm1::unallocatableSurfaceIsReported()
{
    auto form = shownForm();
    runScenario(*form, [](FormUnderTest &underTest, const FormScenarios::Fail &fail) {
        FormScenarios::missingSurfaceShowsTheBoxAndOkCarriesOn(underTest,
                                                               MpfrReference::escapeCount, fail);
    });
}

void TestForm1::childProcessExitCodes_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("Cancel ends the program") << "cancel" << 1;
    QTest::newRow("closing without a press") << "close" << 0;
    QTest::newRow("closing after a press") << "press-close" << 0;
}

void TestForm1::childProcessExitCodes()
{
    QFETCH(QString, scenario);
    QFETCH(int, exitCode);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("JULIA_TEST_SCENARIO", scenario);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), exitCode);
}

// The program's own start-up, with a scripted user, for the exit-code tests.
static int runScenario(int argc, char **argv, const QByteArray &scenario)
{
    TApplication application(argc, argv);
    Application->initialize();
    Application->createForm(Form1);
    QTimer::singleShot(0, [&scenario] {
        if (scenario == "cancel") {
            new BoxAnswerer(QMessageBox::Cancel);
            raiseInHandler([] { throw PlatformError("fatal"); });
            return; // not reached when Cancel ends the process
        }
        if (scenario == "press-close")
            Form1->Button1->click();
        Form1->close();
    });
    return Application->run();
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet("JULIA_TEST_SCENARIO"))
        return runScenario(argc, argv, qgetenv("JULIA_TEST_SCENARIO"));
    TApplication application(argc, argv);
    Application->initialize();
    TestForm1 test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_form1.moc"
