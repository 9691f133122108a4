#pragma once

#include "canvas.h"
#include "errorguard.h"
#include "pictureview.h"
#include "published.h"
#include "tobject.h"
#include "xmlpullreader.h"

#include <concepts>
#include <span>
#include <string>

// What every backend of the platform layer provides, one backend per platform (qt/, win32/, web/),
// each a small set of classes of these names. The window module and main() use only what it
// states. Each backend checks its classes against these concepts with static_assert, where
// each class is defined. What the forms and the application object do alike is written once in
// policy/, over primitives that each backend supplies; each backend's README says where it
// departs from what is stated here.
//
// Besides what a concept can state:
// - A form is made with no arguments, by the application's createForm<Form>(Form *&) or
//   directly; its constructor builds it from its stored layout with loadStoredLayout(className,
//   published), which raises PlatformError where the layout is missing or does not fit.
// - Every way in from the toolkit or the system runs through runGuarded() (errorguard.h), and a
//   control's events through runControlEvent() (controlhost.h): no error unwinds into code that
//   cannot take it, and a press always ends by presenting what it drew.
// - What a control needs from its form or the application is handed to it when it is made; no
//   class of a backend reaches for the Application global.
namespace BackendContract {

// Whatever a form owns has a name, the one its stored layout gives it.
template<typename Object>
concept NamedObject = std::derived_from<Object, TObject> && requires(const Object &object)
{
    requires std::convertible_to<decltype(object.name()), std::string>;
};

// A push button, a real control of its platform. OnClick runs on a click by mouse, Space, or
// Enter while the button has the focus, and on click().
template<typename Button>
concept PushButton = NamedObject<Button> && requires(Button &button, const Button &shown)
{
    requires std::same_as<decltype((button.OnClick)), TNotifyEvent &>;
    button.click();
    requires std::same_as<decltype(shown.width()), int>;
    requires std::same_as<decltype(shown.height()), int>;
};

// A paint area without a window of its own. Its canvas (a TPaintBoxCanvas) draws into its
// picture; when a press ends, what was drawn is kept and shown again whenever the window
// repaints it. Before anything is drawn the form's background shows through.
template<typename PaintBox>
concept PaintArea = NamedObject<PaintBox> && requires(PaintBox &box, const PaintBox &shown)
{
    requires std::same_as<decltype(box.Canvas()), TCanvas &>;
    requires std::same_as<decltype(shown.width()), int>;
    requires std::same_as<decltype(shown.height()), int>;
    requires std::same_as<decltype(shown.picture()), PictureView>;
};

// A top-level window built from its stored layout: its client size is the stored geometry's, its
// position on the screen the stored Left and Top. Stored properties that mean nothing to the
// window, such as LCLVersion, are kept as text.
template<typename Form>
concept Window = NamedObject<Form> && requires(Form &form, const Form &shown)
{
    requires std::convertible_to<decltype(shown.className()), std::string>;
    requires std::same_as<decltype(shown.storedProperty("LCLVersion")), std::string>;
    requires std::same_as<decltype(shown.clientWidth()), int>;
    requires std::same_as<decltype(shown.clientHeight()), int>;
    form.show();
    form.close();
};

// The application object: owns the forms, runs the message loop, and reports every error that
// escapes an event handler in an OK/Cancel box titled with the executable's name (OK carries on,
// Cancel ends the process). It is the sink of every error its forms report.
template<typename Application, typename Form>
concept ApplicationObject
    = std::derived_from<Application, ErrorSink> && requires(Application &application,
                                                            const Application &running)
{
    requires std::constructible_from<Application, int &, char **>;
    application.initialize();
    requires std::same_as<decltype(application.run()), int>;
    application.processMessages();
    requires std::same_as<decltype(running.mainForm()), Form *>;
    requires std::same_as<decltype(running.title()), std::string>;
};

// The platform's streaming XML reader, over a document in memory.
template<typename Reader>
concept LayoutReader = std::derived_from<Reader, XmlPullReader> && requires
{
    requires std::constructible_from<Reader, std::span<const unsigned char>>;
};

} // namespace BackendContract
