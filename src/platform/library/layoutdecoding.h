#pragma once

#include "controllayouts.h"
#include "storedlayout.h"

// The one place that knows what the stored layout's properties mean to a window and its
// controls: geometry, windowTitle, Left, Top, text, accessibleName and accessibleDescription.
namespace LayoutDecoding {

// The window of a stored form; the properties that mean nothing to a window, such as
// LCLVersion, go to kept as text.
WindowLayout window(const std::string &className, const StoredObject &form,
                    StoredTextProperties &kept);
ButtonLayout button(const StoredObject &object, int tabOrder);
PaintAreaLayout paintArea(const StoredObject &object);

} // namespace LayoutDecoding
