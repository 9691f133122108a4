// What of the web backend a person cannot reach from the page, in a page of its own: the stored
// layout as the browser's own XML parser reads it, and the error box for an error that is no
// std::exception. Run in Chromium by tst_webpage, which answers the box; it prints one line per
// failed check and then "N passed, N failed". As backendcheck.html?pending it presses a button
// that draws, then fails, for tst_webpage to answer Cancel: what it drew must be on the canvas
// once the program has ended.
#include "Unit1.h"
#include "domxmlreader.h"
#include "embeddedresource.h"
#include "errorguard.h"
#include "errors.h"
#include "layoutfixture.h"
#include "readercases.h"
#include "storedlayoutparser.h"
#include "tapplication.h"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace {

int passed = 0, failed = 0;

void check(bool holds, const std::string &what)
{
    if (holds) {
        ++passed;
        return;
    }
    ++failed;
    std::printf("FAIL line: %s\n", what.c_str());
}

StoredLayout parse(std::string_view document)
{
    DomXmlReader reader(
        { reinterpret_cast<const unsigned char *>(document.data()), document.size() });
    return StoredLayoutParser::parse(reader);
}

// The error a document raises, or an empty string.
std::string refusal(std::string_view document)
{
    try {
        parse(document);
    } catch (const StoredLayoutError &error) {
        return error.what();
    }
    return {};
}

} // namespace

// The drawing of a press that fails, which waits for its frame when the box ends the program.
int pressThatDrawsThenFails(int argc, char **argv)
{
    static TApplication application(argc, argv); // kept, as the program's own is by run()
    Application->createForm(Form1);
    if (!Form1)
        return 1;
    Form1->show();
    Form1->Button1->OnClick = [](TObject *) {
        TCanvas &canvas = Form1->PaintBox1->Canvas();
        canvas.fillRect({ 0, 0, Form1->PaintBox1->width(), Form1->PaintBox1->height() },
                        RGBToColor(0, 0, 255));
        canvas.Pixels(10, 5) = RGBToColor(0, 255, 0);
        throw PlatformError("Drawing failed");
    };
    std::printf("pressing\n");
    Form1->Button1->click();
    return 0;
}

int main(int argc, char **argv)
{
    if (emscripten_run_script_int("location.search === '?pending' ? 1 : 0"))
        return pressThatDrawsThenFails(argc, argv);
    DomXmlReader reader(embeddedResource("TFORM1"));
    const StoredLayout layout = StoredLayoutParser::parse(reader);
    check(layout.formClass == "TForm1" && layout.form.name == "Form1", "the form's class and name");
    check(layout.form.children.size() == 2, "two controls");
    if (layout.form.children.size() == 2) {
        const StoredObject &button = layout.form.children[0];
        check(button.className == "TButton" && button.name == "Button1", "the button");
        const StoredValue *geometry = button.property("geometry");
        check(geometry && *geometry == StoredValue(StoredRect { 704, 8, 75, 25 }),
              "the button's geometry");
        const StoredValue *text = button.property("text");
        check(text && *text == StoredValue(std::string("Draw")), "the button's text");
        check(layout.form.children[1].className == "TPaintBox", "the paint box");
    }
    check(layout.connections.size() == 1 && layout.connections[0].event == "OnClick"
              && layout.connections[0].handler == "Button1Click",
          "OnClick bound to Button1Click");

    // Entities and character data come through resolved.
    const StoredLayout escaped = parse("<ui><class>T&amp;1</class><widget class=\"TForm\" "
                                       "name=\"F&lt;1\"><![CDATA[<x>]]></widget></ui>");
    check(escaped.formClass == "T&1" && escaped.form.name == "F<1", "entities resolved");

    // What the parser refuses is refused as a stored layout's error, as on the other backends.
    const std::string unclosed = refusal("<ui><class>TForm1</class>");
    check(unclosed.starts_with("Invalid stored layout: "), "an unclosed document: " + unclosed);
    const std::string entity
        = refusal("<!DOCTYPE ui [<!ENTITY e \"x\">]><ui><class>&e;</class></ui>");
    check(entity == "Invalid stored layout: a document type declaration is not allowed",
          "a document type declaration: " + entity);
    // And every layout the other readers refuse, for the same reason.
    for (const LayoutFixture::Refusal &unfit : LayoutFixture::refusals()) {
        const std::string said = LayoutFixture::refusalOf<DomXmlReader>(unfit.document);
        check(said.find(unfit.message) != std::string::npos,
              std::string(unfit.name) + ": refused with \"" + said + "\"");
    }

    // The one table of documents every backend's reader is held to.
    for (const ReaderCases::Case &readerCase : ReaderCases::cases()) {
        const std::string tokens = ReaderCases::tokensOf<DomXmlReader>(readerCase.document);
        check(tokens == readerCase.tokens,
              std::string(readerCase.name) + ": gave " + tokens + ", not " + readerCase.tokens);
    }

    // Anything thrown reaches the box, a std::exception or not; tst_webpage reads what it said.
    TApplication application(argc, argv);
    runGuarded(application, [] { throw 42; });

    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
