#pragma once

#include "platformdriver.h"

// The web driver (the browser), on the DOM through emscripten. Implements: the window as the
// page's #form box, its caption as the document's title; buttons as <button>s and paint areas
// as <canvas>es, each with the id of its name; the layout embedded in the module, read with
// the browser's XML parser; window.confirm as the error box; screen readers through ARIA, the
// paint area an img with its label and description.
// Departs: Left and Top are ignored: the window's client area starts at the viewport's corner.
// The user resizes it by its grip, within the viewport; on a small touch screen it keeps the
// stored client size, scaled to fit. run() does not return: the browser runs the loop, and
// processMessages() has nothing to do. Closing the window, or Cancel in the error box, ends the
// runtime; the page then says so. The error box's caption is the browser's own.
class WebPlatform : public PlatformDriver
{
public:
    void initialize() override { } // the page carries the icons
    std::vector<unsigned char> resource(const std::string &name) const override;
    std::unique_ptr<XmlPullReader>
    xmlReader(std::span<const unsigned char> document) const override;
    std::unique_ptr<WindowDriver> createWindow(const WindowLayout &layout,
                                               ErrorSink &errors) override;
    int run(WindowDriver &mainWindow) override;
    void processMessages() override { }
    std::string programName() const override { return "juliaset"; }
    bool askOkCancel(const std::string &title, const std::string &text,
                     WindowDriver *owner) override;
    void endNow() noexcept override;
};
