#pragma once

#include "controlspecs.h"
#include "storedlayout.h"

// The one place that knows what the stored layout's properties mean to a window and its
// controls: geometry, windowTitle, Left, Top, text, accessibleName and accessibleDescription.
namespace LayoutDecoding {

// The window of a stored form; the properties that mean nothing to a window, such as
// LCLVersion, go to kept as text.
WindowSpec window(const std::string &className, const StoredObject &form,
                  StoredTextProperties &kept);
ButtonSpec button(const StoredObject &object, int tabOrder);
PaintAreaSpec paintArea(const StoredObject &object);

} // namespace LayoutDecoding
