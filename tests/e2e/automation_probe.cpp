// A scripted automation client for end-to-end tests: reads one command per line on stdin, answers
// one line each ("= value" or "! message") and prints "event NAME" whenever a slide-show event
// arrives. Commands:
//   active | create                 attach to the running program / start one; answers its instance
//   subscribe | unsubscribe         the slide-show events of the attached program
//   TARGET get|call|put CHAIN ARGS  a late-bound call on TARGET ("app" or a kept name)
//   keep NAME TARGET CHAIN ARGS     keeps the object a get yields under NAME
// Arguments are numbers when they read as integers, else texts; "-" alone is an empty text.
// The program's first argument chooses the presentation program ("slidehost", "impress").
#include "platform/dbus/dbus_automation.h"

#include <QCoreApplication>
#include <QMap>
#include <QSocketNotifier>
#include <QTextStream>
#include <cstdio>
#include <unistd.h>

namespace {

void say(const QString& line) {
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
}

QString show(const lx::Variant& v) {
    if (v.isObject()) return QStringLiteral("obj:") + v.toObject().path();
    if (v.isEmpty()) return QStringLiteral("(empty)");
    return v.toString();
}

struct Printer : lx::AutomationEvents {
    void SlideShowNextSlide() override { say(QStringLiteral("event SlideShowNextSlide")); }
    void SlideShowNextBuild() override { say(QStringLiteral("event SlideShowNextBuild")); }
    void SlideShowNextClick() override { say(QStringLiteral("event SlideShowNextClick")); }
};

class Probe {
public:
    explicit Probe(lx::PresentationProgram program) : automation_(program) {}
    void run(const QString& line) {
        QStringList w = line.split(u' ', Qt::SkipEmptyParts);
        if (w.isEmpty()) return;
        try {
            say(QStringLiteral("= ") + exec(w));
        } catch (const lx::AutomationError& e) {
            say(QStringLiteral("! ") + e.message());
        }
    }

private:
    QString exec(QStringList& w) {
        const QString cmd = w.takeFirst();
        if (cmd == u"active" || cmd == u"create") {
            objects_[QStringLiteral("app")] =
                cmd == u"active" ? automation_.getActiveObject(kProgId) : automation_.createObject(kProgId);
            return objects_[QStringLiteral("app")].host()->instanceId();
        }
        if (cmd == u"subscribe") {
            subscription_ = automation_.subscribe(target(QStringLiteral("app")), printer_);
            return QStringLiteral("subscribed");
        }
        if (cmd == u"unsubscribe") {
            subscription_.reset();
            return QStringLiteral("unsubscribed");
        }
        if (cmd == u"keep" && w.size() >= 3) {
            const QString name = w.takeFirst();
            const lx::Dispatch t = target(w.takeFirst());
            const QString chain = w.takeFirst();
            objects_[name] = t.object(chain, args(w));
            return QStringLiteral("obj:") + objects_[name].path();
        }
        if (w.size() >= 2) {
            const lx::Dispatch t = target(cmd);
            const QString kind = w.takeFirst();
            const QString chain = w.takeFirst();
            if (kind == u"get") return show(t.get(chain, args(w)));
            if (kind == u"call") return show(t.call(chain, args(w)));
            if (kind == u"put" && w.size() == 1) {
                t.put(chain, args(w).constFirst());
                return QStringLiteral("done");
            }
        }
        throw lx::AutomationError(QStringLiteral("probe: cannot read the command"));
    }

    lx::Dispatch target(const QString& name) const {
        if (!objects_.contains(name)) throw lx::AutomationError(QStringLiteral("probe: no object ") + name);
        return objects_.value(name);
    }

    static QList<lx::Variant> args(const QStringList& w) {
        QList<lx::Variant> out;
        for (const QString& a : w) {
            bool ok = false;
            const int n = a.toInt(&ok);
            if (ok)
                out.append(n);
            else if (a == u"true" || a == u"false")
                out.append(a == u"true");
            else
                out.append(a == u"-" ? QString() : a);
        }
        return out;
    }

    const QString kProgId = QStringLiteral("PowerPoint.Application");
    lx::DBusAutomation automation_;
    QMap<QString, lx::Dispatch> objects_;
    Printer printer_;
    std::unique_ptr<lx::EventSubscription> subscription_;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Probe probe(lx::presentationProgramOrDefault(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString()));
    QByteArray pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buf[4096];
        const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
        if (n <= 0) {
            QCoreApplication::quit();
            return;
        }
        pending.append(buf, n);
        for (qsizetype nl; (nl = pending.indexOf('\n')) >= 0;) {
            const QString line = QString::fromUtf8(pending.left(nl)).trimmed();
            pending.remove(0, nl + 1);
            probe.run(line);
        }
    });
    return QCoreApplication::exec();
}
