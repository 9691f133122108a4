#pragma once

#include "buttondriver.h"
#include "controlhost.h"
#include "controllayouts.h"
#include "published.h"
#include "tobject.h"
#include "windowdriver.h"

#include <memory>
#include <string>

// A push button, a real control of its platform, made by its form from the stored layout. Its
// OnClick handler runs on a click by mouse, Space, or Enter while it has the focus, and on
// click(). The press runs as an event of its form's (runControlEvent): what it drew is
// presented when it ends, and an error escaping it goes to the form, so it never unwinds
// through the platform's own code.
class TButton : public TObject, private ButtonEvents
{
public:
    TButton(const ButtonLayout &layout, WindowDriver &window, ControlHost &host);
    ~TButton() override;

    TNotifyEvent OnClick;

    // Runs OnClick, as a click does.
    void click();

    const std::string &name() const { return m_layout.name; }
    const std::string &caption() const { return m_layout.caption; }
    // In 96-DPI units.
    int width() const { return m_layout.bounds.width; }
    int height() const { return m_layout.bounds.height; }

    // The platform's control, for the platform's own tests.
    ButtonDriver &driver() const { return *m_driver; }

private:
    void pressed() noexcept override;

    ButtonLayout m_layout;
    ControlHost &m_host;
    std::unique_ptr<ButtonDriver> m_driver;
};
