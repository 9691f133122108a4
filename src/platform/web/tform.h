#pragma once

#include "domxmlreader.h"
#include "formowner.h"
#include "formpolicy.h"

#include <memory>
#include <string>
#include <vector>

class TButton;
class TPaintBox;

// The page, built from its stored layout: the document's title is the form's caption, the
// viewport its client area, and its controls are elements placed where the layout says, shown
// by show(). Its controls' events are run as its own (ControlHost): their errors go to the
// application that owned the form when it was made.
class TForm : public FormPolicy<TForm, TButton, TPaintBox, FormOwner>
{
public:
    ~TForm() override;

    void show();
    // Ends the program, as closing its window does on the desktop.
    void close();
    int clientWidth() const;
    int clientHeight() const;

protected:
    TForm();

private:
    friend class FormPolicy<TForm, TButton, TPaintBox, FormOwner>;

    // The primitives of the form's policy (formpolicy.h).
    using LayoutReader = DomXmlReader;
    std::vector<unsigned char> storedLayoutDocument(const std::string &resource) const;
    bool applyWindowProperty(const StoredProperty &property);
    std::unique_ptr<TButton> makeButton(const StoredObject &object);
    std::unique_ptr<TPaintBox> makePaintBox(const StoredObject &object,
                                            std::string noDeviceContextError);
};
