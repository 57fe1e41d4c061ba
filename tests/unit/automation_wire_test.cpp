// The automation transport: values on the bus and on the direct socket, and one client/server pair
// over the direct socket in-process (the host on its own thread, as it is its own process).
#include "automation_server/bus_peer_listener.h"
#include "platform/dbus/automation_wire.h"
#include "platform/dbus/peer_socket.h"
#include "qt_application.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <gtest/gtest.h>
#include <mutex>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace lx;

namespace {

// A host that answers every call with an empty Variant, so the references that the tests decode
// have a host to point at.
struct NoHost : AutomationHost {
    Variant invoke(const QString&, CallKind, const QString&, const QList<Variant>&) override { return {}; }
    QString instanceId() const override { return QStringLiteral("test"); }
};

// The static makes every reference built by ref share one host, so two references to the same path
// can compare equal.
std::shared_ptr<AutomationHost> clientHost() {
    static auto h = std::make_shared<NoHost>();
    return h;
}
Dispatch ref(const QString& path) {
    return Dispatch(clientHost(), path);
}
// The factory that the decoders call to turn a path read from the wire back into a reference.
const wire::ObjectFactory kRef = [](const QString& p) { return ref(p); };

// Covers empty, both booleans, zero, negative and INT_MAX integers, a fraction, empty and
// non-ASCII texts, and references whose paths hold spaces, underscores, brackets and non-ASCII
// letters.
QList<Variant> sampleValues() {
    return {Variant(),
            Variant(true),
            Variant(false),
            Variant(0),
            Variant(-7),
            Variant(INT_MAX),
            Variant(2.5),
            Variant(""),
            Variant("16.0"),
            Variant(QStringLiteral("Grüße 5 slides.pptx")),
            Variant("/Application"), // a text that looks like a path stays a text
            Variant(ref("/Application")),
            Variant(ref("/Presentations/2/SlideShowSettings")),
            Variant(ref("/odd path_with (1).pptx/ü"))};
}

} // namespace

TEST(AutomationWire, BusValuesRoundTrip) {
    for (const Variant& v : sampleValues()) {
        // Objects are traced by their path and other values by their text, so a failing case names
        // itself.
        SCOPED_TRACE(v.isObject() ? v.toObject().path().toStdString() : v.toString().toStdString());
        // Each value must come back equal twice: once as toBus made it, and once wrapped in a
        // QDBusVariant.
        const QVariant bus = wire::toBus(v);
        EXPECT_EQ(wire::fromBus(bus, kRef), v);
        // wrapped the way the bus hands a variant argument over
        EXPECT_EQ(wire::fromBus(QVariant::fromValue(QDBusVariant(bus)), kRef), v);
    }
    EXPECT_EQ(wire::escapePath("/Application"), "/Application");
    // Space and underscore both become an underscore followed by two hex digits, while slashes and
    // letters stay; an underscore must be escaped too, or "_20" could not be told from an escaped
    // space.
    EXPECT_EQ(wire::escapePath("/a b_c"), "/a_20b_5fc");
    // A reference whose path does not start with a slash cannot be sent, and fromBus refuses a
    // value type it does not know.
    EXPECT_THROW(wire::toBus(Variant(ref("no-slash"))), AutomationError);
    EXPECT_THROW(wire::fromBus(QVariant::fromValue(QStringList{"x"}), kRef), AutomationError);
}

TEST(AutomationWire, PeerFramesRoundTrip) {
    const QList<Variant> args = sampleValues();
    // The frame starts with 4 bytes that PeerSocket reads itself; the decoders are given only what
    // follows, hence mid(4) here and below.
    const QByteArray frame = wire::encodeRequest("/Presentations", CallKind::Call, "Item", args);
    wire::Request req;
    ASSERT_TRUE(wire::decodeRequest(frame.mid(4), req, kRef));
    EXPECT_EQ(req.kind, CallKind::Call);
    EXPECT_EQ(req.path, "/Presentations");
    EXPECT_EQ(req.member, "Item");
    EXPECT_EQ(req.args, args);

    // Every sample value must also survive as a reply.
    for (const Variant& v : args)
        EXPECT_EQ(wire::decodeReply(wire::encodeReply(v).mid(4), kRef), v);
    try {
        // An error reply makes decodeReply throw, carrying the same text that was encoded.
        wire::decodeReply(wire::encodeError("PowerPoint could not open the file.").mid(4), kRef);
        FAIL() << "no error raised";
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.message(), "PowerPoint could not open the file.");
    }
}

TEST(AutomationWire, MalformedFramesAreRefused) {
    const QByteArray good =
        wire::encodeRequest("/Application", CallKind::Get, "Version", {Variant("x")}).mid(4);
    // Each frame is broken in one way; decodeRequest must return false for each of them, never
    // throw or read past the end.
    const QByteArray cases[] = {
        QByteArray(),
        good.left(good.size() - 1),                       // truncated
        good + 'e',                                       // trailing bytes
        QByteArray("\x07", 1) + good.mid(1),              // unknown call kind
        good.left(good.size() - 6) + "z" + good.right(5), // unknown value tag
        QByteArray("\x00\xff\xff\xff\x7f", 5),            // text longer than the frame
    };
    wire::Request req;
    for (const QByteArray& c : cases)
        EXPECT_FALSE(wire::decodeRequest(c, req, kRef)) << c.toHex().toStdString();
    // Replies report malformed bytes by throwing AutomationError, as they report encoded errors.
    EXPECT_THROW(wire::decodeReply(QByteArray("\x00z", 2), kRef), AutomationError);
    EXPECT_THROW(wire::decodeReply(QByteArray("\x02", 1), kRef), AutomationError);
}

namespace {

// A host with a few members; "Hold" answers only when the test lets it.
class TableHost : public AutomationHost {
public:
    // Members are matched in lower case, so "Count" and "COUNT" both answer 3; args.value(0)
    // yields an empty Variant when no argument came.
    Variant invoke(const QString& path, CallKind kind, const QString& member,
                   const QList<Variant>& args) override {
        const QString m = member.toLower();
        if (m == "count") return 3;
        // The reference names the child path, for example "/P" with argument 2 gives "/P/2", and
        // points back at this host through self.
        if (m == "item") return Variant(Dispatch(self, path + "/" + args.value(0).toString()));
        if (m == "path") return path;
        if (m == "echo") return args.value(0);
        if (m == "kind") return int(kind);
        // Sets held so the test knows the call has reached the host, then blocks until the test
        // sets released; the reply "late" goes out only after the caller has given up.
        if (m == "hold") {
            std::unique_lock lock(mutex);
            held = true;
            cv.notify_all();
            cv.wait(lock, [this] { return released; });
            return "late";
        }
        throw AutomationError(QStringLiteral("Unknown member: %1").arg(member));
    }
    QString instanceId() const override { return QStringLiteral("table"); }
    // The no-op deleter lets references share this host without owning it; the host lives as long
    // as its HostThread.
    std::shared_ptr<AutomationHost> self{this, [](AutomationHost*) {}};
    std::mutex mutex;
    std::condition_variable cv;
    bool held = false, released = false;
};

using test::ensureApplication;

// The listener on its own thread with its own event loop, as the program is its own process.
class HostThread {
public:
    // The listener is made and destroyed on the new thread; the constructor waits until that
    // thread has set ready_, so address is final when it returns and stays empty if listen failed.
    HostThread() {
        ensureApplication();
        thread_.reset(QThread::create([this] {
            server::BusPeerListener listener(host);
            {
                std::lock_guard lock(mutex_);
                if (listener.listen()) address = listener.address();
                ready_ = true;
            }
            cv_.notify_all();
            // WaitForMoreEvents blocks until an event arrives, so stop must wake the dispatcher
            // before the loop can see stop_.
            while (!stop_)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }));
        thread_->start();
        std::unique_lock lock(mutex_);
        cv_.wait(lock, [this] { return ready_; });
    }
    ~HostThread() { stop(); }
    // The program goes: its socket closes.
    void stop() {
        stop_ = true;
        // The dispatcher is woken only if the thread has one, after stop_ is set so the woken loop
        // sees it.
        if (auto* d = thread_->eventDispatcher()) d->wakeUp();
        thread_->wait();
    }
    TableHost host;
    QString address;

private:
    std::unique_ptr<QThread> thread_;
    std::mutex mutex_;
    std::condition_variable cv_;
    bool ready_ = false;
    std::atomic<bool> stop_{false};
};

// Mirrors a client call: a timeout raises kTimedOut, any other failed round trip raises
// kNotRunning, and an error reply is raised by decodeReply.
Variant call(PeerSocket& s, const QString& path, CallKind kind, const QString& member,
             const QList<Variant>& args = {}, int timeoutMs = 5000) {
    QByteArray body;
    const auto r = s.roundTrip(wire::encodeRequest(path, kind, member, args), body, timeoutMs);
    if (r == PeerSocket::Result::TimedOut) throw AutomationError(wire::kTimedOut);
    if (r != PeerSocket::Result::Ok) throw AutomationError(wire::kNotRunning);
    return wire::decodeReply(body, kRef);
}

} // namespace

TEST(AutomationPeer, CallsReachTheHostAndAnswer) {
    HostThread h;
    ASSERT_FALSE(h.address.isEmpty());
    PeerSocket s;
    ASSERT_TRUE(s.connectTo(h.address));
    EXPECT_EQ(call(s, "/Application/Presentations", CallKind::Get, "Count"), Variant(3));
    EXPECT_EQ(call(s, "/P", CallKind::Call, "Item", {2}), Variant(ref("/P/2")));
    // a reference sent back arrives at the host as the object it names
    EXPECT_EQ(call(s, "/X", CallKind::Call, "Echo", {Variant(ref("/P/2"))}), Variant(ref("/P/2")));
    // The host answers with the call kind it was given, showing the kind crosses the socket.
    EXPECT_EQ(call(s, "/X", CallKind::Put, "Kind", {true}), Variant(int(CallKind::Put)));
    try {
        call(s, "/X", CallKind::Get, "Nope");
        FAIL() << "no error raised";
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.message(), "Unknown member: Nope");
    }
    EXPECT_TRUE(s.isOpen()); // a failing member leaves the connection usable
    EXPECT_EQ(call(s, "/X", CallKind::Get, "Path"), Variant("/X"));
    // a reply larger than the first read arrives whole
    const QString big(300'000, u'x');
    // At 300000 characters the reply cannot come in one read, so the socket must keep reading
    // until the frame is whole.
    EXPECT_EQ(call(s, "/X", CallKind::Call, "Echo", {big}), Variant(big));

    h.stop();
    // Once the host thread has stopped, calls fail and the address no longer accepts connections.
    EXPECT_THROW(call(s, "/X", CallKind::Get, "Count"), AutomationError);
    EXPECT_FALSE(s.connectTo(h.address));
}

TEST(AutomationPeer, LateAnswerIsNeverTakenForTheNextOne) {
    HostThread h;
    PeerSocket s;
    ASSERT_TRUE(s.connectTo(h.address));
    try {
        // Hold blocks on the host, so the 50 ms timeout fires and the socket closes, leaving no
        // stream where the late reply could be read as the answer to the next call.
        call(s, "/X", CallKind::Get, "Hold", {}, 50);
        FAIL() << "no timeout";
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.message(), wire::kTimedOut);
    }
    EXPECT_FALSE(s.isOpen());
    {
        // Waits until Hold has really started before releasing it, so the host thread can finish
        // that call and stop.
        std::unique_lock lock(h.host.mutex);
        h.host.cv.wait(lock, [&] { return h.host.held; });
        h.host.released = true;
        h.host.cv.notify_all();
    }
    // A new connection works, and its first answer is its own.
    ASSERT_TRUE(s.connectTo(h.address));
    EXPECT_EQ(call(s, "/X", CallKind::Get, "Path"), Variant("/X"));
}

TEST(AutomationPeer, ConnectRefusesOtherAddresses) {
    PeerSocket s;
    // An empty address, a path address, an empty abstract name and an abstract name with no
    // listener must all fail to connect.
    for (const char* a : {"", "unix:path=/tmp/x", "unix:abstract=", "unix:abstract=lecternix-nobody-listens"})
        EXPECT_FALSE(s.connectTo(QString::fromLatin1(a))) << a;
}

TEST(AutomationPeer, AHungProgramNeverBlocksTheCaller) {
    // A program that stopped accepting: its backlog fills, and connecting then fails at once as a
    // program that does not answer, not as one that is gone.
    const QByteArray name = "lecternix-test-hung-" + QByteArray::number(QCoreApplication::applicationPid());
    // The abstract name starts after a leading NUL byte in sun_path; the pid keeps parallel runs
    // of the test apart.
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path + 1, name.constData(), std::size_t(name.size()));
    const int l = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The length covers the leading NUL and the name only, since abstract names are not
    // NUL-terminated.
    ASSERT_EQ(::bind(l, reinterpret_cast<const sockaddr*>(&addr),
                     socklen_t(offsetof(sockaddr_un, sun_path) + 1 + std::size_t(name.size()))),
              0);
    // A backlog of 0 and no accept: the kernel queues only a few connections before new ones fail.
    ASSERT_EQ(::listen(l, 0), 0);
    std::vector<std::unique_ptr<PeerSocket>> waiting;
    bool full = false;
    // At most 8 tries; a failing connect must not report refused(), as the listener still exists.
    for (int i = 0; i < 8 && !full; ++i) {
        auto s = std::make_unique<PeerSocket>();
        if (!s->connectTo(wire::kAbstractPrefix + QString::fromLatin1(name))) {
            EXPECT_FALSE(s->refused());
            full = true;
        }
        waiting.push_back(std::move(s));
    }
    // The backlog must fill within those 8 tries.
    EXPECT_TRUE(full);
    ::close(l);
}
