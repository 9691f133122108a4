#pragma once

#include "published.h"
#include "storedlayout.h"

// What a backend's form does with the parts of a stored layout.
class StoredLayoutTarget
{
public:
    // The form itself, its name and properties, before any of its controls.
    virtual void applyForm(const StoredObject &form) = 0;
    // A control of the stored class on the form, its stored properties applied; null for a class
    // the backend does not have. The form owns it.
    virtual TObject *createControl(const StoredObject &object) = 0;
    // False if the control has no event of that name.
    virtual bool bindEvent(TObject *control, const std::string &event, TNotifyEvent handler) = 0;

protected:
    ~StoredLayoutTarget() = default;
};

namespace StoredLayoutBinder {

// Builds the form of class formClass from its layout: the form's own properties, then each
// control by its class, stored in the published field of its name, then each event bound to
// the published method of its name. Raises PlatformError where the layout and the form do not
// fit: another class's layout, an unknown control class, a field of another class, a missing
// handler or event.
void apply(const StoredLayout &layout, std::string_view formClass, StoredLayoutTarget &target,
           const Published &published);

// What a form's bindEvent does on every backend: OnClick, the one event a layout binds, to a
// control of the backend's Button class. False for any other event or control.
template<typename Button>
bool bindOnClick(TObject *control, const std::string &event, TNotifyEvent handler)
{
    auto *button = dynamic_cast<Button *>(control);
    if (!button || event != "OnClick")
        return false;
    button->OnClick = std::move(handler);
    return true;
}

} // namespace StoredLayoutBinder
