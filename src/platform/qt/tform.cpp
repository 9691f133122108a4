/*
 * Supplies the Qt side of FormPolicy: loadStoredLayout() gets the layout's bytes from the
 * program's resources here, then has the window's properties applied and the controls made through
 * these methods.
 */
#include "tform.h"

#include "backendcontract.h"
#include "storedvariant.h"
#include "tbutton.h"
#include "tpaintbox.h"

#include <QFile>
#include <QRect>

static_assert(BackendContract::Window<TForm>);

TForm::TForm(QWidget *parent)
    : QWidget(parent)
{
}

// FormPolicy is the later base, so it is destroyed first: the controls it owns are deleted, and
// leave the widget's child list, before QWidget deletes its remaining children. In the other order
// they would be deleted twice.
TForm::~TForm() = default;

std::vector<unsigned char> TForm::storedLayoutDocument(const std::string &resource) const
{
    QFile file(QStringLiteral(":/forms/") + QString::fromStdString(resource));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray document = file.readAll();
    return { document.cbegin(), document.cend() };
}

void TForm::applyName(const std::string &name)
{
    setObjectName(QString::fromStdString(name));
}

bool TForm::applyWindowProperty(const StoredProperty &property)
{
    const QVariant value = toVariant(property.value);
    if (property.name == "geometry") { // a top-level window's stored geometry is its client size
        resize(value.toRect().size());
        return true;
    }
    // Kept as Qt properties too, real (windowTitle) or dynamic (Left, LCLVersion).
    setProperty(property.name.c_str(), value);
    // Each moves one coordinate and keeps the other, so their order in the layout does not matter:
    // Left 100, then Top 50, ends at (100, 50).
    if (property.name == "Left")
        move(value.toInt(), y());
    else if (property.name == "Top")
        move(x(), value.toInt());
    // False makes the policy keep the property as text as well.
    return property.name == "windowTitle" || property.name == "Left" || property.name == "Top";
}

std::unique_ptr<TButton> TForm::makeButton(const StoredObject &object)
{
    auto button = std::make_unique<TButton>(this, static_cast<ControlHost &>(*this));
    button->setObjectName(QString::fromStdString(object.name));
    return button;
}

std::unique_ptr<TPaintBox> TForm::makePaintBox(const StoredObject &object,
                                               std::string noDeviceContextError)
{
    auto paintBox = std::make_unique<TPaintBox>(this, std::move(noDeviceContextError));
    paintBox->setObjectName(QString::fromStdString(object.name));
    return paintBox;
}
