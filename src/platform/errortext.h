#pragma once

#include <string>
#include <string_view>

namespace ErrorText {

// What the application's error box says for an error with this message (UTF-8): the message
// with a full stop, then the choice, its lines separated by carriage returns.
std::string forMessage(std::string_view message);

} // namespace ErrorText
