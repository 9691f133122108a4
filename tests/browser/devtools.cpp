/*
 * Starts a headless Chromium and drives one page of it over a single DevTools socket. The
 * constructor reads the socket's address from stderr, creates a page and attaches to it; the
 * resulting session id is what command() adds to address that page, while send() with no session
 * speaks to the browser itself. Events arrive through received(), which records them and answers
 * JavaScript dialogs. Input is synthesised as raw mouse and key events, so the page goes through
 * its normal event handling.
 */
#include "devtools.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QRegularExpression>

// Does not throw: a step that fails records its reason in m_failure and returns early, with
// m_session still empty.
DevTools::DevTools()
    : m_socket([this](const QJsonObject &event) { received(event); })
{
    m_chromium.setProcessChannelMode(QProcess::SeparateChannels);
    // As root (in CI) Chromium runs only without its sandbox.
    m_browserProcess = &m_chromium;
    // Port 0 has the system pick a free port, which Chromium then prints on stderr. The separate
    // user data directory keeps the run apart from any other Chromium profile.
    m_chromium.start(
        QStringLiteral("chromium"),
        { QStringLiteral("--headless=new"), QStringLiteral("--no-sandbox"),
          QStringLiteral("--disable-gpu"), QStringLiteral("--no-first-run"),
          QStringLiteral("--no-default-browser-check"),
          QStringLiteral("--disable-background-networking"),
          QStringLiteral("--disable-component-update"), QStringLiteral("--disable-extensions"),
          QStringLiteral("--disable-sync"), QStringLiteral("--remote-debugging-address=127.0.0.1"),
          QStringLiteral("--remote-debugging-port=0"),
          QStringLiteral("--user-data-dir=") + m_profile.path(), QStringLiteral("about:blank") });
    if (!m_chromium.waitForStarted(10000)) {
        m_failure = QStringLiteral("chromium did not start: ") + m_chromium.errorString();
        return;
    }
    // Chromium says where its DevTools listen on stderr.
    static const QRegularExpression listening(QStringLiteral("DevTools listening on (ws://\\S+)"));
    QByteArray said;
    QString browserUrl;
    const QDeadlineTimer deadline(30000);
    // Stops as soon as Chromium exits, without sitting out the 30 seconds; the text gathered in
    // said then goes into the failure.
    while (browserUrl.isEmpty() && !deadline.hasExpired()
           && m_chromium.state() == QProcess::Running) {
        m_chromium.waitForReadyRead(200);
        said += m_chromium.readAllStandardError();
        if (const QRegularExpressionMatch match = listening.match(QString::fromUtf8(said));
            match.hasMatch())
            browserUrl = match.captured(1);
    }
    if (browserUrl.isEmpty()) {
        m_failure = QStringLiteral("chromium gave no DevTools address: ") + QString::fromUtf8(said);
        return;
    }
    if (!m_socket.open(QUrl(browserUrl))) {
        m_failure = QStringLiteral("cannot reach chromium's DevTools");
        return;
    }
    // Sent without a session, since no page is attached yet and creating a target is the browser's
    // business.
    const QString target = send(QStringLiteral("Target.createTarget"),
                                { { QStringLiteral("url"), QStringLiteral("about:blank") } }, {})
                               .value(QStringLiteral("targetId"))
                               .toString();
    // Flattened, the page's messages travel over this same socket, told apart by a top-level
    // sessionId. If no target was created, the id is empty and attaching fails too, so the one
    // check below covers both steps.
    m_session
        = send(QStringLiteral("Target.attachToTarget"),
               { { QStringLiteral("targetId"), target }, { QStringLiteral("flatten"), true } }, {})
              .value(QStringLiteral("sessionId"))
              .toString();
    if (m_session.isEmpty())
        return;
    // A domain sends its events only once enabled. Page is the one received() depends on for
    // dialogs; enabling them before the first navigation lets that load's events be recorded as
    // well.
    for (const char *domain : { "Page", "Runtime", "Network" })
        command(QString::fromLatin1(domain) + QStringLiteral(".enable"));
    // A headless page is never the focused window: without this, nothing in it has the focus.
    command(QStringLiteral("Emulation.setFocusEmulationEnabled"),
            { { QStringLiteral("enabled"), true } });
}

// Gives the reply's result, or an empty object after recording the failure. A success without
// data, such as that of Page.enable, is empty too, so isEmpty() tells of failure only for methods
// that return something.
QJsonObject DevTools::send(const QString &method, const QJsonObject &params, const QString &session)
{
    QJsonObject message { { QStringLiteral("method"), method },
                          { QStringLiteral("params"), params } };
    if (!session.isEmpty())
        message.insert(QStringLiteral("sessionId"), session);
    const std::optional<QJsonObject> reply = m_socket.call(message);
    if (!reply) {
        m_failure = method + QStringLiteral(": no answer");
        return {};
    }
    if (reply->contains(QStringLiteral("error"))) {
        m_failure = method + QStringLiteral(": ")
            + QString::fromUtf8(
                        QJsonDocument(reply->value(QStringLiteral("error")).toObject()).toJson());
        return {};
    }
    return reply->value(QStringLiteral("result")).toObject();
}

// Keeps each event in the order of arrival, dialogs included. It can run while send() waits for a
// reply: an evaluated alert() does not return until its dialog has been answered, so waiting for
// the reply first would hang.
void DevTools::received(const QJsonObject &message)
{
    events << message;
    if (message.value(QStringLiteral("method")).toString() == u"Page.javascriptDialogOpening") {
        dialogs << message.value(QStringLiteral("params"))
                       .toObject()
                       .value(QStringLiteral("message"))
                       .toString();
        // Answered at once, whether or not a command is waiting: the page waits for it.
        m_socket.post({ { QStringLiteral("method"), QStringLiteral("Page.handleJavaScriptDialog") },
                        { QStringLiteral("params"),
                          QJsonObject { { QStringLiteral("accept"), dialogAnswer } } },
                        { QStringLiteral("sessionId"), m_session } });
    }
}

QJsonObject DevTools::command(const QString &method, const QJsonObject &params)
{
    return send(method, params, m_session);
}

// Asked for by value, objects and arrays come back as plain JSON instead of a handle into the
// page. The value lies two levels down: 1 + 2 gives a result whose inner result has value 3. An
// expression without a value, such as undefined, gives an undefined QJsonValue.
QJsonValue DevTools::evaluate(const QString &expression)
{
    const QJsonObject result = command(QStringLiteral("Runtime.evaluate"),
                                       { { QStringLiteral("expression"), expression },
                                         { QStringLiteral("awaitPromise"), true },
                                         { QStringLiteral("returnByValue"), true } });
    return result.value(QStringLiteral("result")).toObject().value(QStringLiteral("value"));
}

bool DevTools::open(const QString &url, int width, int height, double ratio)
{
    // Set before loading, so the program sees its final size and pixel ratio from the start. Width
    // and height are CSS pixels: 400 at a ratio of 2 is still an innerWidth of 400, drawn with 800
    // device pixels.
    command(QStringLiteral("Emulation.setDeviceMetricsOverride"),
            { { QStringLiteral("width"), width },
              { QStringLiteral("height"), height },
              { QStringLiteral("deviceScaleFactor"), ratio },
              { QStringLiteral("mobile"), false } });
    if (!load(url))
        return false;
    // Ready once the program has shown its form.
    return waitFor(QStringLiteral("(() => { const b = document.getElementById('Button1');"
                                  " return !!b && !b.hidden; })()"));
}

bool DevTools::load(const QString &url)
{
    // Emptied before the navigation, so dialogs of the new page's startup are kept. The events
    // list is left as it is and goes on growing across loads.
    dialogs.clear();
    // An emptiness test is enough here because a successful Page.navigate returns at least a frame
    // id.
    if (command(QStringLiteral("Page.navigate"), { { QStringLiteral("url"), url } }).isEmpty())
        return false;
    return waitFor(QStringLiteral("document.readyState === 'complete'"));
}

// Sets the device pixel ratio to 1, whatever ratio open() was given, then waits until the page
// itself reports the new size.
bool DevTools::resize(int width, int height)
{
    command(QStringLiteral("Emulation.setDeviceMetricsOverride"),
            { { QStringLiteral("width"), width },
              { QStringLiteral("height"), height },
              { QStringLiteral("deviceScaleFactor"), 1 },
              { QStringLiteral("mobile"), false } });
    return waitFor(
        QStringLiteral("innerWidth === %1 && innerHeight === %2").arg(width).arg(height));
}

// Press and release at one point, in CSS pixels of the viewport; the click count of 1 on both
// makes them a single click.
void DevTools::click(double x, double y)
{
    for (const char *type : { "mousePressed", "mouseReleased" })
        command(QStringLiteral("Input.dispatchMouseEvent"),
                { { QStringLiteral("type"), QString::fromLatin1(type) },
                  { QStringLiteral("x"), x },
                  { QStringLiteral("y"), y },
                  { QStringLiteral("button"), QStringLiteral("left") },
                  { QStringLiteral("clickCount"), 1 } });
}

// Moves to the start, presses, takes four equal steps with the button held and releases at the end
// point. From x 10 to x 50 the steps are 20, 30, 40 and 50, so the last move already lies where
// the release happens.
void DevTools::drag(double fromX, double fromY, double toX, double toY)
{
    // The buttons value is a bit mask of what is held during the event: 1 is the left button, 0
    // none. The button name follows from it.
    const auto mouse = [this](const char *type, double x, double y, int buttons) {
        command(QStringLiteral("Input.dispatchMouseEvent"),
                { { QStringLiteral("type"), QString::fromLatin1(type) },
                  { QStringLiteral("x"), x },
                  { QStringLiteral("y"), y },
                  { QStringLiteral("button"),
                    buttons ? QStringLiteral("left") : QStringLiteral("none") },
                  { QStringLiteral("buttons"), buttons },
                  { QStringLiteral("clickCount"), 1 } });
    };
    // The pointer arrives before it presses, so the page sees it over the start point first.
    mouse("mouseMoved", fromX, fromY, 0);
    mouse("mousePressed", fromX, fromY, 1);
    // On its way, as a hand moves it.
    for (int step = 1; step <= 4; ++step)
        mouse("mouseMoved", fromX + (toX - fromX) * step / 4, fromY + (toY - fromY) * step / 4, 1);
    // Written out because the helper would name no button for a mask of 0, whereas a release has
    // to say that it is the left button that goes up.
    command(QStringLiteral("Input.dispatchMouseEvent"),
            { { QStringLiteral("type"), QStringLiteral("mouseReleased") },
              { QStringLiteral("x"), toX },
              { QStringLiteral("y"), toY },
              { QStringLiteral("button"), QStringLiteral("left") },
              { QStringLiteral("clickCount"), 1 } });
}

// Takes a key by its code, with an optional "Shift+" in front. A name not in the table sends
// nothing and reports nothing, so a new key needs a row first.
void DevTools::pressKey(const QString &key)
{
    struct Key
    {
        // The code names the physical key and is what the argument is compared with; key is what
        // the page reads from the event. They differ for Space, whose key is a blank.
        const char *code;
        const char *key;
        int virtualKey;
        const char *text;
    };
    static const Key keys[] = { { "Enter", "Enter", 13, "\r" },
                                { "Space", " ", 32, " " },
                                { "Tab", "Tab", 9, "" },
                                { "ArrowLeft", "ArrowLeft", 37, "" },
                                { "ArrowUp", "ArrowUp", 38, "" },
                                { "ArrowRight", "ArrowRight", 39, "" },
                                { "ArrowDown", "ArrowDown", 40, "" } };
    const bool shifted = key.startsWith(QStringLiteral("Shift+"));
    // Six is the length of "Shift+": "Shift+Tab" leaves "Tab".
    const QString pressed = shifted ? key.mid(6) : key;
    for (const Key &known : keys) {
        if (pressed != QLatin1StringView(known.code))
            continue;
        // Modifier bit 8 is Shift. Only this flag marks the key as shifted; no press of the Shift
        // key itself is sent.
        QJsonObject event { { QStringLiteral("code"), pressed },
                            { QStringLiteral("key"), QString::fromLatin1(known.key) },
                            { QStringLiteral("windowsVirtualKeyCode"), known.virtualKey },
                            { QStringLiteral("modifiers"), shifted ? 8 : 0 } };
        event.insert(QStringLiteral("type"), QStringLiteral("keyDown"));
        // The text is what makes a key down also produce a character, as Enter and Space need in
        // order to act like typed keys.
        if (*known.text)
            event.insert(QStringLiteral("text"), QString::fromLatin1(known.text));
        command(QStringLiteral("Input.dispatchKeyEvent"), event);
        // Letting go of a key types nothing, so the same event is reused for the key up without
        // its text.
        event.remove(QStringLiteral("text"));
        event.insert(QStringLiteral("type"), QStringLiteral("keyUp"));
        command(QStringLiteral("Input.dispatchKeyEvent"), event);
    }
}
