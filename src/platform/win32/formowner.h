#pragma once

#include "errorguard.h"
#include "ownerofnewforms.h"

#include <windows.h>

class TForm;

// What a form is given by the application that owns it: where the errors of its events go, the
// icons of its window, and a word when its window has gone.
class FormOwner : public ErrorSink, public OwnerOfNewForms<FormOwner>
{
public:
    virtual HICON icon() const = 0;
    virtual HICON smallIcon() const = 0;
    virtual void formDestroyed(const TForm &form) noexcept = 0;

protected:
    ~FormOwner() = default;
};
