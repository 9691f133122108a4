#pragma once

// The owner a backend's forms are given when they are made: the application object, from its
// construction to its destruction, so that no form reaches for the Application global. Owner is
// the backend's FormOwner.
template<typename Owner>
class OwnerOfNewForms
{
public:
    // The owner of the forms made from now on, or null.
    static Owner *ofNewForms() { return s_owner; }

protected:
    static void setOfNewForms(Owner *owner) { s_owner = owner; }
    ~OwnerOfNewForms() = default;

private:
    static inline Owner *s_owner = nullptr;
};
