/*
 * Runs layout text through QtXmlReader and StoredLayoutParser into a StoredLayout, which
 * StoredLayoutBinder applies to a target and a table of published fields and methods.
 * RecordingTarget and FakeForm stand in for the window, so the tests can see what the binder
 * created, assigned and connected. Two tests use the file named by JULIA_LAYOUT_FILE, one stopping
 * after the parser and one going on through the binder. The refusal test feeds small generated
 * documents through both stages and expects a PlatformError with a given text.
 */
#include "errors.h"
#include "published.h"
#include "qtxmlreader.h"
#include "storedlayoutbinder.h"
#include "storedlayoutparser.h"

#include <QFile>
#include <QTest>

#include <memory>
#include <vector>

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
};

namespace {

// Empty but distinct types: bindEvent() and the typed fields of FakeForm tell a button from a
// paint box by class alone.
struct FakeButton : TObject
{
};
struct FakePaintBox : TObject
{
};

// A form that records what the binder asks of it.
class RecordingTarget : public StoredLayoutTarget
{
public:
    void applyFormName(const std::string &name) override { formName = name; }
    void applyFormProperty(const StoredProperty &property) override
    {
        // Kept in order of arrival, which the binding test compares as well as the names.
        formProperties.push_back(property.name);
    }
    // The target owns the control and hands out a plain pointer, so the fields of a FakeForm are
    // usable only while the target lives. An unknown class gives null, which the "unknown control
    // class" row expects to end as an error.
    TObject *createControl(const StoredObject &object) override
    {
        if (object.className == "TButton")
            controls.push_back(std::make_unique<FakeButton>());
        else if (object.className == "TPaintBox")
            controls.push_back(std::make_unique<FakePaintBox>());
        else
            return nullptr;
        return controls.back().get();
    }
    bool bindEvent(TObject *control, const std::string &event, TNotifyEvent handler) override
    {
        // Only OnClick on a button is accepted. False is the answer behind the "unknown event"
        // row, where OnDblClick is asked for.
        if (!dynamic_cast<FakeButton *>(control) || event != "OnClick")
            return false;
        onClick = std::move(handler);
        return true;
    }

    std::string formName;
    std::vector<std::string> formProperties;
    std::vector<std::unique_ptr<TObject>> controls;
    TNotifyEvent onClick;
};

struct FakeForm
{
    // Both fields start as null, so a value in them after apply() shows that the binder assigned
    // it.
    FakeButton *Button1 = nullptr;
    FakePaintBox *PaintBox1 = nullptr;
    TObject *clickedBy = nullptr;
    void Button1Click(TObject *sender) { clickedBy = sender; }
};

StoredLayout parse(const QByteArray &document)
{
    // The span only views the bytes of document and copies nothing; the reader is finished with
    // them before this function returns.
    QtXmlReader reader(std::span(reinterpret_cast<const unsigned char *>(document.constData()),
                                 std::size_t(document.size())));
    return StoredLayoutParser::parse(reader);
}

QByteArray programLayout()
{
    QFile file(QStringLiteral(JULIA_LAYOUT_FILE));
    // A file that cannot be opened comes back as an empty array, not as an error of its own.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A layout with one button and one paint box, its parts replaceable for the bad cases.
QByteArray layout(const QByteArray &formClass, const QByteArray &buttonClass,
                  const QByteArray &connection)
{
    // The form's Left value of 309 is the only number here besides the version; the "number that
    // is none" row corrupts it by text replacement.
    return "<ui version=\"4.0\"><class>" + formClass
        + "</class><widget class=\"TForm\" name=\"Form1\">"
          "<property name=\"Left\"><number>309</number></property>"
          "<widget class=\""
        + buttonClass
        + "\" name=\"Button1\"/><widget class=\"TPaintBox\" name=\"PaintBox1\"/></widget>"
          "<connections>"
        + connection + "</connections></ui>";
}

QByteArray connection(const QByteArray &sender, const QByteArray &signal, const QByteArray &slot)
{
    // The receiver is fixed as Form1, the name layout() gives its form; sender, signal and slot
    // are the parts that vary.
    return "<connection><sender>" + sender + "</sender><signal>" + signal
        + "</signal><receiver>Form1</receiver><slot>" + slot + "</slot></connection>";
}

} // namespace

void TestStoredLayout::programLayoutIsReadWhole()
{
    const StoredLayout stored = parse(programLayout());
    QCOMPARE(stored.formClass, std::string("TForm1"));
    QCOMPARE(stored.form.name, std::string("Form1"));
    // Checked first because the next statement dereferences the result.
    QVERIFY(stored.form.property("geometry"));
    // std::get names the expected type, so a value stored as another alternative throws instead of
    // comparing unequal.
    QCOMPARE(std::get<StoredRect>(*stored.form.property("geometry")),
             (StoredRect { 309, 127, 789, 640 }));
    QCOMPARE(std::get<std::string>(*stored.form.property("windowTitle")), std::string("Form1"));
    QCOMPARE(std::get<int>(*stored.form.property("Left")), 309);
    QCOMPARE(std::get<int>(*stored.form.property("Top")), 127);
    QCOMPARE(std::get<std::string>(*stored.form.property("LCLVersion")), std::string("0.9.30"));

    QCOMPARE(stored.form.children.size(), std::size_t(2));
    // Children keep the order of the document, so the button is at index 0 and the paint box at 1.
    const StoredObject &button = stored.form.children[0];
    QCOMPARE(button.className + " " + button.name, std::string("TButton Button1"));
    QCOMPARE(std::get<StoredRect>(*button.property("geometry")), (StoredRect { 704, 8, 75, 25 }));
    QCOMPARE(std::get<std::string>(*button.property("text")), std::string("Draw"));
    const StoredObject &paintBox = stored.form.children[1];
    QCOMPARE(paintBox.className + " " + paintBox.name, std::string("TPaintBox PaintBox1"));
    QCOMPARE(std::get<StoredRect>(*paintBox.property("geometry")), (StoredRect { 8, 8, 688, 616 }));

    QCOMPARE(stored.connections.size(), std::size_t(1));
    const StoredConnection &click = stored.connections.front();
    // Event and handler are bare names without parentheses, the spelling that bindEvent() and the
    // published methods are matched by.
    QCOMPARE(click.sender + "." + click.event + " -> " + click.receiver + "." + click.handler,
             std::string("Button1.OnClick -> Form1.Button1Click"));
}

void TestStoredLayout::programLayoutBindsByName()
{
    FakeForm form;
    RecordingTarget target;
    // The published names are the link between text and code: a control named Button1 lands in
    // form.Button1, and a handler named Button1Click becomes a call on this form.
    StoredLayoutBinder::apply(parse(programLayout()), "TForm1", target,
                              Published()
                                  .field("Button1", form.Button1)
                                  .field("PaintBox1", form.PaintBox1)
                                  .method("Button1Click", &form, &FakeForm::Button1Click));
    QCOMPARE(target.formName, std::string("Form1"));
    QCOMPARE(target.formProperties,
             (std::vector<std::string> { "geometry", "windowTitle", "Left", "Top", "LCLVersion" }));
    QVERIFY(form.Button1 && form.PaintBox1);
    QCOMPARE(target.controls.size(), std::size_t(2));
    QVERIFY(target.onClick);
    // Calls the handler the binder passed to bindEvent(); it must reach Button1Click() on this
    // very form and hand the sender through.
    target.onClick(form.Button1);
    // The cast gives both sides the type TObject *, since QCOMPARE wants operands of one type.
    QCOMPARE(form.clickedBy, static_cast<TObject *>(form.Button1));
}

void TestStoredLayout::unfitLayoutsAreRefused_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("message");
    // A connection that fits, shared by the rows whose fault lies elsewhere in the layout.
    const QByteArray click = connection("Button1", "OnClick()", "Button1Click()");
    // The ui element is never closed. The expected text stops after the colon, so the detail that
    // follows it is left open.
    QTest::newRow("not XML") << QByteArray("<ui><class>TForm1</class>")
                             << "Invalid stored layout: ";
    QTest::newRow("not a layout") << QByteArray("<form/>") << "not a Qt Designer layout";
    QTest::newRow("no form") << QByteArray("<ui><class>TForm1</class></ui>")
                             << "no form class or no top-level widget";
    // The text starts with digits, so a conversion that stopped at the first bad character would
    // read 30 and let it pass.
    QTest::newRow("number that is none")
        << layout("TForm1", "TButton", click).replace("309", "30x9") << "\"30x9\" is not a number";
    QTest::newRow("event with parameters")
        << layout("TForm1", "TButton", connection("Button1", "clicked(bool)", "Button1Click()"))
        << "\"clicked(bool)\" is not an event or handler without parameters";
    QTest::newRow("another form's layout")
        << layout("TForm2", "TButton", click) << "Stored layout of TForm1: it belongs to TForm2";
    QTest::newRow("unknown control class")
        << layout("TForm1", "TEdit", click) << "no control class TEdit";
    // Button1 is created as a paint box here, which the target can do, but the form's field is a
    // FakeButton pointer.
    QTest::newRow("field of another class")
        << layout("TForm1", "TPaintBox", click) << "the field Button1 is not a TPaintBox";
    QTest::newRow("missing handler")
        << layout("TForm1", "TButton", connection("Button1", "OnClick()", "Button2Click()"))
        << "no method Button2Click";
    QTest::newRow("unknown sender")
        << layout("TForm1", "TButton", connection("Button7", "OnClick()", "Button1Click()"))
        << "a connection from Button7 to Form1";
    QTest::newRow("unknown event")
        << layout("TForm1", "TButton", connection("Button1", "OnDblClick()", "Button1Click()"))
        << "Button1 has no event OnDblClick";
}

void TestStoredLayout::unfitLayoutsAreRefused()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, message);
    FakeForm form;
    RecordingTarget target;
    try {
        // Parsing and binding share one try block, so a row passes whichever stage refuses its
        // document. An exception of another type is not caught here.
        StoredLayoutBinder::apply(parse(document), "TForm1", target,
                                  Published()
                                      .field("Button1", form.Button1)
                                      .field("PaintBox1", form.PaintBox1)
                                      .method("Button1Click", &form, &FakeForm::Button1Click));
    } catch (const PlatformError &error) {
        QVERIFY2(QString::fromStdString(error.what()).contains(message), error.what());
        // Leaves before the QFAIL below, which is reached only if nothing was thrown.
        return;
    }
    QFAIL("the layout was accepted");
}

// Creates no application object: reading and binding run here without an event loop or a display.
QTEST_APPLESS_MAIN(TestStoredLayout)
#include "tst_storedlayout.moc"
