#include "tform.h"

#include "backendcontract.h"
#include "errors.h"
#include "errortext.h"
#include "formowner.h"
#include "qtxmlreader.h"
#include "storedlayoutparser.h"
#include "tbutton.h"
#include "tpaintbox.h"

#include <QFile>
#include <QRect>
#include <QVariant>

namespace {

QVariant toVariant(const StoredValue &value)
{
    if (const int *number = std::get_if<int>(&value))
        return *number;
    if (const std::string *text = std::get_if<std::string>(&value))
        return QString::fromStdString(*text);
    const StoredRect &rect = std::get<StoredRect>(value);
    return QRect(rect.x, rect.y, rect.width, rect.height);
}

} // namespace

static_assert(BackendContract::Window<TForm>);

TForm::TForm(QWidget *parent)
    : QWidget(parent)
    , m_owner(FormOwner::ofNewForms())
{
}

void TForm::loadStoredLayout(const char *className, const Published &published)
{
    m_className = className;
    const std::string resource = storedLayoutResource(m_className);
    QFile file(QStringLiteral(":/forms/") + QString::fromStdString(resource));
    if (!file.open(QIODevice::ReadOnly))
        throw PlatformError("Resource " + resource + " not found");
    const QByteArray document = file.readAll();
    QtXmlReader reader(std::span(reinterpret_cast<const unsigned char *>(document.constData()),
                                 std::size_t(document.size())));
    StoredLayoutBinder::apply(StoredLayoutParser::parse(reader), m_className, *this, published);
}

std::string TForm::storedProperty(std::string_view propertyName) const
{
    return property(std::string(propertyName).c_str()).toString().toStdString();
}

void TForm::applyFormName(const std::string &name)
{
    setObjectName(QString::fromStdString(name));
}

void TForm::applyFormProperty(const StoredProperty &property)
{
    const QVariant value = toVariant(property.value);
    if (property.name == "geometry") { // a top-level window's stored geometry is its client size
        resize(value.toRect().size());
        return;
    }
    setProperty(property.name.c_str(), value);
    if (property.name == "Left")
        move(value.toInt(), y());
    else if (property.name == "Top")
        move(x(), value.toInt());
}

TObject *TForm::createControl(const StoredObject &object)
{
    QWidget *control = nullptr;
    TObject *made = nullptr;
    if (object.className == "TButton") {
        auto *button = new TButton(this, *this);
        control = button;
        made = button;
    } else if (object.className == "TPaintBox") {
        auto *paintBox = new TPaintBox(this, ErrorText::noDeviceContext(name(), m_className));
        control = paintBox;
        made = paintBox;
    } else {
        return nullptr;
    }
    control->setObjectName(QString::fromStdString(object.name));
    for (const StoredProperty &property : object.properties)
        control->setProperty(property.name.c_str(), toVariant(property.value));
    return made;
}

bool TForm::bindEvent(TObject *control, const std::string &event, TNotifyEvent handler)
{
    return StoredLayoutBinder::bindOnClick<TButton>(control, event, std::move(handler));
}

void TForm::reportError(std::exception_ptr error) noexcept
{
    if (m_owner)
        m_owner->reportError(error);
}

void TForm::presentPictures() noexcept
{
    for (TPaintBox *paintBox : findChildren<TPaintBox *>(Qt::FindDirectChildrenOnly))
        paintBox->presentPicture();
}
