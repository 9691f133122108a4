/*
 * Joins the browser's pieces into one driver: layouts come from resources in the module, are read
 * by DomXmlReader and shown in a WebWindow. Control passes to the browser in run() and comes back
 * through page events, until endNow() or the window's close() ends the program.
 */
#include "webplatform.h"

#include "dom.h"
#include "domxmlreader.h"
#include "embeddedresource.h"
#include "webpaintarea.h"
#include "webwindow.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

std::unique_ptr<PlatformDriver> createPlatformDriver(int &, char **, ErrorSink &)
{
    return std::make_unique<WebPlatform>();
}

std::vector<unsigned char> WebPlatform::resource(const std::string &name) const
{
    const std::span<const unsigned char> document = embeddedResource(name);
    // Copies the bytes; an unknown name gives an empty vector.
    return { document.begin(), document.end() };
}

std::unique_ptr<XmlPullReader> WebPlatform::xmlReader(std::span<const unsigned char> document) const
{
    return std::make_unique<DomXmlReader>(document);
}

std::unique_ptr<WindowDriver> WebPlatform::createWindow(const WindowLayout &layout, ErrorSink &)
{
    return std::make_unique<WebWindow>(layout);
}

int WebPlatform::run(WindowDriver &mainWindow)
{
    // Must come first: nothing after the next call runs.
    mainWindow.show();
    // Leaves main() without unwinding it: the application and its forms live on, and each event
    // of the page calls into them.
    emscripten_exit_with_live_runtime();
    return EXIT_SUCCESS;
}

bool WebPlatform::askOkCancel(const std::string &, const std::string &text, WindowDriver *)
{
    return Dom::confirm(text);
}

void WebPlatform::endNow() noexcept
{
    WebPaintArea::showEveryPendingPicture();
    Dom::endProgram(EXIT_FAILURE);
}
