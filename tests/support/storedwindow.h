#pragma once

// The stored window's geometry as the tests drive it: its client size, the paint area and the
// Draw button in client coordinates. The stored-layout tests keep their own literal values, so
// that the layout file is still checked against the numbers it must hold.
namespace StoredWindow {

inline constexpr int clientWidth = 789;
inline constexpr int clientHeight = 640;
inline constexpr int paintAreaLeft = 8;
inline constexpr int paintAreaTop = 8;
inline constexpr int paintAreaWidth = 688;
inline constexpr int paintAreaHeight = 616;
inline constexpr int buttonLeft = 704;
inline constexpr int buttonTop = 8;
inline constexpr int buttonWidth = 75;
inline constexpr int buttonHeight = 25;

} // namespace StoredWindow

#ifdef QT_CORE_LIB
#include <QRect>
#include <QSize>

namespace StoredWindow {

inline constexpr QSize client(clientWidth, clientHeight);
inline constexpr QRect paintArea(paintAreaLeft, paintAreaTop, paintAreaWidth, paintAreaHeight);
inline constexpr QRect drawButton(buttonLeft, buttonTop, buttonWidth, buttonHeight);

} // namespace StoredWindow
#endif
