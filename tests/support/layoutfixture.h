#pragma once

#include "errors.h"
#include "published.h"
#include "storedlayoutbinder.h"
#include "storedlayoutparser.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Stored layouts as every backend's reader meets them: a stand-in form to bind them to, and the
// layouts that must be refused, each with the message that says why. Free of Qt, so that the
// Win32 test under Wine and the web check in the browser read the same cases with their own
// readers.
namespace LayoutFixture {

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
    void applyForm(const StoredObject &form) override
    {
        formName = form.name;
        for (const StoredProperty &property : form.properties)
            formProperties.push_back(property.name);
    }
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
    FakeButton *Button1 = nullptr;
    FakePaintBox *PaintBox1 = nullptr;
    TObject *clickedBy = nullptr;
    void Button1Click(TObject *sender) { clickedBy = sender; }

    Published published()
    {
        return Published()
            .field("Button1", Button1)
            .field("PaintBox1", PaintBox1)
            .method("Button1Click", this, &FakeForm::Button1Click);
    }
};

template<typename Reader>
StoredLayout parse(std::string_view document)
{
    Reader reader({ reinterpret_cast<const unsigned char *>(document.data()), document.size() });
    return StoredLayoutParser::parse(reader);
}

// The error that reading a document and binding it to a FakeForm of class TForm1 raises, or an
// empty string.
template<typename Reader>
std::string refusalOf(std::string_view document)
{
    FakeForm form;
    RecordingTarget target;
    try {
        StoredLayoutBinder::apply(parse<Reader>(document), "TForm1", target, form.published());
    } catch (const PlatformError &error) {
        return error.what();
    }
    return {};
}

struct Refusal
{
    const char *name;
    std::string document;
    const char *message; // what the error says, in part
};

inline std::string connection(std::string_view sender, std::string_view signal,
                              std::string_view slot)
{
    return "<connection><sender>" + std::string(sender) + "</sender><signal>" + std::string(signal)
        + "</signal><receiver>Form1</receiver><slot>" + std::string(slot) + "</slot></connection>";
}

// A layout with one button and one paint box, its parts replaceable for the bad cases.
inline std::string layout(std::string_view formClass, std::string_view buttonClass,
                          std::string_view connection, std::string_view left = "309",
                          std::string_view inButton = "", std::string_view afterForm = "")
{
    return "<ui version=\"4.0\"><class>" + std::string(formClass)
        + "</class><widget class=\"TForm\" name=\"Form1\"><property name=\"Left\"><number>"
        + std::string(left) + "</number></property><widget class=\"" + std::string(buttonClass)
        + "\" name=\"Button1\">" + std::string(inButton)
        + "</widget><widget class=\"TPaintBox\" name=\"PaintBox1\"/></widget>"
        + std::string(afterForm) + "<connections>" + std::string(connection)
        + "</connections></ui>";
}

inline std::vector<Refusal> refusals()
{
    const std::string click = connection("Button1", "OnClick()", "Button1Click()");
    return {
        { "not XML", "<ui><class>TForm1</class>", "Invalid stored layout: " },
        { "not a layout", "<form/>", "not a Qt Designer layout" },
        { "no form", "<ui><class>TForm1</class></ui>", "no form class or no top-level widget" },
        { "two top-level widgets",
          layout("TForm1", "TButton", click, "309", "", "<widget class=\"TForm\" name=\"Form2\"/>"),
          "more than one top-level widget" },
        { "a control holding a control",
          layout("TForm1", "TButton", click, "309", "<widget class=\"TButton\" name=\"Button2\"/>"),
          "Button1 holds controls of its own" },
        { "number that is none", layout("TForm1", "TButton", click, "30x9"),
          "\"30x9\" is not a number" },
        { "event with parameters",
          layout("TForm1", "TButton", connection("Button1", "clicked(bool)", "Button1Click()")),
          "\"clicked(bool)\" is not an event or handler without parameters" },
        { "another form's layout", layout("TForm2", "TButton", click),
          "Stored layout of TForm1: it belongs to TForm2" },
        { "unknown control class", layout("TForm1", "TEdit", click), "no control class TEdit" },
        { "field of another class", layout("TForm1", "TPaintBox", click),
          "the field Button1 is not a TPaintBox" },
        { "missing handler",
          layout("TForm1", "TButton", connection("Button1", "OnClick()", "Button2Click()")),
          "no method Button2Click" },
        { "unknown sender",
          layout("TForm1", "TButton", connection("Button7", "OnClick()", "Button1Click()")),
          "a connection from Button7 to Form1" },
        { "unknown event",
          layout("TForm1", "TButton", connection("Button1", "OnDblClick()", "Button1Click()")),
          "Button1 has no event OnDblClick" },
    };
}

} // namespace LayoutFixture
