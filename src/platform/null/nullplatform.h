#pragma once

// The null driver, where a new port starts. Implements: every call of PlatformDriver, with no
// toolkit and no window; resources as they are given to it; the error box answered from a
// script (OK once the script runs out), each box kept for the caller to read; a recorded end in
// place of the program's end. Departs: it has no XML parser of its own, and reads layouts with
// the reader it is given; run() returns at once, as if the main window were closed.
#include "nullwindow.h"
#include "platformdriver.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

class NullPlatform : public PlatformDriver
{
public:
    using ReaderFactory
        = std::function<std::unique_ptr<XmlPullReader>(std::span<const unsigned char>)>;

    struct Box
    {
        std::string title;
        std::string text;
        const WindowDriver *owner = nullptr;
    };

    explicit NullPlatform(ReaderFactory readers);

    void setResource(const std::string &name, std::vector<unsigned char> bytes);
    // The next boxes' answers, true for OK.
    void scriptAnswers(std::initializer_list<bool> answers);
    // Whether createWindow raises, as a platform that cannot make a window does.
    void setWindowsFail(bool fail) { m_windowsFail = fail; }

    const std::vector<Box> &boxes() const { return m_boxes; }
    int endings() const { return m_endings; }
    bool initialized() const { return m_initialized; }
    // Every window made, in order, as long as it lives.
    const std::vector<NullWindow *> &windows() const { return m_windows; }
    const NullWindow *ranWith() const { return m_ranWith; }

    void initialize() override { m_initialized = true; }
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
    void endNow() noexcept override { ++m_endings; }

private:
    ReaderFactory m_readers;
    std::map<std::string, std::vector<unsigned char>, std::less<>> m_resources;
    std::deque<bool> m_answers;
    std::vector<Box> m_boxes;
    std::vector<NullWindow *> m_windows;
    const NullWindow *m_ranWith = nullptr;
    int m_endings = 0;
    bool m_initialized = false;
    bool m_windowsFail = false;
};
