#pragma once

#include "controlhost.h"
#include "errors.h"
#include "errortext.h"
#include "published.h"
#include "storedlayout.h"
#include "storedlayoutbinder.h"
#include "storedlayoutparser.h"
#include "tobject.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What a form does alike on every backend, written once over the primitives of the backend's
// Form (CRTP): it owns its controls, builds them from its stored layout, keeps the stored
// properties that mean nothing to its window, and hands its controls' errors to its owner.
//
// The primitives a Form supplies, which this class calls and nothing else does:
// - LayoutReader: the platform's XML reader (BackendContract::LayoutReader);
// - std::vector<unsigned char> storedLayoutDocument(const std::string &resource): the resource's
//   bytes, none if the program carries no such resource;
// - void layoutRead(), optional: called once the layout is read, before any of it is applied;
// - void applyName(const std::string &name), optional: the stored name, for the toolkit;
// - bool applyWindowProperty(const StoredProperty &): applies a property of the window's own,
//   or says false for one that means nothing to it, which is then kept as text;
// - std::unique_ptr<Button> makeButton(const StoredObject &), and
//   std::unique_ptr<PaintBox> makePaintBox(const StoredObject &, std::string noDeviceContextError):
//   a control made on the form, with the form as its host; its stored properties are applied
//   here, with its applyStoredProperty().
// Owner is the backend's FormOwner: where the errors go.
template<typename Form, typename Button, typename PaintBox, typename Owner>
class FormPolicy : public TObject, private StoredLayoutTarget, protected ControlHost
{
public:
    // The class the form was built as (TForm1) and its stored name (Form1).
    const std::string &className() const { return m_className; }
    const std::string &name() const { return m_name; }
    // A stored property that means nothing to the window itself, such as LCLVersion, as text.
    std::string storedProperty(std::string_view propertyName) const
    {
        return m_storedProperties.text(propertyName);
    }

protected:
    FormPolicy()
        : m_owner(Owner::ofNewForms())
    {
    }
    ~FormPolicy() = default;

    // Builds the form from the layout stored under its class name in capitals (TFORM1), with
    // its controls in the published fields and their events bound to the published methods.
    // Raises PlatformError if the layout is missing or does not fit the form.
    void loadStoredLayout(const char *className, const Published &published)
    {
        m_className = className;
        const std::string resource = storedLayoutResource(m_className);
        const std::vector<unsigned char> document = form().storedLayoutDocument(resource);
        if (document.empty())
            throw PlatformError("Resource " + resource + " not found");
        typename Form::LayoutReader reader { std::span<const unsigned char>(document) };
        const StoredLayout layout = StoredLayoutParser::parse(reader);
        if constexpr (requires(Form & made) { made.layoutRead(); })
            form().layoutRead();
        StoredLayoutBinder::apply(layout, m_className, *this, published);
    }

    // Where the form's errors go, and whatever else the backend's owner gives its forms.
    Owner *owner() const { return m_owner; }
    // In the order the layout made them; the first button takes the focus.
    const std::vector<Button *> &buttons() const { return m_buttons; }
    const std::vector<PaintBox *> &paintBoxes() const { return m_paintBoxes; }
    // For a form whose window must outlive its controls.
    void destroyControls()
    {
        m_buttons.clear();
        m_paintBoxes.clear();
        m_controls.clear();
    }

private:
    Form &form() { return static_cast<Form &>(*this); }

    void applyFormName(const std::string &name) override
    {
        m_name = name;
        if constexpr (requires(Form & made) { made.applyName(name); })
            form().applyName(name);
    }

    void applyFormProperty(const StoredProperty &property) override
    {
        if (!form().applyWindowProperty(property))
            m_storedProperties.keep(property);
    }

    TObject *createControl(const StoredObject &object) override
    {
        if (object.className == "TButton") {
            std::unique_ptr<Button> button = form().makeButton(object);
            m_buttons.push_back(button.get());
            return keep(std::move(button), object);
        }
        if (object.className == "TPaintBox") {
            std::unique_ptr<PaintBox> paintBox
                = form().makePaintBox(object, ErrorText::noDeviceContext(m_name, m_className));
            m_paintBoxes.push_back(paintBox.get());
            return keep(std::move(paintBox), object);
        }
        return nullptr;
    }

    template<typename Control>
    TObject *keep(std::unique_ptr<Control> control, const StoredObject &object)
    {
        for (const StoredProperty &property : object.properties)
            control->applyStoredProperty(property);
        m_controls.push_back(std::move(control));
        return m_controls.back().get();
    }

    bool bindEvent(TObject *control, const std::string &event, TNotifyEvent handler) override
    {
        return StoredLayoutBinder::bindOnClick<Button>(control, event, std::move(handler));
    }

    void reportError(std::exception_ptr error) noexcept override
    {
        if (m_owner)
            m_owner->reportError(error);
    }

    void presentPictures() noexcept override
    {
        for (PaintBox *paintBox : m_paintBoxes)
            paintBox->presentPicture();
    }

    Owner *m_owner;
    std::string m_className;
    std::string m_name;
    std::vector<std::unique_ptr<TObject>> m_controls;
    std::vector<Button *> m_buttons;
    std::vector<PaintBox *> m_paintBoxes;
    StoredTextProperties m_storedProperties;
};
