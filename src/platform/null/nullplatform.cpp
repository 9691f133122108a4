/*
 * Plays the platform from memory: resources come from a map, windows are NullWindow objects, and
 * error boxes are recorded and answered from a queue. A window takes itself out of m_windows when
 * it is destroyed, so the platform must outlive the windows it made.
 */
#include "nullplatform.h"

#include "errors.h"

#include <algorithm>

NullPlatform::NullPlatform(ReaderFactory readers)
    : m_readers(std::move(readers))
{
}

void NullPlatform::setResource(const std::string &name, std::vector<unsigned char> bytes)
{
    m_resources[name] = std::move(bytes);
}

void NullPlatform::scriptAnswers(std::initializer_list<bool> answers)
{
    m_answers.insert(m_answers.end(), answers);
}

std::vector<unsigned char> NullPlatform::resource(const std::string &name) const
{
    const auto found = m_resources.find(name);
    // An unknown name gives no bytes, which TForm::loadStoredLayout() reports as a missing
    // resource.
    return found == m_resources.end() ? std::vector<unsigned char>() : found->second;
}

std::unique_ptr<XmlPullReader>
NullPlatform::xmlReader(std::span<const unsigned char> document) const
{
    return m_readers(document);
}

std::unique_ptr<WindowDriver> NullPlatform::createWindow(const WindowLayout &layout,
                                                         ErrorSink &errors)
{
    if (m_windowsFail)
        throw PlatformError("Cannot create the window of " + layout.className);
    auto window = std::make_unique<NullWindow>(layout, errors, [this](const NullWindow *gone) {
        m_windows.erase(std::remove(m_windows.begin(), m_windows.end(), gone), m_windows.end());
    });
    m_windows.push_back(window.get());
    return window;
}

int NullPlatform::run(WindowDriver &mainWindow)
{
    // The unchecked cast needs a NullWindow, which is what createWindow() makes.
    m_ranWith = static_cast<const NullWindow *>(&mainWindow);
    mainWindow.show();
    return 0;
}

bool NullPlatform::askOkCancel(const std::string &title, const std::string &text,
                               WindowDriver *owner)
{
    m_boxes.push_back({ title, text, owner });
    // After scriptAnswers({ false }), the first box answers Cancel and later ones OK.
    if (m_answers.empty())
        return true;
    const bool answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}
