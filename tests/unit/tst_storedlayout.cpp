/*
 * Runs the layout code with Qt's XML reader plugged in as a template argument. Two tests take the
 * program's layout file through parsing, one checking the resulting tree and the other handing it
 * to the binder with a fake form and a recording target. The other two are table-driven, taking
 * documents from shared lists and comparing either the refusal text or the token text. No state
 * passes between tests, so they can run in any order.
 */
#include "layoutfixture.h"
#include "qtxmlreader.h"
#include "readercases.h"

#include <QFile>
#include <QTest>

// The stored layout as both backends read it: the program's own .ui file parsed into its
// objects, properties and events, bound by name to a form's fields and methods, and every way a
// layout and a form can fail to fit reported instead of half built.
class TestStoredLayout : public QObject
{
    Q_OBJECT

private slots:
    void programLayoutIsReadWhole();
    void programLayoutBindsByName();
    void unfitLayoutsAreRefused_data();
    void unfitLayoutsAreRefused();
    void readerGivesTheTokens_data();
    void readerGivesTheTokens();
};

namespace {

using namespace LayoutFixture;

StoredLayout parse(const QByteArray &document)
{
    return LayoutFixture::parse<QtXmlReader>(
        { document.constData(), std::size_t(document.size()) });
}

QByteArray programLayout()
{
    // QStringLiteral needs a literal, so the build must define JULIA_LAYOUT_FILE with its quotes.
    // A file that can't be opened gives the same empty array as an empty file.
    QFile file(QStringLiteral(JULIA_LAYOUT_FILE));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void TestStoredLayout::programLayoutIsReadWhole()
{
    // The document's bytes are gone after this statement, so the checks below rely on the layout
    // holding its own strings.
    const StoredLayout stored = parse(programLayout());
    QCOMPARE(stored.formClass, std::string("TForm1"));
    QCOMPARE(stored.form.name, std::string("Form1"));
    QVERIFY(stored.form.property("geometry"));
    // std::get also checks the stored type: a rectangle kept as another alternative would throw
    // here.
    QCOMPARE(std::get<StoredRect>(*stored.form.property("geometry")),
             (StoredRect { 309, 127, 789, 640 }));
    QCOMPARE(std::get<std::string>(*stored.form.property("windowTitle")), std::string("Form1"));
    // Left and Top repeat the first two numbers of geometry, 309 and 127, but are properties of
    // their own, held as int.
    QCOMPARE(std::get<int>(*stored.form.property("Left")), 309);
    QCOMPARE(std::get<int>(*stored.form.property("Top")), 127);
    QCOMPARE(std::get<std::string>(*stored.form.property("LCLVersion")), std::string("0.9.30"));

    // QCOMPARE leaves the test on a mismatch, so children[0] and children[1] below are read only
    // when both exist.
    QCOMPARE(stored.form.children.size(), std::size_t(2));
    const StoredObject &button = stored.form.children[0];
    QCOMPARE(button.className + " " + button.name, std::string("TButton Button1"));
    QCOMPARE(std::get<StoredRect>(*button.property("geometry")), (StoredRect { 704, 8, 75, 25 }));
    QCOMPARE(std::get<std::string>(*button.property("text")), std::string("Draw"));
    const StoredObject &paintBox = stored.form.children[1];
    QCOMPARE(paintBox.className + " " + paintBox.name, std::string("TPaintBox PaintBox1"));
    QCOMPARE(std::get<StoredRect>(*paintBox.property("geometry")), (StoredRect { 8, 8, 688, 616 }));

    QCOMPARE(stored.connections.size(), std::size_t(1));
    const StoredConnection &click = stored.connections.front();
    QCOMPARE(click.sender + "." + click.event + " -> " + click.receiver + "." + click.handler,
             std::string("Button1.OnClick -> Form1.Button1Click"));
}

void TestStoredLayout::programLayoutBindsByName()
{
    FakeForm form;
    RecordingTarget target;
    StoredLayoutBinder::apply(parse(programLayout()), "TForm1", target, form.published());
    QCOMPARE(target.formName, std::string("Form1"));
    // Comparing vectors checks the order as well as the names: properties must reach the target as
    // listed here.
    QCOMPARE(target.formProperties,
             (std::vector<std::string> { "geometry", "windowTitle", "Left", "Top", "LCLVersion" }));
    QVERIFY(form.Button1 && form.PaintBox1);
    QCOMPARE(target.controls.size(), std::size_t(2));
    // Calling an empty handler must not be reached, hence this check first. The call then plays
    // the click by hand with the button as sender, and clickedBy shows that it arrived at the
    // form.
    QVERIFY(target.onClick);
    target.onClick(form.Button1);
    QCOMPARE(form.clickedBy, static_cast<TObject *>(form.Button1));
}

void TestStoredLayout::unfitLayoutsAreRefused_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("message");
    for (const Refusal &refusal : refusals())
        QTest::newRow(refusal.name)
            << QByteArray::fromStdString(refusal.document) << QString::fromUtf8(refusal.message);
}

void TestStoredLayout::unfitLayoutsAreRefused()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, message);
    const QString refusal = QString::fromStdString(
        refusalOf<QtXmlReader>({ document.constData(), std::size_t(document.size()) }));
    // An empty string means no refusal. It is checked first so that an accepted layout is reported
    // as such, not as a wrong message.
    QVERIFY2(!refusal.isEmpty(), "the layout was accepted");
    // The table's message need only occur somewhere in the refusal, so the wording around it can
    // change without breaking the row.
    QVERIFY2(refusal.contains(message), qPrintable(refusal));
}

// Qt's reader against the one table of documents every backend's reader is held to.
void TestStoredLayout::readerGivesTheTokens_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("tokens");
    for (const ReaderCases::Case &readerCase : ReaderCases::cases())
        QTest::newRow(readerCase.name) << QByteArray::fromStdString(readerCase.document)
                                       << QString::fromUtf8(readerCase.tokens);
}

void TestStoredLayout::readerGivesTheTokens()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, tokens);
    // Here the whole token text must match, unlike the refusals; both sides are QString, so a
    // failure prints both.
    QCOMPARE(QString::fromStdString(ReaderCases::tokensOf<QtXmlReader>(
                 { document.constData(), std::size_t(document.size()) })),
             tokens);
}

QTEST_APPLESS_MAIN(TestStoredLayout)
#include "tst_storedlayout.moc"
