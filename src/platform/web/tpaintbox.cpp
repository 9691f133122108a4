#include "tpaintbox.h"

#include "backendcontract.h"
#include "dom.h"
#include "errors.h"

#include <algorithm>

static_assert(BackendContract::PaintArea<TPaintBox>);

TPaintBox::TPaintBox(std::string name, std::string noDeviceContextError)
    : m_name(std::move(name))
    , m_noDeviceContextError(std::move(noDeviceContextError))
    , m_canvas(*this)
{
    Dom::createElement("canvas", m_name);
    Dom::setAttribute(m_name, "role", "img");
}

TPaintBox::~TPaintBox()
{
    // A picture still waiting for its frame is shown now: the page outlives the program.
    if (m_frameRequest != 0) {
        Dom::cancelFrame(m_frameRequest);
        showPicture(0, this);
    }
}

void TPaintBox::applyStoredProperty(const StoredProperty &property)
{
    if (const StoredRect *geometry = std::get_if<StoredRect>(&property.value);
        geometry && property.name == "geometry") {
        m_left = geometry->x;
        m_top = geometry->y;
        m_width = std::max(geometry->width, 0);
        m_height = std::max(geometry->height, 0);
        Dom::setGeometry(m_name, geometry->x, geometry->y, m_width, m_height);
        Dom::setCanvasSize(m_name, m_width, m_height);
    } else if (const std::string *text = std::get_if<std::string>(&property.value)) {
        if (property.name == "accessibleName")
            Dom::setAttribute(m_name, "aria-label", *text);
        else if (property.name == "accessibleDescription")
            Dom::setAttribute(m_name, "aria-description", *text);
    }
}

int TPaintBox::formClientWidth() const
{
    return Dom::clientWidth();
}

int TPaintBox::formClientHeight() const
{
    return Dom::clientHeight();
}

PictureView TPaintBox::picture() const
{
    if (m_pixels.empty())
        return {};
    // Bytes R, G, B, A back to 0xAARRGGBB: on little-endian WebAssembly, red and blue swap places
    // in the word.
    m_picture.resize(m_pixels.size());
    for (std::size_t i = 0; i < m_pixels.size(); ++i) {
        const std::uint32_t pixel = m_pixels[i];
        m_picture[i] = (pixel & 0xff00ff00u) | (pixel >> 16 & 0xffu) | (pixel & 0xffu) << 16;
    }
    return { m_picture.data(), m_width, m_height, m_width };
}

SurfaceCanvas::Surface TPaintBox::pictureSurface()
{
    if (!Dom::hasContext2d(m_name))
        throw PlatformError(m_noDeviceContextError);
    // Transparent until drawn on, and had here, where running out of memory can still be
    // reported. The canvas draws in the bytes the page's canvas takes, so that a press hands them
    // over as they are.
    m_pixels.resize(std::size_t(m_width) * std::size_t(m_height));
    return { m_pixels.data(), m_width, SurfaceCanvas::PixelFormat::Rgba8888 };
}

void TPaintBox::forgetWhatIsOutOfView()
{
    const int visibleWidth = std::clamp(formClientWidth() - m_left, 0, m_width);
    const int visibleHeight = std::clamp(formClientHeight() - m_top, 0, m_height);
    for (int y = 0; y < m_height; ++y) {
        std::uint32_t *row = m_pixels.data() + std::size_t(y) * std::size_t(m_width);
        std::fill(row + (y < visibleHeight ? visibleWidth : 0), row + m_width, 0u);
    }
}

void TPaintBox::pictureChanged() noexcept
{
    forgetWhatIsOutOfView();
    // Shown when the browser next paints, as a window repaints once a press has returned: the
    // press ends sooner, and presses before that frame show only the last picture.
    if (m_frameRequest == 0)
        m_frameRequest = Dom::requestFrame(&TPaintBox::showPicture, this);
}

int TPaintBox::showPicture(double, void *paintBox)
{
    TPaintBox &box = *static_cast<TPaintBox *>(paintBox);
    box.m_frameRequest = 0;
    Dom::putPixels(box.m_name, reinterpret_cast<const std::uint8_t *>(box.m_pixels.data()),
                   box.m_width, box.m_height);
    return 0;
}
