/*
 * Words the platform's errors, from the escaped exception to the text shown.
 */
#include "errortext.h"

#include "errors.h"

namespace ErrorText {

std::optional<std::string> messageOf(std::exception_ptr error)
{
    try {
        // Only a rethrow lets the catch clauses tell the exception's type; error must not be null.
        std::rethrow_exception(error);
    } catch (const EAbort &) {
        // Must precede std::exception, its base, which would otherwise return "Operation aborted"
        // as a message to show.
        return std::nullopt;
    } catch (const std::exception &exception) {
        return exception.what();
    } catch (...) {
        return std::string();
    }
}

std::string forMessage(std::string_view message)
{
    std::string text(message);
    // An empty message gets no stop, so its text begins with the two carriage returns.
    if (!text.empty() && !text.ends_with('.'))
        text += '.';
    return text
        + "\r\rPress OK to ignore and risk data corruption.\r"
          "Press Cancel to kill the program.";
}

std::string noDeviceContext(std::string_view formName, std::string_view className)
{
    return "Error creating device context for " + std::string(formName) + "."
        + std::string(className);
}

} // namespace ErrorText
