/*
 * Drives a backend's StoredLayoutTarget through the layout in three passes: form, controls,
 * events. Controls are indexed by name as they are created, so connections are resolved only once
 * all of them exist. The first mismatch throws and nothing is rolled back: fields stored by then
 * keep their controls.
 */
#include "storedlayoutbinder.h"

#include "errors.h"

#include <map>

namespace StoredLayoutBinder {

void apply(const StoredLayout &layout, std::string_view formClass, StoredLayoutTarget &target,
           const Published &published)
{
    // Does not return, so the code after each check may rely on it, as the dereference of handler
    // below does.
    const auto fail = [&](const std::string &what) {
        throw PlatformError("Stored layout of " + std::string(formClass) + ": " + what);
    };
    if (layout.formClass != formClass)
        fail("it belongs to " + layout.formClass);

    target.applyForm(layout.form);

    std::map<std::string, TObject *, std::less<>> controls;
    for (const StoredObject &child : layout.form.children) {
        if (!child.children.empty())
            fail(child.name + " holds controls of its own");
        TObject *control = target.createControl(child);
        if (!control)
            fail("no control class " + child.className);
        controls[child.name] = control;
        // NoSuchField is let through: a control needs no published field.
        if (published.storeField(child.name, control) == Published::FieldResult::WrongClass)
            fail("the field " + child.name + " is not a " + child.className);
    }

    for (const StoredConnection &connection : layout.connections) {
        const auto control = controls.find(connection.sender);
        // Only the form itself can receive an event.
        if (connection.receiver != layout.form.name || control == controls.end())
            fail("a connection from " + connection.sender + " to " + connection.receiver);
        const TNotifyEvent *handler = published.method(connection.handler);
        if (!handler)
            fail("no method " + connection.handler);
        if (!target.bindEvent(control->second, connection.event, *handler))
            fail(connection.sender + " has no event " + connection.event);
    }
}

} // namespace StoredLayoutBinder
