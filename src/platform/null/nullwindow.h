#pragma once

#include "errorguard.h"
#include "nullbutton.h"
#include "nullpaintarea.h"
#include "windowdriver.h"

#include <functional>
#include <vector>

// A window of the null driver: what it was made as, whether it is shown, and its controls. Its
// client size is the layout's until resized.
class NullWindow : public WindowDriver
{
public:
    NullWindow(const WindowLayout &layout, ErrorSink &errors,
               std::function<void(const NullWindow *)> gone);
    ~NullWindow() override;

    const WindowLayout &layout() const { return m_layout; }
    bool shown() const { return m_shown; }
    bool closed() const { return m_closed; }
    void resizeClient(ClientSize client) { m_client = client; }
    // As a platform's event entry: runs an event guarded, into the window's errors.
    template<typename Event>
    void dispatch(Event &&event)
    {
        runGuarded(m_errors, std::forward<Event>(event));
    }
    const std::vector<NullButton *> &buttons() const { return m_buttons; }
    const std::vector<NullPaintArea *> &paintAreas() const { return m_paintAreas; }

    std::unique_ptr<ButtonDriver> createButton(const ButtonLayout &layout,
                                               ButtonEvents &events) override;
    std::unique_ptr<PaintAreaDriver> createPaintArea(const PaintAreaLayout &layout,
                                                     Picture &picture) override;
    void show() override { m_shown = true; }
    void close() override { m_closed = true; }
    ClientSize clientSize() const override { return m_client; }

private:
    WindowLayout m_layout;
    ErrorSink &m_errors;
    std::function<void(const NullWindow *)> m_gone;
    ClientSize m_client;
    bool m_shown = false;
    bool m_closed = false;
    std::vector<NullButton *> m_buttons;
    std::vector<NullPaintArea *> m_paintAreas;
};
