#pragma once

#include "tobject.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// An event handler: called with the control that raised the event.
using TNotifyEvent = std::function<void(TObject *Sender)>;

// What a form offers its stored layout, each under its name: the fields that receive the
// controls the layout creates, and the methods its events are bound to.
class Published
{
public:
    enum class FieldResult { Stored, NoSuchField, WrongClass };

    template<typename Control>
    Published &field(std::string name, Control *&slot)
    {
        m_fields.push_back({ std::move(name), [&slot](TObject *object) {
                                slot = dynamic_cast<Control *>(object);
                                return slot != nullptr;
                            } });
        return *this;
    }

    template<typename Form>
    Published &method(std::string name, Form *form, void (Form::*handler)(TObject *))
    {
        m_methods.push_back({ std::move(name), [form, handler](TObject *sender) {
                                 (form->*handler)(sender);
                             } });
        return *this;
    }

    FieldResult storeField(std::string_view name, TObject *object) const;
    // The method of that name, or null.
    const TNotifyEvent *method(std::string_view name) const;

private:
    struct Field
    {
        std::string name;
        std::function<bool(TObject *)> store;
    };
    struct Method
    {
        std::string name;
        TNotifyEvent handler;
    };
    std::vector<Field> m_fields;
    std::vector<Method> m_methods;
};
