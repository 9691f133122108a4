/*
 * Stands in for a real canvas where a test needs both the finished picture and the order of the
 * calls that made it. Drawing calls log an event and then write the pixels, and the size queries
 * log themselves in the same list, so it shows when the size was read between drawing calls. The
 * reported size is independent of the clip rectangle, which alone sizes the pixel store.
 */
#pragma once

#include "canvas.h"

#include <vector>

// A canvas that remembers every call it receives, in order, and the pixels it ends up with.
class RecordingCanvas : public TCanvas
{
public:
    enum class Call { Width, Height, Fill, Pixel };
    struct Event
    {
        Call call;
        int x = 0;
        int y = 0;
        TColor color = 0;
        PixelRect rect {};
        // Compares every field, so the ones a call has no use for must keep their defaults: a fill
        // leaves x and y at 0.
        bool operator==(const Event &) const = default;
    };

    RecordingCanvas(int reportedWidth, int reportedHeight, PixelRect clip, TColor background)
        : m_width(reportedWidth)
        , m_height(reportedHeight)
        , m_clip(clip)
        , m_pixels(std::size_t(clip.right) * clip.bottom, background)
    {
    }

    int width() const override
    {
        m_events.push_back({ Call::Width });
        return m_width;
    }
    int height() const override
    {
        m_events.push_back({ Call::Height });
        return m_height;
    }
    PixelRect clipRect() const override { return m_clip; }

    // Pixels are stored for the clip rectangle, which tests place at the origin.
    TColor pixel(int x, int y) const { return m_pixels[std::size_t(y) * m_clip.right + x]; }
    const std::vector<Event> &events() const { return m_events; }
    void clearEvents() { m_events.clear(); }

protected:
    // Right and bottom are exclusive: left 2 and right 5 colour columns 2, 3 and 4. The rectangle
    // must already lie within the clip, as nothing here checks it.
    void fillClipped(const PixelRect &rect, TColor color) override
    {
        m_events.push_back({ Call::Fill, 0, 0, color, rect });
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                m_pixels[std::size_t(y) * m_clip.right + x] = color;
    }
    void setPixelClipped(int x, int y, TColor color) override
    {
        m_events.push_back({ Call::Pixel, x, y, color });
        m_pixels[std::size_t(y) * m_clip.right + x] = color;
    }

private:
    int m_width;
    int m_height;
    PixelRect m_clip;
    std::vector<TColor> m_pixels;
    // Mutable because width and height are const yet must log that they were called.
    mutable std::vector<Event> m_events;
};
