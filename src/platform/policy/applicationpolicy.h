#pragma once

#include "errorguard.h"
#include "errortext.h"
#include "formlist.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>

// Every backend's application class; main() and the forms' code reach the one object through
// Application, set while it exists.
class TApplication;
extern TApplication *Application;

// What the application object does alike on every backend, written once over the primitives of
// the backend's TApplication (CRTP): it owns the forms made while it exists, the first of them
// the main form, and is where their errors end: in an OK/Cancel box, where OK carries on and
// Cancel ends the program.
//
// The primitives a TApplication supplies, which this class calls and nothing else does:
// - static constexpr char boxLineEnd: what its box breaks lines at ('\r' or '\n');
// - bool askOkCancel(const std::string &text): shows the error box, true for OK;
// - void endNow(): ends the program at once, its state not to be trusted; in the browser the
//   runtime ends, and the event that called it returns to the page.
// Owner is the backend's FormOwner, which the forms are given.
template<typename BackendApplication, typename Form, typename Owner>
class ApplicationPolicy : public Owner
{
public:
    ApplicationPolicy(const ApplicationPolicy &) = delete;
    ApplicationPolicy &operator=(const ApplicationPolicy &) = delete;

    // Creates a form owned by the application and stores it in reference. The first form
    // created becomes the main form. An error while it is built is reported like any other.
    template<typename Derived>
    void createForm(Derived *&reference)
    {
        runGuarded(*this, [&] { reference = m_forms.template create<Derived>(); });
    }

    Form *mainForm() const { return m_forms.mainForm(); }

    // Shows the error box, unless the error is EAbort; whatever goes wrong while reporting is
    // dropped.
    void reportError(std::exception_ptr error) noexcept override
    {
        try {
            const std::optional<std::string> message = ErrorText::messageOf(error);
            if (!message)
                return;
            // The text separates its lines with carriage returns.
            std::string text = ErrorText::forMessage(*message);
            std::replace(text.begin(), text.end(), '\r', BackendApplication::boxLineEnd);
            BackendApplication &application = static_cast<BackendApplication &>(*this);
            if (!application.askOkCancel(text))
                application.endNow();
        } catch (...) {
        }
    }

protected:
    // The backend's constructor hands over its this: the object is not yet a BackendApplication
    // while this runs, so it cannot be cast to one here.
    explicit ApplicationPolicy(BackendApplication *application)
    {
        ::Application = application;
        Owner::setOfNewForms(this);
    }
    ~ApplicationPolicy()
    {
        Owner::setOfNewForms(nullptr);
        ::Application = nullptr;
    }

    // For an application that must outlive its forms' going, such as its toolkit's.
    void destroyForms() { m_forms.clear(); }

private:
    FormList<Form> m_forms;
};
