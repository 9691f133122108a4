#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace ErrorText {

// What an escaped error has to say (UTF-8): the message of a std::exception, an empty message
// for anything else, and nothing at all for EAbort, which is silent.
std::optional<std::string> messageOf(std::exception_ptr error);

// What the application's error box says for an error with this message (UTF-8): the message
// with a full stop, then the choice, its lines separated by carriage returns.
std::string forMessage(std::string_view message);

// The error of a window that has no drawing surface to give: its device context or the
// memory of its picture.
std::string noDeviceContext(std::string_view formName, std::string_view className);

} // namespace ErrorText
