#pragma once

#include <memory>
#include <vector>

// The forms an application object owns, in the order they were made: the first is the main
// form. Form is the backend's form class.
template<typename Form>
class FormList
{
public:
    template<typename Derived>
    Derived *create()
    {
        auto form = std::make_unique<Derived>();
        Derived *made = form.get();
        m_forms.push_back(std::move(form));
        return made;
    }

    Form *mainForm() const { return m_forms.empty() ? nullptr : m_forms.front().get(); }
    void clear() { m_forms.clear(); }

private:
    std::vector<std::unique_ptr<Form>> m_forms;
};
