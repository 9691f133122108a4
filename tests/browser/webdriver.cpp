/*
 * Runs a WebKitWebDriver process and talks to it in blocking JSON requests over local HTTP, so
 * that a test can load pages, size the window, evaluate script and send input step by step. The
 * constructor starts the driver, polls until it answers and opens a session, whose id is part of
 * the path of each later request. Every exchange goes through request(), which returns the
 * answer's value and leaves the text of an error in m_failure. Input is followed by a search for a
 * dialog, whose text is added to dialogs.
 */
#include "webdriver.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

namespace {

constexpr int requestTimeout = 60000;

// A port no one listens on now, for the driver to take.
quint16 freePort()
{
    // Port 0 lets the system pick an unused port. The probe closes as it goes out of scope, which
    // leaves the number free for the driver to bind.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Debian installs MiniBrowser beside WebKitGTK's own processes, in the folder of its ABI.
QString miniBrowser()
{
    const QDir libraries(QStringLiteral("/usr/lib"));
    for (const QString &triplet : libraries.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const char *abi : { "webkit2gtk-4.1", "webkit2gtk-4.0" }) {
            const QString path = libraries.filePath(triplet + u'/' + QLatin1StringView(abi)
                                                    + QStringLiteral("/MiniBrowser"));
            if (QFileInfo(path).isExecutable())
                return path;
        }
    return {};
}

} // namespace

// When the process does not start, the constructor returns with m_session still empty, so
// isReady() is false and failure() says why.
WebDriver::WebDriver(const QString &display)
{
    const quint16 port = freePort();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    m_driver.setProcessEnvironment(environment);
    m_driver.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_browserProcess = &m_driver;
    m_driver.start(QStringLiteral("WebKitWebDriver"),
                   { QStringLiteral("--host=127.0.0.1"), QStringLiteral("--port=%1").arg(port) });
    if (!m_driver.waitForStarted(10000)) {
        m_failure = QStringLiteral("WebKitWebDriver did not start: ") + m_driver.errorString();
        return;
    }
    m_base = QStringLiteral("http://127.0.0.1:%1").arg(port);
    QElapsedTimer waited;
    waited.start();
    // A refused connection gives null like any other error, so the loop tries again until the
    // driver answers, its process ends or 20 seconds have passed. The time is looked at only
    // between requests.
    while (request("GET", QStringLiteral("/status")).isNull() && waited.elapsed() < 20000
           && !m_driver.hasEnded())
        QTest::qWait(100);
    const QJsonObject options { { QStringLiteral("binary"), miniBrowser() },
                                { QStringLiteral("args"),
                                  QJsonArray { QStringLiteral("--automation") } } };
    // "ignore" leaves a dialog open when other commands arrive. By default the driver would
    // dismiss it, and answerDialog() could neither read its text nor choose the answer.
    const QJsonObject capabilities {
        { QStringLiteral("alwaysMatch"),
          QJsonObject { { QStringLiteral("webkitgtk:browserOptions"), options },
                        { QStringLiteral("unhandledPromptBehavior"), QStringLiteral("ignore") } } }
    };
    // A failed request gives null, which turns into an empty object and then an empty string, so
    // failure needs no branch here.
    m_session = request("POST", QStringLiteral("/session"),
                        { { QStringLiteral("capabilities"), capabilities } })
                    .toObject()
                    .value(QStringLiteral("sessionId"))
                    .toString();
}

WebDriver::~WebDriver()
{
    if (!m_session.isEmpty())
        request("DELETE", QStringLiteral("/session/") + m_session);
}

QJsonValue WebDriver::request(const QByteArray &verb, const QString &path, const QJsonObject &body)
{
    QNetworkRequest message(QUrl(m_base + path));
    message.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    // A POST without arguments still sends {}, since WebDriver expects a JSON object there;
    // accepting or dismissing a dialog relies on this.
    const QByteArray data
        = verb == "POST" ? QJsonDocument(body).toJson(QJsonDocument::Compact) : QByteArray();
    QNetworkReply *reply = m_network.sendCustomRequest(message, verb, data);
    // Asleep until the answer comes: a bench times the page while this waits, on a CPU it may
    // share.
    QEventLoop loop;
    QTimer::singleShot(requestTimeout, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that has already finished will not signal again, and the loop would then sleep until
    // the timeout.
    if (!reply->isFinished())
        loop.exec();
    if (!reply->isFinished()) {
        reply->abort();
        reply->deleteLater();
        m_failure = QString::fromLatin1(verb) + u' ' + path + QStringLiteral(": no answer");
        return {};
    }
    // Read before the error is looked at, because WebDriver describes a failure in the same
    // "value" member, as an object with "error" and "message".
    const QJsonValue value
        = QJsonDocument::fromJson(reply->readAll()).object().value(QStringLiteral("value"));
    const bool failed = reply->error() != QNetworkReply::NoError;
    reply->deleteLater();
    if (failed) {
        m_failure = QString::fromLatin1(verb) + u' ' + path + QStringLiteral(": ")
            + value.toObject().value(QStringLiteral("error")).toString() + QStringLiteral(", ")
            + value.toObject().value(QStringLiteral("message")).toString();
        return {};
    }
    // Null is also what a script's own null gives, so a caller that must tell success from failure
    // looks at m_failure, as load() does.
    return value.isUndefined() ? QJsonValue(QJsonValue::Null) : value;
}

void WebDriver::answerDialog()
{
    const QString prefix = QStringLiteral("/session/") + m_session + QStringLiteral("/alert");
    // Asking for the text is itself an error when no dialog is open, and would otherwise replace
    // an earlier failure that still matters.
    const QString failed = m_failure;
    const QJsonValue text = request("GET", prefix + QStringLiteral("/text"));
    if (!text.isString()) {
        m_failure = failed; // no dialog is no failure
        return;
    }
    dialogs << text.toString();
    request("POST",
            prefix + (dialogAnswer ? QStringLiteral("/accept") : QStringLiteral("/dismiss")));
}

bool WebDriver::open(const QString &url, int width, int height)
{
    if (!load(url) || !resize(width, height))
        return false;
    // A loaded page is not enough: the form counts as open once Button1 exists and is no longer
    // hidden.
    return waitFor(QStringLiteral("(() => { const b = document.getElementById('Button1');"
                                  " return !!b && !b.hidden; })()"));
}

bool WebDriver::load(const QString &url)
{
    dialogs.clear();
    // Cleared first, because request() does not clear it on success; what is there afterwards
    // comes from this navigation.
    m_failure.clear();
    request("POST", QStringLiteral("/session/") + m_session + QStringLiteral("/url"),
            { { QStringLiteral("url"), url } });
    return m_failure.isEmpty();
}

// The window's outer size, set until its viewport has the size asked for; what the window adds
// around its viewport is learnt on the way, so the next resize is right at once.
bool WebDriver::resize(int width, int height)
{
    const QString rect = QStringLiteral("/session/") + m_session + QStringLiteral("/window/rect");
    for (int attempt = 0; attempt < 4; ++attempt) {
        request("POST", rect,
                { { QStringLiteral("width"), width + m_frame.width() },
                  { QStringLiteral("height"), height + m_frame.height() } });
        if (waitFor(
                QStringLiteral("innerWidth === %1 && innerHeight === %2").arg(width).arg(height),
                500))
            return true;
        // A script error comes back as a string or null, and either becomes an empty array, which
        // ends the attempts.
        const QJsonArray inner = evaluate(QStringLiteral("[innerWidth, innerHeight]")).toArray();
        if (inner.size() != 2)
            return false;
        // The shortfall is added to the frame already assumed. Asked for 800 by 600 with a frame
        // of 0 by 0, a viewport of 800 by 560 makes the frame 0 by 40, and the next attempt sets
        // 800 by 640.
        m_frame += QSize(width - inner[0].toInt(), height - inner[1].toInt());
    }
    return false;
}

QJsonValue WebDriver::evaluate(const QString &expression)
{
    // The last argument is WebDriver's callback, and Promise.resolve lets the expression be a
    // plain value or a promise. A rejected promise returns its error as a string and leaves
    // m_failure alone. The text is pasted in as a call argument, so a comma at its top level needs
    // parentheses around the whole.
    const QString script
        = QStringLiteral("const done = arguments[arguments.length - 1];"
                         " Promise.resolve(%1).then(done, error => done(String(error)));")
              .arg(expression);
    return request(
        "POST", QStringLiteral("/session/") + m_session + QStringLiteral("/execute/async"),
        { { QStringLiteral("script"), script }, { QStringLiteral("args"), QJsonArray {} } });
}

void WebDriver::performActions(const QJsonArray &actions)
{
    const QString path = QStringLiteral("/session/") + m_session + QStringLiteral("/actions");
    request("POST", path, { { QStringLiteral("actions"), actions } });
    // A dialog the input opened waits for its answer; it may take a moment to open.
    for (int look = 0; look < 5; ++look) {
        // A longer list is the sign that a dialog was answered, and the looks end there. Input
        // that opens none takes all five looks, at least 250 ms.
        const qsizetype seen = dialogs.size();
        answerDialog();
        if (dialogs.size() > seen)
            break;
        QTest::qWait(50);
    }
    // Releases whatever is still pressed. It comes after the dialog is answered, since WebDriver
    // refuses this command while one is open.
    request("DELETE", path);
}
