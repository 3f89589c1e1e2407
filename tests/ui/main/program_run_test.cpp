// The program itself on a virtual X display: it starts in a program folder of its own, shows
// its window, keeps running, and ends cleanly when the window is closed, settings written.
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// The viewable top-level window with the title and size, or 0.
Window FindWindow(Display* display, const char* title, int width, int height) {
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count))
        return 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(display, children[i], &a) || a.map_state != IsViewable)
            continue;
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name) {
            if (std::string(name) == title && a.width == width && a.height == height)
                found = children[i];
            XFree(name);
        }
    }
    if (children)
        XFree(children);
    return found;
}

// What a window manager sends when the user clicks the close box.
void RequestClose(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

TEST(ZentavoProgram, StartsShowsItsWindowAndEndsWhenClosed) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString program = dir.filePath(QStringLiteral("zentavo"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZENTAVO_BIN_DIR "/zentavo"), program));
    for (const char* table : {"TIMEZONE.INF", "CITY.INF", "FLAG.INF", "FLAG.ZIP"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZENTAVO_FIXTURES "/ui_main/") + QLatin1String(table),
                                dir.filePath(QLatin1String(table))));
    {
        QFile ini(dir.filePath(QStringLiteral("TIMEZONE.INI")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("MyLocal=Copenhagen\r\nLocal1=Australia, Sydney\r\nLocal3=India\r\n"
                  "FirstTime=0\r\nCheckServerAt1=4\r\n");
    }

    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "no X display";

    QProcess zentavo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM")); // the program picks X11 itself
    zentavo.setProcessEnvironment(env);
    zentavo.setProcessChannelMode(QProcess::ForwardedChannels);
    zentavo.start(program, {});
    ASSERT_TRUE(zentavo.waitForStarted());

    Window window = 0;
    const QDeadlineTimer deadline(30000);
    while (!window && !deadline.hasExpired() && zentavo.state() == QProcess::Running) {
        window = FindWindow(display, "Zentavo", 472, 468);
        if (!window)
            zentavo.waitForFinished(20); // wakes at once should the program end
    }
    ASSERT_NE(window, 0u) << "the main window did not appear";

    // Past the start tick the program keeps running on its own.
    EXPECT_FALSE(zentavo.waitForFinished(1000));
    ASSERT_EQ(zentavo.state(), QProcess::Running);

    // A second start of the same program hands over to the first and ends at once.
    QProcess second;
    second.setProcessEnvironment(env);
    second.setProcessChannelMode(QProcess::ForwardedChannels);
    second.start(program, {});
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(zentavo.state(), QProcess::Running);

    RequestClose(display, window);
    ASSERT_TRUE(zentavo.waitForFinished(30000));
    EXPECT_EQ(zentavo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(zentavo.exitCode(), 0);
    XCloseDisplay(display);

    QFile ini(dir.filePath(QStringLiteral("TIMEZONE.INI")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray written = ini.readAll();
    EXPECT_TRUE(
        written.startsWith("MyLocal=Copenhagen\r\nLocal1=Australia, Sydney\r\nLocal2=\r\n"));
    EXPECT_TRUE(written.contains("\r\nCheckServerAt1=3\r\n"));
    EXPECT_TRUE(written.contains("\r\nFirstTime=0\r\n"));
    EXPECT_FALSE(written.contains("\r\nMainTop=0\r\nMainLeft=0\r\n")) << "the position is kept";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 6) << "no flag file left behind";
}

} // namespace
