#include "webpaintarea.h"

#include "dom.h"
#include "picture.h"
#include "windowdriver.h"

#include <algorithm>

namespace {

std::vector<WebPaintArea *> pending; // those waiting for a frame, which can be cut short

} // namespace

WebPaintArea::WebPaintArea(const WindowDriver &window, const PaintAreaLayout &layout,
                           Picture &picture)
    : m_window(window)
    , m_layout(layout)
    , m_picture(picture)
{
    Dom::createElement("canvas", m_layout.name);
    Dom::setAttribute(m_layout.name, "role", "img");
    if (!m_layout.accessibleName.empty())
        Dom::setAttribute(m_layout.name, "aria-label", m_layout.accessibleName);
    if (!m_layout.accessibleDescription.empty())
        Dom::setAttribute(m_layout.name, "aria-description", m_layout.accessibleDescription);
    setBounds(m_layout.bounds);
}

WebPaintArea::~WebPaintArea()
{
    // A picture still waiting for its frame is shown now: the page outlives the program.
    showPendingPicture();
}

void WebPaintArea::showPendingPicture() noexcept
{
    if (m_frameRequest == 0)
        return;
    Dom::cancelFrame(m_frameRequest);
    showPicture(0, this);
}

void WebPaintArea::showEveryPendingPicture() noexcept
{
    while (!pending.empty())
        pending.back()->showPendingPicture();
}

bool WebPaintArea::canDraw() const
{
    return Dom::hasContext2d(m_layout.name);
}

void WebPaintArea::setBounds(const Bounds &bounds)
{
    m_layout.bounds = bounds;
    Dom::setGeometry(m_layout.name, bounds.left, bounds.top, bounds.width, bounds.height);
    Dom::setCanvasSize(m_layout.name, bounds.width, bounds.height);
}

void WebPaintArea::forgetWhatIsOutOfView()
{
    const ClientSize client = m_window.clientSize();
    const int width = m_picture.width(), height = m_picture.height();
    const int visibleWidth = std::clamp(client.width - m_layout.bounds.left, 0, width);
    const int visibleHeight = std::clamp(client.height - m_layout.bounds.top, 0, height);
    for (int y = 0; y < height; ++y) {
        std::uint32_t *row = m_picture.bits() + std::size_t(y) * std::size_t(width);
        std::fill(row + (y < visibleHeight ? visibleWidth : 0), row + width, 0u);
    }
}

void WebPaintArea::pictureChanged() noexcept
{
    forgetWhatIsOutOfView();
    // Shown when the browser next paints, as a window repaints once a press has returned: the
    // press ends sooner, and presses before that frame show only the last picture.
    if (m_frameRequest != 0)
        return;
    pending.reserve(pending.size() + 1); // before the frame, so that it is always kept
    m_frameRequest = Dom::requestFrame(&WebPaintArea::showPicture, this);
    pending.push_back(this);
}

int WebPaintArea::showPicture(double, void *paintArea)
{
    WebPaintArea &area = *static_cast<WebPaintArea *>(paintArea);
    area.m_frameRequest = 0;
    pending.erase(std::remove(pending.begin(), pending.end(), &area), pending.end());
    Dom::putPixels(area.m_layout.name,
                   reinterpret_cast<const std::uint8_t *>(area.m_picture.bits()),
                   area.m_picture.width(), area.m_picture.height());
    return 0;
}
