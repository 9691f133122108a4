#pragma once

#include "qtbutton.h"
#include "qtpaintarea.h"
#include "qtwindow.h"
#include "tbutton.h"
#include "tform.h"
#include "tpaintbox.h"

// The Qt widgets behind the library's objects, for the tests that drive them as Qt does.
namespace QtNative {

inline QtWindow &widget(const TForm &form)
{
    return dynamic_cast<QtWindow &>(*form.windowDriver());
}
inline QtButton &widget(const TButton &button)
{
    return dynamic_cast<QtButton &>(button.driver());
}
inline QtPaintArea &widget(const TPaintBox &paintBox)
{
    return dynamic_cast<QtPaintArea &>(paintBox.driver());
}

} // namespace QtNative
