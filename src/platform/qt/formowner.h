#pragma once

#include "errorguard.h"

// What a form is given by the application that owns it: where the errors of its events go. The
// application object is the owner of every form made while it exists.
class FormOwner : public ErrorSink
{
public:
    // The owner of the forms made from now on, or null.
    static FormOwner *ofNewForms() { return s_ofNewForms; }

protected:
    static void setOfNewForms(FormOwner *owner) { s_ofNewForms = owner; }
    ~FormOwner() = default;

private:
    static inline FormOwner *s_ofNewForms = nullptr;
};
