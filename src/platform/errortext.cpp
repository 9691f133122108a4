/*
 * Builds the error box's text around a message.
 */
#include "errortext.h"

namespace ErrorText {

std::string forMessage(std::string_view message)
{
    std::string text(message);
    // "Failed" becomes "Failed.", while "Failed." and an empty message stay unchanged.
    if (!text.empty() && !text.ends_with('.'))
        text += '.';
    return text
        + "\r\rPress OK to ignore and risk data corruption.\r"
          "Press Cancel to kill the program.";
}

} // namespace ErrorText
