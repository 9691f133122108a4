#pragma once

#include "errorguard.h"
#include "ownerofnewforms.h"

// What a form is given by the application that owns it: where the errors of its events go.
class FormOwner : public ErrorSink, public OwnerOfNewForms<FormOwner>
{
protected:
    ~FormOwner() = default;
};
