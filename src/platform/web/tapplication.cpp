#include "tapplication.h"

#include "backendcontract.h"
#include "dom.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

static_assert(BackendContract::ApplicationObject<TApplication, TForm>);

TApplication::TApplication(int &, char **)
    : ApplicationPolicy(this)
{
}

TApplication::~TApplication() = default;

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

bool TApplication::askOkCancel(const std::string &text)
{
    return Dom::confirm(text);
}

void TApplication::endNow()
{
    Dom::endProgram(EXIT_FAILURE);
}
