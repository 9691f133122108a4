#include "tapplication.h"

#include "backendcontract.h"
#include "dom.h"
#include "errortext.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <optional>

static_assert(BackendContract::ApplicationObject<TApplication, TForm>);

TApplication *Application = nullptr;

TApplication::TApplication(int &, char **)
{
    Application = this;
    setOfNewForms(this);
}

TApplication::~TApplication()
{
    setOfNewForms(nullptr);
    Application = nullptr;
}

TForm *TApplication::mainForm() const
{
    return m_forms.mainForm();
}

int TApplication::run()
{
    TForm *form = mainForm();
    if (!form)
        return EXIT_FAILURE; // and main() returning ends the program

    form->show();
    // Leaves main() without unwinding it: the application and its forms live on, and each event
    // of the page calls into them.
    emscripten_exit_with_live_runtime();
    return EXIT_SUCCESS;
}

void TApplication::reportError(std::exception_ptr error) noexcept
{
    try {
        const std::optional<std::string> message = ErrorText::messageOf(error);
        if (!message)
            return;
        // The text separates its lines with carriage returns; the browser's box breaks at line
        // feeds.
        std::string shown = ErrorText::forMessage(*message);
        for (char &letter : shown)
            if (letter == '\r')
                letter = '\n';
        if (!Dom::confirm(shown))
            Dom::endProgram(EXIT_FAILURE); // at once: the program's state is not to be trusted
    } catch (...) {
    }
}
