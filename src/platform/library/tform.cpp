/*
 * Builds a window and its controls from a stored layout, and passes the controls' errors on to the
 * application. loadStoredLayout() fetches the resource, parses it and gives it to
 * StoredLayoutBinder, which works through the private applyForm(), createControl() and
 * bindEvent(). The window must exist before the first control is made on it. m_controls owns the
 * controls, while m_buttons and m_paintBoxes hold plain pointers to the same objects.
 */
#include "tform.h"

#include "errors.h"
#include "errortext.h"
#include "layoutdecoding.h"
#include "storedlayoutparser.h"
#include "tapplication.h"
#include "tbutton.h"
#include "tpaintbox.h"

TForm::TForm()
    : m_application(Application)
{
    if (!m_application)
        throw PlatformError("A form needs an application to be made in");
}

TForm::~TForm()
{
    // The plain pointers go before their controls, so presentPictures() cannot find a paint box
    // that is already destroyed.
    m_buttons.clear();
    m_paintBoxes.clear();
    m_controls.clear();
}

void TForm::loadStoredLayout(const char *className, const Published &published)
{
    m_className = className;
    const PlatformDriver &driver = m_application->driver();
    const std::string resource = storedLayoutResource(m_className);
    const std::vector<unsigned char> document = driver.resource(resource);
    if (document.empty())
        throw PlatformError("Resource " + resource + " not found");
    // The reader is given a view of document's bytes, so document has to stay alive until parse()
    // returns.
    const std::unique_ptr<XmlPullReader> reader = driver.xmlReader(document);
    const StoredLayout layout = StoredLayoutParser::parse(*reader);
    StoredLayoutBinder::apply(layout, m_className, *this, published);
}

void TForm::show()
{
    if (m_window)
        m_window->show();
}

void TForm::close()
{
    if (m_window)
        m_window->close();
}

int TForm::clientWidth() const
{
    // Zero also stands for a window not made yet.
    return m_window ? m_window->clientSize().width : 0;
}

int TForm::clientHeight() const
{
    return m_window ? m_window->clientSize().height : 0;
}

void TForm::applyForm(const StoredObject &form)
{
    m_name = form.name;
    m_window = m_application->driver().createWindow(
        LayoutDecoding::window(m_className, form, m_storedProperties), *this);
}

TObject *TForm::createControl(const StoredObject &object)
{
    if (object.className == "TButton") {
        // The tab order is the number of buttons made so far, and paint boxes do not count: a
        // button, a paint box and a button get 0, none and 1. ControlHost is a private base, so
        // the cast is made here, inside the class; make_unique could not convert to it.
        auto button
            = std::make_unique<TButton>(LayoutDecoding::button(object, int(m_buttons.size())),
                                        *m_window, static_cast<ControlHost &>(*this));
        m_buttons.push_back(button.get());
        m_controls.push_back(std::move(button));
        return m_controls.back().get();
    }
    if (object.className == "TPaintBox") {
        auto paintBox
            = std::make_unique<TPaintBox>(LayoutDecoding::paintArea(object), *m_window,
                                          ErrorText::noDeviceContext(m_name, m_className));
        m_paintBoxes.push_back(paintBox.get());
        m_controls.push_back(std::move(paintBox));
        return m_controls.back().get();
    }
    return nullptr;
}

bool TForm::bindEvent(TObject *control, const std::string &event, TNotifyEvent handler)
{
    return StoredLayoutBinder::bindOnClick<TButton>(control, event, std::move(handler));
}

void TForm::reportError(std::exception_ptr error) noexcept
{
    m_application->reportError(error);
}

void TForm::presentPictures() noexcept
{
    for (TPaintBox *paintBox : m_paintBoxes)
        paintBox->presentPicture();
}
