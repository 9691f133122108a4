#include "guardedprocess.h"
#include "windowprogram.h"
#include "xsession.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The built program as a screen reader meets it: over AT-SPI, on a D-Bus session of the test's
// own, the application is named juliaset, and the window holds the Draw button by its name and
// the paint area as an image with its name and description, found at its place on the screen.
class TestScreenReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readerFindsTheButtonAndThePicture();

private:
    XSession m_session;
    QTemporaryDir m_busFolder;
    GuardedProcess m_bus; // the session bus, which starts AT-SPI's own bus on demand
    GuardedProcess m_program;
    QString m_busAddress;
};

namespace {

// An accessible object as AT-SPI names it: its bus and its object path.
struct AccessibleReference
{
    QString service;
    QDBusObjectPath path;
};

QDBusArgument &operator<<(QDBusArgument &argument, const AccessibleReference &reference)
{
    argument.beginStructure();
    argument << reference.service << reference.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, AccessibleReference &reference)
{
    argument.beginStructure();
    argument >> reference.service >> reference.path;
    argument.endStructure();
    return argument;
}

constexpr auto accessibleInterface = "org.a11y.atspi.Accessible";

// AT-SPI's roles, as screen readers such as Orca act on them (AtspiRole); the role names an
// application reports are its own words.
QString roleWord(uint role)
{
    switch (role) {
    case 23:
        return QStringLiteral("frame");
    case 27:
        return QStringLiteral("image");
    case 43:
        return QStringLiteral("push button");
    case 75:
        return QStringLiteral("application");
    default:
        return QString::number(role);
    }
}

constexpr auto componentInterface = "org.a11y.atspi.Component";
constexpr uint screenCoordinates = 0; // ATSPI_COORD_TYPE_SCREEN

// "role:name" of each object below reference, depth first, with where each was found.
void describeTree(const QDBusConnection &bus, const AccessibleReference &reference, int depth,
                  QStringList &described, QList<AccessibleReference> &references)
{
    QDBusInterface object(reference.service, reference.path.path(),
                          QLatin1String(accessibleInterface), bus);
    const QDBusReply<uint> role = object.call(QStringLiteral("GetRole"));
    described << roleWord(role.value()) + u':' + object.property("Name").toString();
    references << reference;
    if (depth == 0)
        return;
    const QDBusReply<QList<AccessibleReference>> children
        = object.call(QStringLiteral("GetChildren"));
    for (const AccessibleReference &child : children.value())
        describeTree(bus, child, depth - 1, described, references);
}

// Where an object lies on the screen, as AT-SPI's Component gives it.
QRect extentsOf(const QDBusConnection &bus, const AccessibleReference &reference)
{
    QDBusInterface component(reference.service, reference.path.path(),
                             QLatin1String(componentInterface), bus);
    const QDBusMessage reply
        = component.call(QStringLiteral("GetExtents"), QVariant::fromValue(screenCoordinates));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    const QDBusArgument argument = reply.arguments().constFirst().value<QDBusArgument>();
    int x = 0, y = 0, width = 0, height = 0;
    argument.beginStructure();
    argument >> x >> y >> width >> height;
    argument.endStructure();
    return { x, y, width, height };
}

} // namespace

Q_DECLARE_METATYPE(AccessibleReference)

void TestScreenReader::initTestCase()
{
    qDBusRegisterMetaType<AccessibleReference>();
    qDBusRegisterMetaType<QList<AccessibleReference>>();
    QString error;
    if (!m_session.start(&error))
        QFAIL(qPrintable(error));
    QVERIFY(m_busFolder.isValid());
    m_bus.start(
        QStringLiteral("dbus-daemon"),
        { QStringLiteral("--session"), QStringLiteral("--nofork"),
          QStringLiteral("--print-address=1"),
          QStringLiteral("--address=unix:path=") + m_busFolder.filePath(QStringLiteral("bus")) });
    QVERIFY2(m_bus.waitForStarted(10000), qPrintable(m_bus.errorString()));
    while (!m_bus.canReadLine())
        QVERIFY2(m_bus.waitForReadyRead(WindowProgram::scaled(10000)), "the bus named no address");
    m_busAddress = QString::fromLocal8Bit(m_bus.readLine()).trimmed();

    // As a desktop with a screen reader running starts it.
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_busAddress.toLocal8Bit());
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    m_program.forwardOutput();
    WindowProgram::start(m_program, m_session.displayName(), {},
                         QStringLiteral(JULIASET_EXECUTABLE));
    QVERIFY2(m_program.waitForStarted(10000), qPrintable(m_program.errorString()));
    QVERIFY2(waitFor([this] { return !m_session.topLevelWindowsNamed("Form1").empty(); },
                     WindowProgram::scaled(10000), { &m_program }),
             "no window captioned Form1 appeared");
}

void TestScreenReader::readerFindsTheButtonAndThePicture()
{
    QDBusConnection session
        = QDBusConnection::connectToBus(m_busAddress, QStringLiteral("session"));
    QVERIFY2(session.isConnected(), qPrintable(session.lastError().message()));
    QDBusInterface launcher(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                            QStringLiteral("org.a11y.Bus"), session);
    const QDBusReply<QString> address = launcher.call(QStringLiteral("GetAddress"));
    QVERIFY2(address.isValid(), qPrintable(address.error().message()));
    QDBusConnection a11y = QDBusConnection::connectToBus(address.value(), QStringLiteral("a11y"));
    QVERIFY2(a11y.isConnected(), qPrintable(a11y.lastError().message()));

    // The program's application object, among the names on the accessibility bus.
    QStringList described;
    QList<AccessibleReference> references;
    const bool found = waitFor(
        [&] {
            described.clear();
            references.clear();
            const QDBusReply<QStringList> names = a11y.interface()->registeredServiceNames();
            for (const QString &name : names.value())
                if (name.startsWith(u':'))
                    describeTree(
                        a11y,
                        { name,
                          QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root")) },
                        3, described, references);
            return described.contains(QStringLiteral("image:Julia set picture"));
        },
        WindowProgram::scaled(20000), { &m_program });
    QVERIFY2(found, qPrintable(described.join(QStringLiteral(", "))));
    QVERIFY2(described.contains(QStringLiteral("push button:Draw")),
             qPrintable(described.join(u',')));
    const qsizetype pictureAt = described.indexOf(QStringLiteral("image:Julia set picture"));
    const AccessibleReference picture = references[pictureAt];
    QVERIFY2(described.contains(QStringLiteral("application:juliaset")),
             qPrintable(described.join(u',')));

    // Read out after the name: what the picture shows.
    QDBusInterface pictureObject(picture.service, picture.path.path(),
                                 QLatin1String(accessibleInterface), a11y);
    QVERIFY(pictureObject.property("Description").toString().contains(QStringLiteral("0.66")));

    // A reader that follows the pointer asks the window what lies under it, on the screen: the
    // picture, in the window where the window is.
    const std::vector<XSession::Window> windows = m_session.topLevelWindowsNamed("Form1");
    QVERIFY(!windows.empty());
    const QRect client = m_session.geometry(windows.front());
    const QRect expected = WindowProgram::paintArea.translated(client.topLeft());
    QCOMPARE(extentsOf(a11y, picture), expected);
    const qsizetype frameAt
        = described.indexOf(QRegularExpression(QStringLiteral("^[^:]*:Form1$")));
    QVERIFY2(frameAt >= 0, qPrintable(described.join(u',')));
    QDBusInterface frame(references[frameAt].service, references[frameAt].path.path(),
                         QLatin1String(componentInterface), a11y);
    const QPoint middle = expected.center();
    const QDBusReply<AccessibleReference> hit
        = frame.call(QStringLiteral("GetAccessibleAtPoint"), middle.x(), middle.y(),
                     QVariant::fromValue(screenCoordinates));
    QVERIFY2(hit.isValid(), qPrintable(hit.error().message()));
    QCOMPARE(hit.value().path.path(), picture.path.path());
    QDBusConnection::disconnectFromBus(QStringLiteral("a11y"));
    QDBusConnection::disconnectFromBus(QStringLiteral("session"));
}

QTEST_GUILESS_MAIN(TestScreenReader)
#include "tst_screenreader.moc"
