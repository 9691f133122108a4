#pragma once

#include "tform.h"

#include <memory>
#include <vector>

// The forms an application object owns, in the order they were made: the first is the main
// form. The same on every backend.
class FormList
{
public:
    template<typename Form>
    Form *create()
    {
        auto form = std::make_unique<Form>();
        Form *made = form.get();
        m_forms.push_back(std::move(form));
        return made;
    }

    TForm *mainForm() const { return m_forms.empty() ? nullptr : m_forms.front().get(); }
    void clear() { m_forms.clear(); }

private:
    std::vector<std::unique_ptr<TForm>> m_forms;
};
