#include "tform.h"

#include "backendcontract.h"
#include "dom.h"
#include "domxmlreader.h"
#include "embeddedresource.h"
#include "errors.h"
#include "errortext.h"
#include "formowner.h"
#include "storedlayoutparser.h"
#include "tbutton.h"
#include "tpaintbox.h"

#include <cstdlib>

static_assert(BackendContract::Window<TForm>);

TForm::TForm()
    : m_owner(FormOwner::ofNewForms())
{
}

TForm::~TForm() = default;

void TForm::loadStoredLayout(const char *className, const Published &published)
{
    m_className = className;
    const std::string resource = storedLayoutResource(m_className);
    const std::span<const unsigned char> document = embeddedResource(resource);
    if (document.empty())
        throw PlatformError("Resource " + resource + " not found");
    DomXmlReader reader(document);
    StoredLayoutBinder::apply(StoredLayoutParser::parse(reader), m_className, *this, published);
}

void TForm::show()
{
    for (const std::string &control : m_controlNames)
        Dom::show(control);
    if (!m_focusControl.empty())
        Dom::focus(m_focusControl);
}

void TForm::close()
{
    Dom::endProgram(EXIT_SUCCESS);
}

int TForm::clientWidth() const
{
    return Dom::clientWidth();
}

int TForm::clientHeight() const
{
    return Dom::clientHeight();
}

std::string TForm::storedProperty(std::string_view propertyName) const
{
    return m_storedProperties.text(propertyName);
}

void TForm::applyFormName(const std::string &name)
{
    m_name = name;
}

void TForm::applyFormProperty(const StoredProperty &property)
{
    // Left and Top place a desktop window on its screen; the page's place is the browser's. The
    // stored client size is the form's own only where the page must fit it to a small screen.
    if (const StoredRect *geometry = std::get_if<StoredRect>(&property.value);
        geometry && property.name == "geometry") {
        Dom::setStoredClientSize(geometry->width, geometry->height);
        return;
    }
    if (property.name == "geometry" || property.name == "Left" || property.name == "Top")
        return;
    if (property.name == "windowTitle")
        Dom::setTitle(storedValueText(property.value));
    else
        m_storedProperties.keep(property);
}

TObject *TForm::createControl(const StoredObject &object)
{
    if (object.className == "TButton") {
        auto button = std::make_unique<TButton>(static_cast<ControlHost &>(*this), object.name);
        for (const StoredProperty &property : object.properties)
            button->applyStoredProperty(property);
        if (m_focusControl.empty())
            m_focusControl = object.name;
        m_controls.push_back(std::move(button));
    } else if (object.className == "TPaintBox") {
        auto paintBox = std::make_unique<TPaintBox>(
            object.name, ErrorText::noDeviceContext(m_name, m_className));
        for (const StoredProperty &property : object.properties)
            paintBox->applyStoredProperty(property);
        m_paintBoxes.push_back(paintBox.get());
        m_controls.push_back(std::move(paintBox));
    } else {
        return nullptr;
    }
    m_controlNames.push_back(object.name);
    return m_controls.back().get();
}

bool TForm::bindEvent(TObject *control, const std::string &event, TNotifyEvent handler)
{
    return StoredLayoutBinder::bindOnClick<TButton>(control, event, std::move(handler));
}

void TForm::reportError(std::exception_ptr error) noexcept
{
    if (m_owner)
        m_owner->reportError(error);
}

void TForm::presentPictures() noexcept
{
    for (TPaintBox *paintBox : m_paintBoxes)
        paintBox->presentPicture();
}
