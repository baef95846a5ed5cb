// The documents of the command line, and a start without a session bus.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "app/command_line.h"
#include "app/session_instance.h"
#include "test_env.h"

using namespace ledgerly;

TEST(CommandLine, WholeLineIsOnePathUnlessEachArgumentIsADocument) {
    const QString dir = QString::fromStdString(test::freshDir("command-line"));
    for (const char* name : {"a.phn", "b.gls", "my list.phn"}) {
        QFile f(dir + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString a = dir + "/a.phn";
    const QString b = dir + "/b.gls";
    const struct {
        QStringList args;
        QStringList documents;
    } cases[] = {
        {{}, {}},
        {{a}, {a}},
        {{dir + "/missing.rem"}, {dir + "/missing.rem"}},
        {{a, b}, {a, b}},                                     // a file manager's several
        {{dir + "/my", "list.phn"}, {dir + "/my list.phn"}},  // a path with a blank, unquoted
        {{a, dir + "/missing.rem"}, {a + " " + dir + "/missing.rem"}},
        {{dir, a}, {dir + " " + a}},  // a folder is no document
    };
    for (const auto& c : cases) {
        EXPECT_EQ(documentArguments(c.args), c.documents) << c.args.join('|').toStdString();
    }
}

TEST(SessionInstance, WithoutASessionBusEveryStartRunsAlone) {
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(test::freshDir("no-bus")));
    EXPECT_FALSE(sessionBusAvailable());
    SessionInstance session;
    EXPECT_EQ(session.start({QStringLiteral("/tmp/a.phn")}), SessionInstance::Role::Alone);

    // Documents that arrive wait for the opener, then come in one call from the event loop.
    QStringList opened;
    session.Open({QStringLiteral("/x/a.phn")});
    session.Open({QStringLiteral("/x/b.gls")});
    session.setOpener([&opened](const QStringList& paths) { opened += paths; });
    EXPECT_TRUE(opened.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(opened, QStringList({"/x/a.phn", "/x/b.gls"}));

    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    qputenv("XDG_RUNTIME_DIR", runtime);
    if (address.isEmpty()) {
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
}
