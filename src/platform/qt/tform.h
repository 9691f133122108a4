#pragma once

#include "formowner.h"
#include "formpolicy.h"
#include "qtxmlreader.h"

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class TButton;
class TPaintBox;

// A top-level window built from its stored layout. The layout's Left and Top give the window's
// position on the screen, its geometry the client size. Its controls' events are run as its own
// (ControlHost): their errors go to the application that owned the form when it was made.
class TForm : public QWidget, public FormPolicy<TForm, TButton, TPaintBox, FormOwner>
{
    Q_OBJECT

public:
    explicit TForm(QWidget *parent = nullptr);
    ~TForm() override;

    int clientWidth() const { return width(); }
    int clientHeight() const { return height(); }

private:
    friend class FormPolicy<TForm, TButton, TPaintBox, FormOwner>;

    // The primitives of the form's policy (formpolicy.h).
    using LayoutReader = QtXmlReader;
    std::vector<unsigned char> storedLayoutDocument(const std::string &resource) const;
    void applyName(const std::string &name);
    bool applyWindowProperty(const StoredProperty &property);
    std::unique_ptr<TButton> makeButton(const StoredObject &object);
    std::unique_ptr<TPaintBox> makePaintBox(const StoredObject &object,
                                            std::string noDeviceContextError);
};
