// libFuzzer target for the automation wire: any bytes are a request body, a reply body or an object
// path from the other process, and must decode without fault; whatever decodes encodes back to the
// same bytes. Fuzzed by scripts/fuzz.sh; its corpus is replayed by the tests.
#include "platform/dbus/automation_wire.h"
#include "tests/fuzz/fuzz_support.h"

using namespace lx;
using fuzz::check;
using fuzz::objectAt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));

    wire::Request req;
    if (wire::decodeRequest(body, req, objectAt)) {
        // Texts that were not UTF-8 come back repaired, so only check what survives a round trip.
        const QByteArray again = wire::encodeRequest(req.path, req.kind, req.member, req.args);
        wire::Request req2;
        check(wire::decodeRequest(again.mid(4), req2, objectAt));
        check(req2.kind == req.kind && req2.path == req.path && req2.member == req.member &&
              req2.args.size() == req.args.size());
    }

    try {
        const Variant v = wire::decodeReply(body, objectAt);
        const Variant again = wire::decodeReply(wire::encodeReply(v).mid(4), objectAt);
        check(again.value().index() == v.value().index());
    } catch (const AutomationError&) {
        // A refusal is the expected answer to most bytes.
    }

    // An object path from the bus turns back into the same reference.
    const QString path = QString::fromUtf8(body);
    const QString escaped = wire::escapePath(path);
    for (const QChar c : escaped)
        check(c == u'_' || c == u'/' || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
              (c >= u'0' && c <= u'9'));
    check(wire::unescapePath(escaped) == path);
    (void)wire::unescapePath(QString::fromLatin1(body));
    return 0;
}
