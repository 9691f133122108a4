#pragma once

#include <string>
#include <string_view>

namespace ErrorText {

// What the application's error box says for an error with this message (UTF-8): the message
// with a full stop, then the choice, its lines separated by carriage returns.
std::string forMessage(std::string_view message);

// The error of a window that has no drawing surface to give: its device context or the
// memory of its picture.
std::string noDeviceContext(std::string_view formName, std::string_view className);

} // namespace ErrorText
