#include "Unit1.h"
#include "errors.h"
#include "layoutfixture.h"
#include "nullplatform.h"
#include "qtxmlreader.h"
#include "referencepicture.h"
#include "storedwindow.h"
#include "tapplication.h"

#include <QFile>
#include <QTest>

#include <cstdlib>
#include <functional>
#include <memory>

// The library classes (the application, the form, the button and the paint box) as every
// platform shares them, on the null driver: what the stored layout makes, what a press draws,
// and where each error ends. Each platform's own tests show that its driver does what it is told.
class TestLibrary : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void layoutMakesTheWindowAndItsControls();
    void pressDrawsTheReferencePicture();
    void escapedErrorEndsInTheBox_data();
    void escapedErrorEndsInTheBox();
    void missingDrawingSurfaceIsReported();
    void pressFailingPartWayShowsWhatItDrew();
    void errorWhileTheFormIsBuiltIsReported_data();
    void errorWhileTheFormIsBuiltIsReported();

private:
    NullPlatform &platform() { return *m_platform; }
    NullWindow &window() { return *m_platform->windows().front(); }

    std::unique_ptr<TApplication> m_application;
    NullPlatform *m_platform = nullptr;
};

namespace {

using Raise = std::function<void()>;

std::vector<unsigned char> bytesOf(std::string_view text)
{
    return { text.begin(), text.end() };
}

std::vector<unsigned char> storedLayout()
{
    QFile file(QStringLiteral(JULIA_LAYOUT_FILE));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", JULIA_LAYOUT_FILE);
    return bytesOf(file.readAll().toStdString());
}

const std::string choice = "\n\nPress OK to ignore and risk data corruption.\n"
                           "Press Cancel to kill the program.";

std::uint32_t argbOf(TColor colour)
{
    return 0xff000000u | std::uint32_t(redOf(colour)) << 16 | std::uint32_t(greenOf(colour)) << 8
        | blueOf(colour);
}

// Every pixel of the paint box's picture against MPFR's, for a press at that client size.
int mismatches(const TPaintBox &paintBox, int clientWidth, int clientHeight)
{
    const PictureView picture = paintBox.picture();
    const ReferencePicture expected(clientWidth, clientHeight, paintBox.width(), paintBox.height());
    int wrong = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (const auto colour = expected.at(x, y);
                colour && picture.at(x, y) != (argbOf(*colour)))
                ++wrong;
    return wrong;
}

} // namespace

void TestLibrary::init()
{
    auto platform = std::make_unique<NullPlatform>([](std::span<const unsigned char> document) {
        return std::make_unique<QtXmlReader>(document);
    });
    m_platform = platform.get();
    m_platform->setResource("TFORM1", storedLayout());
    m_application = std::make_unique<TApplication>(std::move(platform));
    Application->initialize();
}

void TestLibrary::cleanup()
{
    m_application.reset();
    Form1 = nullptr;
}

void TestLibrary::layoutMakesTheWindowAndItsControls()
{
    Application->createForm(Form1);
    QVERIFY(Form1 && Application->mainForm() == Form1);
    QVERIFY(platform().initialized());
    QCOMPARE(platform().windows().size(), std::size_t(1));
    const WindowLayout &layout = window().layout();
    QCOMPARE(layout.className, std::string("TForm1"));
    QCOMPARE(layout.name, std::string("Form1"));
    QCOMPARE(layout.title, std::string("Form1"));
    QCOMPARE(layout.client, (ClientSize { StoredWindow::clientWidth, StoredWindow::clientHeight }));
    QCOMPARE(layout.left, std::optional<int>(309));
    QCOMPARE(layout.top, std::optional<int>(127));
    QCOMPARE(Form1->storedProperty("LCLVersion"), std::string("0.9.30"));
    QCOMPARE(Form1->storedProperty("windowTitle"), std::string()); // the window's own

    QCOMPARE(window().buttons().size(), std::size_t(1));
    const ButtonLayout &button = window().buttons().front()->layout();
    QCOMPARE(button.name, std::string("Button1"));
    QCOMPARE(button.bounds,
             (Bounds { StoredWindow::buttonLeft, StoredWindow::buttonTop, StoredWindow::buttonWidth,
                       StoredWindow::buttonHeight }));
    QCOMPARE(button.caption, std::string("Draw"));
    QCOMPARE(button.accessibleName, std::string("Draw"));
    QCOMPARE(button.tabOrder, 0);
    QCOMPARE(Form1->Button1->name(), std::string("Button1"));

    QCOMPARE(window().paintAreas().size(), std::size_t(1));
    const PaintAreaLayout &area = window().paintAreas().front()->layout();
    QCOMPARE(area.name, std::string("PaintBox1"));
    QCOMPARE(area.bounds,
             (Bounds { StoredWindow::paintAreaLeft, StoredWindow::paintAreaTop,
                       StoredWindow::paintAreaWidth, StoredWindow::paintAreaHeight }));
    QCOMPARE(area.accessibleName, std::string("Julia set picture"));
    QVERIFY(area.accessibleDescription.find("0.66") != std::string::npos);
    QCOMPARE(Form1->PaintBox1->name(), std::string("PaintBox1"));

    // Nothing is drawn before the first press, and run() shows the main window.
    QVERIFY(!window().shown());
    QCOMPARE(window().paintAreas().front()->showings(), 0);
    QCOMPARE(Application->run(), 0);
    QCOMPARE(platform().ranWith(), &window());
    QVERIFY(window().shown());
}

void TestLibrary::pressDrawsTheReferencePicture()
{
    Application->createForm(Form1);
    window().buttons().front()->press();
    QCOMPARE(mismatches(*Form1->PaintBox1, StoredWindow::clientWidth, StoredWindow::clientHeight),
             0);
    const NullPaintArea &area = *window().paintAreas().front();
    QCOMPARE(area.showings(), 1);
    const PictureView picture = Form1->PaintBox1->picture();
    QVERIFY(std::equal(area.shown().begin(), area.shown().end(), picture.bits));

    // The next press is centred in the client the window has then.
    window().resizeClient({ 900, 500 });
    Form1->Button1->click();
    QCOMPARE(mismatches(*Form1->PaintBox1, 900, 500), 0);
    QVERIFY(platform().boxes().empty());
}

void TestLibrary::escapedErrorEndsInTheBox_data()
{
    QTest::addColumn<Raise>("raise");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("text"); // empty: no box at all
    QTest::newRow("a std::exception, OK")
        << Raise([] { throw PlatformError("Disk on fire"); }) << true
        << QString::fromStdString("Disk on fire." + choice);
    QTest::newRow("a message with its full stop, Cancel")
        << Raise([] { throw std::runtime_error("Done."); }) << false
        << QString::fromStdString("Done." + choice);
    QTest::newRow("something that is no std::exception, OK")
        << Raise([] { throw 42; }) << true << QString::fromStdString(choice);
    QTest::newRow("EAbort, silent") << Raise([] { throw EAbort(); }) << true << QString();
}

// From a press and from any other event of the window alike: the box, in front of the main
// window and captioned with the program's name; OK carries on, Cancel ends the program.
void TestLibrary::escapedErrorEndsInTheBox()
{
    QFETCH(Raise, raise);
    QFETCH(bool, ok);
    QFETCH(QString, text);
    Application->createForm(Form1);
    Form1->Button1->OnClick = [&](TObject *) {
        raise();
    };
    platform().scriptAnswers({ ok, ok });
    window().buttons().front()->press();
    window().dispatch(raise);

    if (text.isEmpty()) {
        QVERIFY(platform().boxes().empty());
        QCOMPARE(platform().endings(), 0);
        return;
    }
    QCOMPARE(platform().boxes().size(), std::size_t(2));
    for (const NullPlatform::Box &box : platform().boxes()) {
        QCOMPARE(QString::fromStdString(box.text), text);
        QCOMPARE(box.title, std::string("juliaset"));
        QCOMPARE(box.owner, &window());
    }
    QCOMPARE(platform().endings(), ok ? 0 : 2);
}

void TestLibrary::missingDrawingSurfaceIsReported()
{
    Application->createForm(Form1);
    NullPaintArea &area = *window().paintAreas().front();
    area.setCanDraw(false);
    Form1->Button1->click();
    QCOMPARE(platform().boxes().size(), std::size_t(1));
    QCOMPARE(platform().boxes().front().text,
             "Error creating device context for Form1.TForm1." + choice);
    QCOMPARE(area.showings(), 0);

    // A picture too large for any platform's bitmap has no surface either.
    area.setCanDraw(true);
    Form1->PaintBox1->setBounds({ 8, 8, 1 << 20, 1 << 20 });
    QCOMPARE(area.bounds().width, 1 << 20);
    Form1->Button1->click();
    QCOMPARE(platform().boxes().size(), std::size_t(2));
    QCOMPARE(platform().boxes().back().text, platform().boxes().front().text);

    // OK: once there is a surface to draw on, a press draws in full.
    Form1->PaintBox1->setBounds({ StoredWindow::paintAreaLeft, StoredWindow::paintAreaTop,
                                  StoredWindow::paintAreaWidth, StoredWindow::paintAreaHeight });
    Form1->Button1->click();
    QCOMPARE(mismatches(*Form1->PaintBox1, StoredWindow::clientWidth, StoredWindow::clientHeight),
             0);
    QCOMPARE(platform().endings(), 0);
}

// A press whose handler fails after an erase and one pixel still shows both: the erase is
// completed to its last row, though no write reached below row 5.
void TestLibrary::pressFailingPartWayShowsWhatItDrew()
{
    Application->createForm(Form1);
    const TColor erased = RGBToColor(0, 0, 255), drawn = RGBToColor(0, 255, 0);
    Form1->Button1->OnClick = [&](TObject *) {
        TCanvas &canvas = Form1->PaintBox1->Canvas();
        canvas.fillRect({ 0, 0, StoredWindow::paintAreaWidth, StoredWindow::paintAreaHeight },
                        erased);
        canvas.Pixels(10, 5) = drawn;
        throw PlatformError("Drawing failed");
    };
    window().buttons().front()->press();
    QCOMPARE(platform().boxes().size(), std::size_t(1));
    const NullPaintArea &area = *window().paintAreas().front();
    QCOMPARE(area.showings(), 1);
    const PictureView picture = Form1->PaintBox1->picture();
    QCOMPARE(picture.at(10, 5), argbOf(drawn));
    QCOMPARE(picture.at(picture.width - 1, picture.height - 1), argbOf(erased));
    QCOMPARE(area.shown().back(), argbOf(erased));
}

void TestLibrary::errorWhileTheFormIsBuiltIsReported_data()
{
    QTest::addColumn<QByteArray>("document"); // empty: no such resource
    QTest::addColumn<bool>("windowsFail");
    QTest::addColumn<QString>("message");
    QTest::newRow("no layout") << QByteArray() << false << "Resource TFORM1 not found";
    QTest::newRow("no window to be had") << QByteArray(
        reinterpret_cast<const char *>(storedLayout().data()), qsizetype(storedLayout().size()))
                                         << true << "Cannot create the window of TForm1";
    for (const LayoutFixture::Refusal &refusal : LayoutFixture::refusals())
        QTest::newRow(refusal.name)
            << QByteArray::fromStdString(refusal.document) << false << refusal.message;
}

// Like any other error: the box, and OK carries on, with no form to run.
void TestLibrary::errorWhileTheFormIsBuiltIsReported()
{
    QFETCH(QByteArray, document);
    QFETCH(bool, windowsFail);
    QFETCH(QString, message);
    platform().setResource("TFORM1", bytesOf(document.toStdString()));
    platform().setWindowsFail(windowsFail);
    Application->createForm(Form1);
    QVERIFY(!Form1);
    QCOMPARE(platform().boxes().size(), std::size_t(1));
    QVERIFY2(QString::fromStdString(platform().boxes().front().text).contains(message),
             platform().boxes().front().text.c_str());
    QCOMPARE(platform().endings(), 0);
    QVERIFY(platform().windows().empty()); // what was made of it has gone
    QCOMPARE(Application->run(), EXIT_FAILURE);
}

QTEST_APPLESS_MAIN(TestLibrary)
#include "tst_library.moc"
