/*
 * Starts Firefox on a throwaway profile and drives one of its tabs over a WebDriver BiDi socket.
 * The constructor goes through a fixed chain: profile, process, address from stderr, socket,
 * session, event subscription, tab id. A step that fails early leaves m_context empty, so
 * isReady() stays false and failure() says why. Afterwards the page operations go through
 * command(), which waits for the reply, while received() answers the page's prompts as they open.
 */
#include "bidi.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcessEnvironment>
#include <QRegularExpression>

namespace {

// A quiet profile: no first-run pages, no updates, no reports, nothing fetched from outside.
constexpr const char *preferences[] = {
    R"(user_pref("browser.shell.checkDefaultBrowser", false);)",
    R"(user_pref("browser.startup.homepage_override.mstone", "ignore");)",
    R"(user_pref("browser.aboutwelcome.enabled", false);)",
    R"(user_pref("datareporting.policy.dataSubmissionEnabled", false);)",
    R"(user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);)",
    R"(user_pref("app.update.disabledForTesting", true);)",
    R"(user_pref("app.normandy.enabled", false);)",
    R"(user_pref("extensions.update.enabled", false);)",
    R"(user_pref("network.captive-portal-service.enabled", false);)",
    R"(user_pref("network.connectivity-service.enabled", false);)",
    R"(user_pref("browser.safebrowsing.malware.enabled", false);)",
    R"(user_pref("browser.safebrowsing.phishing.enabled", false);)",
    R"(user_pref("browser.newtabpage.enabled", false);)",
};

} // namespace

// Reports failure through m_failure and an empty m_context instead of throwing, so a caller has to
// ask isReady() before using the object.
Bidi::Bidi(const QString &display)
{
    QFile prefs(m_profile.filePath(QStringLiteral("user.js")));
    if (!prefs.open(QIODevice::WriteOnly)) {
        m_failure = QStringLiteral("cannot write the profile");
        return;
    }
    for (const char *line : preferences)
        prefs.write(QByteArray(line) + '\n');
    // Closing flushes the buffered lines to disk. It has to come before the start, since Firefox
    // reads user.js only while starting up.
    prefs.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("MOZ_CRASHREPORTER_DISABLE"), QStringLiteral("1"));
    m_firefox.setProcessEnvironment(environment);
    m_firefox.setProcessChannelMode(QProcess::SeparateChannels);
    m_browserProcess = &m_firefox;
    // Port 0 lets the system choose a free port, so parallel runs do not collide; the price is
    // that the address must be read from stderr below. The no-remote and new-instance switches
    // keep a Firefox that is already running from taking over the request.
    m_firefox.start(QStringLiteral("firefox-esr"),
                    { QStringLiteral("--remote-debugging-port=0"), QStringLiteral("--no-remote"),
                      QStringLiteral("--new-instance"), QStringLiteral("--profile"),
                      m_profile.path(), QStringLiteral("about:blank") });
    if (!m_firefox.waitForStarted(10000)) {
        m_failure = QStringLiteral("firefox did not start: ") + m_firefox.errorString();
        return;
    }
    // Firefox says where WebDriver BiDi listens on stderr.
    static const QRegularExpression listening(
        QStringLiteral("WebDriver BiDi listening on (ws://\\S+)"));
    // Keeps all of stderr so far, so that a failure can quote what Firefox said instead of an
    // address.
    QByteArray said;
    QString address;
    const QDeadlineTimer deadline(60000);
    // Ends on the first of three things: an address, 60 seconds gone, or Firefox no longer
    // running, which spares the full wait after an early crash. The 200 ms limit on each wait
    // keeps these conditions checked.
    while (address.isEmpty() && !deadline.hasExpired() && m_firefox.state() == QProcess::Running) {
        m_firefox.waitForReadyRead(200);
        said += m_firefox.readAllStandardError();
        if (const QRegularExpressionMatch match = listening.match(QString::fromUtf8(said));
            match.hasMatch())
            address = match.captured(1);
    }
    if (address.isEmpty()) {
        m_failure
            = QStringLiteral("firefox gave no WebDriver BiDi address: ") + QString::fromUtf8(said);
        return;
    }
    // The printed address is only the root of the server; a direct BiDi connection is made at its
    // /session path.
    if (!m_socket.open(QUrl(address + QStringLiteral("/session")))) {
        m_failure = QStringLiteral("cannot reach firefox's WebDriver BiDi");
        return;
    }
    // Prompts are left open for the test to answer, not dismissed by the session.
    const QJsonObject capabilities {
        { QStringLiteral("alwaysMatch"),
          QJsonObject {
              { QStringLiteral("unhandledPromptBehavior"),
                QJsonObject { { QStringLiteral("default"), QStringLiteral("ignore") } } } } }
    };
    // An empty object means failure here, and command() has already recorded the reason.
    if (command(QStringLiteral("session.new"), { { QStringLiteral("capabilities"), capabilities } })
            .isEmpty())
        return;
    // Without this subscription received() would hear of no prompt, and a page that opens one
    // would stay blocked on it.
    command(QStringLiteral("session.subscribe"),
            { { QStringLiteral("events"),
                QJsonArray { QStringLiteral("browsingContext.userPromptOpened") } } });
    // The first top-level context is the about:blank tab given on the command line. Its id
    // addresses the later commands, and having it is what makes isReady() true.
    const QJsonArray contexts = command(QStringLiteral("browsingContext.getTree"))
                                    .value(QStringLiteral("contexts"))
                                    .toArray();
    if (!contexts.isEmpty())
        m_context = contexts.first().toObject().value(QStringLiteral("context")).toString();
}

// Callers tell success from failure by isEmpty() alone. The failure text is not cleared by a later
// success, so failure() gives the most recent problem, not the state of the last command.
QJsonObject Bidi::command(const QString &method, const QJsonObject &params)
{
    const std::optional<QJsonObject> reply = m_socket.call(
        { { QStringLiteral("method"), method }, { QStringLiteral("params"), params } });
    if (!reply) {
        m_failure = method + QStringLiteral(": no answer");
        return {};
    }
    if (reply->value(QStringLiteral("type")).toString() == u"error") {
        m_failure = method + QStringLiteral(": ") + reply->value(QStringLiteral("error")).toString()
            + QStringLiteral(", ") + reply->value(QStringLiteral("message")).toString();
        return {};
    }
    const QJsonObject result = reply->value(QStringLiteral("result")).toObject();
    return result.isEmpty() ? QJsonObject { { QStringLiteral("done"), true } } : result;
}

// Handles events, which can arrive while command() is waiting for a reply, for instance when an
// evaluated expression opens an alert. The answer goes to the context named in the event and takes
// its accept value from dialogAnswer, so a test sets that before it triggers the prompt.
void Bidi::received(const QJsonObject &message)
{
    if (message.value(QStringLiteral("method")).toString() != u"browsingContext.userPromptOpened")
        return;
    const QJsonObject params = message.value(QStringLiteral("params")).toObject();
    dialogs << params.value(QStringLiteral("message")).toString();
    // Answered at once, whether or not a command is waiting: the page waits for it.
    m_socket.post(
        { { QStringLiteral("method"), QStringLiteral("browsingContext.handleUserPrompt") },
          { QStringLiteral("params"),
            QJsonObject { { QStringLiteral("context"), params.value(QStringLiteral("context")) },
                          { QStringLiteral("accept"), dialogAnswer } } } });
}

// Sizes the viewport first, so the page already loads at its final size. A completed load is not
// enough to go on: the program must also have created Button1 and made it visible.
bool Bidi::open(const QString &url, int width, int height)
{
    if (!resize(width, height) || !load(url))
        return false;
    return waitFor(QStringLiteral("(() => { const b = document.getElementById('Button1');"
                                  " return !!b && !b.hidden; })()"));
}

bool Bidi::load(const QString &url)
{
    // Cleared before navigating, so that prompts opened during the load are kept.
    dialogs.clear();
    // With wait set to complete, the reply comes only after the page has loaded, so no polling of
    // the ready state is needed.
    return !command(QStringLiteral("browsingContext.navigate"),
                    { { QStringLiteral("context"), m_context },
                      { QStringLiteral("url"), url },
                      { QStringLiteral("wait"), QStringLiteral("complete") } })
                .isEmpty();
}

bool Bidi::resize(int width, int height)
{
    // The result is not checked: the wait below decides, by what the page itself sees. For 800 by
    // 600 it tests "innerWidth === 800 && innerHeight === 600".
    command(QStringLiteral("browsingContext.setViewport"),
            { { QStringLiteral("context"), m_context },
              { QStringLiteral("viewport"),
                QJsonObject { { QStringLiteral("width"), width },
                              { QStringLiteral("height"), height } } } });
    return waitFor(
        QStringLiteral("innerWidth === %1 && innerHeight === %2").arg(width).arg(height));
}

QJsonValue Bidi::evaluate(const QString &expression)
{
    const QJsonObject result = command(
        QStringLiteral("script.evaluate"),
        { { QStringLiteral("expression"), expression },
          { QStringLiteral("target"), QJsonObject { { QStringLiteral("context"), m_context } } },
          { QStringLiteral("awaitPromise"), true } });
    // BiDi wraps the value twice: 1 + 2 gives a result holding an inner result of type number with
    // value 3. An expression that throws has no inner result, so the caller gets an undefined
    // QJsonValue.
    return result.value(QStringLiteral("result")).toObject().value(QStringLiteral("value"));
}

// The caller sees no result; a refused action shows only in failure().
void Bidi::performActions(const QJsonArray &actions)
{
    command(QStringLiteral("input.performActions"),
            { { QStringLiteral("context"), m_context }, { QStringLiteral("actions"), actions } });
    // Every key and button up again, whatever a dialog that opened meanwhile did to the input.
    command(QStringLiteral("input.releaseActions"), { { QStringLiteral("context"), m_context } });
}
