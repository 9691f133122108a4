#include "dom.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>

namespace {

// clang-format off
EM_JS(void, jsSetTitle, (const char *title), { document.title = UTF8ToString(title); });
// The window is the page's box #form, its client area; its controls' elements live in it. On a
// desktop it opens at the stored client size and the user resizes it by its grip, with the
// pointer or the arrow keys, within the viewport. On a touch screen smaller than the stored
// client size (a phone, in portrait or landscape) it is shown whole at the stored size, scaled
// to fit, as no window there could be resized to it; turned, it is fitted again.
EM_JS(void, jsOpenWindow, (int width, int height), {
    const form = document.getElementById('form');
    if (!form) // a page of another's, such as a test's: the controls go in its body as they are
        return;
    const viewport = document.documentElement;
    const smallest = 16; // the grip's own size, so that it can always be taken hold of
    let fitted = false;
    // The size the window is given; the page's style shows as much of it as the viewport holds,
    // so that a viewport that grows again gives the window back its own size.
    let chosen = [width, height];
    const withinViewport = function(size) {
        return [Math.max(smallest, Math.min(Math.round(size[0]), viewport.clientWidth)),
                Math.max(smallest, Math.min(Math.round(size[1]), viewport.clientHeight))];
    };
    const place = function() {
        fitted = matchMedia('(pointer: coarse)').matches
            && (screen.width < width || screen.height < height);
        form.classList.toggle('fitted', fitted);
        if (fitted) {
            const scale = Math.min(viewport.clientWidth / width, viewport.clientHeight / height);
            form.style.width = width + 'px';
            form.style.height = height + 'px';
            form.style.transformOrigin = '0 0';
            form.style.transform = 'scale(' + scale + ')';
            return;
        }
        form.style.transform = '';
        form.style.width = chosen[0] + 'px';
        form.style.height = chosen[1] + 'px';
    };
    Module.formClient = function() {
        return fitted ? [width, height] : [form.clientWidth, form.clientHeight];
    };
    Module.resizeWindowTo = function(size) {
        chosen = withinViewport(size);
        place();
    };
    place();
    window.addEventListener('resize', place);
    // A phone turned: its viewport changes after the turn, which resize does not always say.
    if (screen.orientation)
        screen.orientation.addEventListener('change', place);
});

// The grip in the client's bottom-right corner, after every control in the tab order.
EM_JS(void, jsShowWindow, (), {
    const form = document.getElementById('form');
    if (!form || document.getElementById('grip'))
        return;
    const grip = document.createElement('button');
    grip.id = 'grip';
    grip.type = 'button';
    grip.title = 'Resize the window: drag, or use the arrow keys';
    grip.setAttribute('aria-label', 'Resize the window');
    grip.setAttribute('aria-keyshortcuts', 'ArrowLeft ArrowRight ArrowUp ArrowDown');
    let held = null;
    grip.addEventListener('pointerdown', function(event) {
        if (event.button !== 0)
            return;
        held = { x: event.clientX, y: event.clientY, client: Module.formClient() };
        grip.setPointerCapture(event.pointerId);
        event.preventDefault();
    });
    grip.addEventListener('pointermove', function(event) {
        if (held)
            Module.resizeWindowTo([held.client[0] + event.clientX - held.x,
                                   held.client[1] + event.clientY - held.y]);
    });
    const letGo = function() { held = null; };
    grip.addEventListener('pointerup', letGo);
    grip.addEventListener('pointercancel', letGo);
    grip.addEventListener('keydown', function(event) {
        const step = event.shiftKey ? 1 : 8;
        const by = { ArrowLeft: [-step, 0], ArrowRight: [step, 0], ArrowUp: [0, -step],
                     ArrowDown: [0, step] }[event.key];
        if (!by)
            return;
        const client = Module.formClient();
        Module.resizeWindowTo([client[0] + by[0], client[1] + by[1]]);
        event.preventDefault();
    });
    form.appendChild(grip);
});
EM_JS(int, jsClientWidth, (), {
    return Module.formClient ? Module.formClient()[0] : document.documentElement.clientWidth;
});
EM_JS(int, jsClientHeight, (), {
    return Module.formClient ? Module.formClient()[1] : document.documentElement.clientHeight;
});

// With border-box the sizes given to jsSetGeometry include border and padding, so a control fills
// its stored rectangle exactly. A page without #form gets its elements in the body.
EM_JS(void, jsCreateElement, (const char *tag, const char *id), {
    const form = document.getElementById('form') || document.body;
    const element = document.createElement(UTF8ToString(tag));
    element.id = UTF8ToString(id);
    element.style.position = 'absolute';
    element.style.boxSizing = 'border-box';
    element.style.margin = '0';
    element.hidden = true;
    form.appendChild(element);
});

EM_JS(void, jsSetGeometry, (const char *id, int x, int y, int width, int height), {
    const style = document.getElementById(UTF8ToString(id)).style;
    style.left = x + 'px';
    style.top = y + 'px';
    style.width = width + 'px';
    style.height = height + 'px';
});

// Setting textContent shows markup characters as they are, and replaces whatever the element held.
EM_JS(void, jsSetText, (const char *id, const char *text), {
    document.getElementById(UTF8ToString(id)).textContent = UTF8ToString(text);
});

EM_JS(void, jsSetAttribute, (const char *id, const char *name, const char *value), {
    document.getElementById(UTF8ToString(id)).setAttribute(UTF8ToString(name), UTF8ToString(value));
});

EM_JS(void, jsShow, (const char *id), { document.getElementById(UTF8ToString(id)).hidden = false; });
EM_JS(void, jsFocus, (const char *id), { document.getElementById(UTF8ToString(id)).focus(); });

// Setting either side clears a canvas, even to the value it already had, so its pixels must be put
// again afterwards.
EM_JS(void, jsSetCanvasSize, (const char *id, int width, int height), {
    const canvas = document.getElementById(UTF8ToString(id));
    canvas.width = width;
    canvas.height = height;
});

// A missing element gives 0 too, not an exception.
EM_JS(int, jsHasContext2d, (const char *id), {
    const canvas = document.getElementById(UTF8ToString(id));
    return canvas && canvas.getContext('2d') ? 1 : 0;
});

// The array is a view of the program's memory, not a copy, and is made anew each time because the
// heap's buffer is replaced when memory grows. putImageData copies the pixels before it returns,
// so the caller may then reuse them. Four bytes make a pixel: 2 by 3 pixels take 24 bytes.
// ImageData throws on a zero side, hence the early return.
EM_JS(void, jsPutPixels, (const char *id, const unsigned char *rgba, int width, int height), {
    const context = document.getElementById(UTF8ToString(id)).getContext('2d');
    if (!context || width <= 0 || height <= 0)
        return;
    const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    context.putImageData(new ImageData(pixels, width, height), 0, 0);
});

EM_JS(int, jsConfirm, (const char *text), { return window.confirm(UTF8ToString(text)) ? 1 : 0; });

// The runtime's own exit, without the exception it ends with: the click that called this then
// returns as usual, exitRuntime has removed every event listener, and the page's onExit says that
// the program has ended.
EM_JS(void, jsEndProgram, (int status), {
    noExitRuntime = false;
    runtimeKeepaliveCounter = 0;
    try {
        // Both keep-alive settings are cleared first, since exit() leaves the runtime standing
        // while either asks for it.
        exit(status);
    } catch (error) {
        // ExitStatus is how exit() unwinds the JavaScript stack; anything else is a real error and
        // goes on.
        if (!(error instanceof ExitStatus))
            throw error;
    }
});

EM_JS(char *, jsParseXml, (const char *document, int size), {
    const text = new TextDecoder().decode(HEAPU8.subarray(document, document + size));
    // Where the page's policy requires Trusted Types, the parser takes the text through a policy
    // of the program's own, used for nothing else: parsed as XML, into a document that is never
    // shown and where no script runs.
    let input = text;
    if (typeof trustedTypes === 'object' && typeof trustedTypes.createPolicy === 'function') {
        if (!Module.xmlPolicy)
            Module.xmlPolicy = trustedTypes.createPolicy('juliaset-xml', { createHTML: (xml) => xml });
        input = Module.xmlPolicy.createHTML(text);
    }
    const parsed = new DOMParser().parseFromString(input, 'application/xml');
    // Named by their codes: the escapes would not survive emscripten's metadata, which is JSON.
    const end = String.fromCharCode(3), attribute = String.fromCharCode(1), equals = String.fromCharCode(2);
    let events = "";
    const error = parsed.getElementsByTagName('parsererror')[0];
    if (error)
        events = '!' + (error.textContent.trim() || 'malformed XML');
    else if (parsed.doctype)
        events = '!a document type declaration is not allowed';
    else {
        // Whitespace as XML has it (space, tab, line feed, carriage return), not JavaScript's
        // wider trim(), which takes a no-break space too.
        const xmlSpace = (text) => [...text].every((letter) => letter === " "
            || letter.charCodeAt(0) === 9 || letter.charCodeAt(0) === 10 || letter.charCodeAt(0) === 13);
        const walk = (node) => {
            for (const child of node.childNodes) {
                if (child.nodeType === Node.ELEMENT_NODE) {
                    events += 'S' + child.localName;
                    for (const stored of child.attributes)
                        events += attribute + stored.localName + equals + stored.value;
                    events += end;
                    walk(child);
                    events += 'E' + child.localName + end;
                } else if (child.nodeType === Node.TEXT_NODE || child.nodeType === Node.CDATA_SECTION_NODE) {
                    if (!xmlSpace(child.data) || child.nodeType === Node.CDATA_SECTION_NODE)
                        events += 'T' + child.data + end;
                }
            }
        };
        walk(parsed);
    }
    const length = lengthBytesUTF8(events) + 1;
    const result = _malloc(length);
    stringToUTF8(events, result, length);
    return result;
});
// clang-format on

} // namespace

namespace Dom {

void setTitle(const std::string &title)
{
    jsSetTitle(title.c_str());
}

int clientWidth()
{
    return jsClientWidth();
}

int clientHeight()
{
    return jsClientHeight();
}

void openWindow(int width, int height)
{
    jsOpenWindow(width, height);
}

void showWindow()
{
    jsShowWindow();
}

void createElement(const char *tag, const std::string &id)
{
    jsCreateElement(tag, id.c_str());
}

void setGeometry(const std::string &id, int x, int y, int width, int height)
{
    jsSetGeometry(id.c_str(), x, y, width, height);
}

void setText(const std::string &id, const std::string &text)
{
    jsSetText(id.c_str(), text.c_str());
}

void setAttribute(const std::string &id, const char *name, const std::string &value)
{
    jsSetAttribute(id.c_str(), name, value.c_str());
}

void show(const std::string &id)
{
    jsShow(id.c_str());
}

void focus(const std::string &id)
{
    jsFocus(id.c_str());
}

void setCanvasSize(const std::string &id, int width, int height)
{
    jsSetCanvasSize(id.c_str(), width, height);
}

bool hasContext2d(const std::string &id)
{
    return jsHasContext2d(id.c_str()) != 0;
}

void putPixels(const std::string &id, const std::uint8_t *rgba, int width, int height)
{
    jsPutPixels(id.c_str(), rgba, width, height);
}

long requestFrame(FrameCallback callback, void *data)
{
    return emscripten_request_animation_frame(callback, data);
}

void cancelFrame(long id)
{
    emscripten_cancel_animation_frame(id);
}

bool confirm(const std::string &text)
{
    return jsConfirm(text.c_str()) != 0;
}

// Returns to its caller, as the exception that ends the runtime is caught in jsEndProgram.
void endProgram(int status)
{
    jsEndProgram(status);
}

std::string parseXml(const char *document, std::size_t size)
{
    char *events = jsParseXml(document, int(size));
    std::string result = events ? events : "";
    // Pairs with the _malloc in jsParseXml; the text has been copied into result by then.
    std::free(events);
    return result;
}

} // namespace Dom
