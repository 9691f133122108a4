#pragma once

#include "controllayouts.h"
#include "errorguard.h"
#include "windowdriver.h"
#include "xmlpullreader.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

// What each platform supplies to the library classes (TApplication, TForm, TButton, TPaintBox),
// which are written once over it: one driver per platform (qt/, win32/, web/), and null/ for
// tests and as where a new port starts. Every way in from the platform's own code runs guarded,
// into the ErrorSink the driver was given: no error unwinds through code that cannot take it.
class PlatformDriver
{
public:
    virtual ~PlatformDriver() = default;

    // Sets up what the program carries: its icons, the desktop entry it belongs to.
    virtual void initialize() = 0;
    // A resource built into the program (a stored layout: TFORM1), empty if it has none.
    virtual std::vector<unsigned char> resource(const std::string &name) const = 0;
    // The platform's streaming XML reader over a document; raises StoredLayoutError on a
    // document it refuses.
    virtual std::unique_ptr<XmlPullReader>
    xmlReader(std::span<const unsigned char> document) const = 0;
    // A window; the errors of its own events and of its controls' go to errors. Raises
    // PlatformError if the platform cannot make one.
    virtual std::unique_ptr<WindowDriver> createWindow(const WindowLayout &layout,
                                                       ErrorSink &errors)
        = 0;

    // Shows the main window and dispatches events until it is closed; the exit code. A driver
    // whose platform runs the loop itself (the browser) may not return.
    virtual int run(WindowDriver &mainWindow) = 0;
    // Dispatches the events already waiting, then returns.
    virtual void processMessages() = 0;

    // The program's name, as the error box's caption.
    virtual std::string programName() const = 0;
    // The error box: text, its lines broken at line feeds, with OK and Cancel, in front of
    // owner if there is one; true for OK.
    virtual bool askOkCancel(const std::string &title, const std::string &text, WindowDriver *owner)
        = 0;
    // Ends the program at once, its state not to be trusted. In the browser the runtime ends,
    // and the event that called it returns to the page.
    virtual void endNow() noexcept = 0;
};

// The driver of the platform the program was built for, defined by that platform's folder; what
// TApplication(argc, argv) runs on.
std::unique_ptr<PlatformDriver> createPlatformDriver(int &argc, char **argv, ErrorSink &errors);
