/*
 * Carries the form's window operations over to the page: size, title, showing and closing go
 * through Dom, and controls are made from stored objects. The stored client size and caption
 * arrive through applyWindowProperty(). The made controls stay unseen until show() reveals each by
 * its name.
 */
#include "tform.h"

#include "backendcontract.h"
#include "dom.h"
#include "embeddedresource.h"
#include "tbutton.h"
#include "tpaintbox.h"

#include <cstdlib>

static_assert(BackendContract::Window<TForm>);

TForm::TForm() = default;

TForm::~TForm() = default;

void TForm::show()
{
    for (const TButton *button : buttons())
        Dom::show(button->name());
    for (const TPaintBox *paintBox : paintBoxes())
        Dom::show(paintBox->name());
    // The first button takes the focus, so the keyboard works at once; the test keeps front() from
    // being called on an empty list.
    if (!buttons().empty())
        Dom::focus(buttons().front()->name());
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

std::vector<unsigned char> TForm::storedLayoutDocument(const std::string &resource) const
{
    const std::span<const unsigned char> document = embeddedResource(resource);
    // The embedded bytes are copied, so the caller owns what it gets.
    return { document.begin(), document.end() };
}

bool TForm::applyWindowProperty(const StoredProperty &property)
{
    // Left and Top place a desktop window on its screen; the page's place is the browser's. The
    // stored client size is the form's own only where the page must fit it to a small screen.
    if (const StoredRect *geometry = std::get_if<StoredRect>(&property.value);
        geometry && property.name == "geometry") {
        Dom::setStoredClientSize(geometry->width, geometry->height);
        return true;
    }
    // A geometry gets here only when its value is no rectangle. It is accepted without effect, so
    // that false is left for names the window does not know.
    if (property.name == "geometry" || property.name == "Left" || property.name == "Top")
        return true;
    if (property.name != "windowTitle")
        return false;
    Dom::setTitle(storedValueText(property.value));
    return true;
}

std::unique_ptr<TButton> TForm::makeButton(const StoredObject &object)
{
    return std::make_unique<TButton>(static_cast<ControlHost &>(*this), object.name);
}

std::unique_ptr<TPaintBox> TForm::makePaintBox(const StoredObject &object,
                                               std::string noDeviceContextError)
{
    return std::make_unique<TPaintBox>(object.name, std::move(noDeviceContextError));
}
