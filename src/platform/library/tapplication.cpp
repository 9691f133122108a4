/*
 * Passes start-up, the message loop and error boxes to the platform driver, and keeps Application
 * pointing at the one application object. Errors from createForm() and from the forms arrive in
 * reportError(), which names the main form's window, if there is one, as the box's owner.
 */
#include "tapplication.h"

#include "errortext.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

TApplication *Application = nullptr;

TApplication::TApplication(std::unique_ptr<PlatformDriver> driver)
    : m_driver(std::move(driver))
{
    Application = this;
}

TApplication::~TApplication()
{
    // Runs while Application is still set, so code called by the forms' destruction can reach it.
    m_forms.clear(); // before the driver, which their windows need
    Application = nullptr;
}

void TApplication::initialize()
{
    m_driver->initialize();
}

int TApplication::run()
{
    TForm *form = mainForm();
    // A form has no window until its stored layout has been applied.
    if (!form || !form->windowDriver())
        return EXIT_FAILURE;
    return m_driver->run(*form->windowDriver());
}

void TApplication::processMessages()
{
    m_driver->processMessages();
}

std::string TApplication::title() const
{
    return m_driver->programName();
}

void TApplication::reportError(std::exception_ptr error) noexcept
{
    try {
        const std::optional<std::string> message = ErrorText::messageOf(error);
        if (!message)
            return;
        // The text separates its lines with carriage returns; the box takes line feeds.
        std::string text = ErrorText::forMessage(*message);
        std::replace(text.begin(), text.end(), '\r', '\n');
        const TForm *form = mainForm();
        if (!m_driver->askOkCancel(title(), text, form ? form->windowDriver() : nullptr))
            m_driver->endNow();
    } catch (...) {
    }
}
