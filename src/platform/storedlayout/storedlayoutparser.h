#pragma once

#include "storedlayout.h"

class XmlPullReader;

namespace StoredLayoutParser {

// Reads a Qt Designer .ui document: the form class, the top-level widget with its properties
// and children, and the connections, which become events bound by name. Properties of other
// kinds than numbers, strings and rectangles are skipped, as are the parts of the file that
// only Designer uses. Raises StoredLayoutError on a document that is not such a layout.
StoredLayout parse(XmlPullReader &reader);

} // namespace StoredLayoutParser
