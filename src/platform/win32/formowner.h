#pragma once

#include "errorguard.h"

#include <windows.h>

class TForm;

// What a form is given by the application that owns it: where the errors of its events go, the
// icons of its window, and a word when its window has gone. The application object is the owner
// of every form made while it exists.
class FormOwner : public ErrorSink
{
public:
    virtual HICON icon() const = 0;
    virtual HICON smallIcon() const = 0;
    virtual void formDestroyed(const TForm &form) noexcept = 0;

    // The owner of the forms made from now on, or null.
    static FormOwner *ofNewForms() { return s_ofNewForms; }

protected:
    static void setOfNewForms(FormOwner *owner) { s_ofNewForms = owner; }
    ~FormOwner() = default;

private:
    static inline FormOwner *s_ofNewForms = nullptr;
};
