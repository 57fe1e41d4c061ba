/*
 * Tests three parts of the automation server: the object-path parser, case-insensitive dispatch
 * through MemberTable with argument-count checks, and itemIndex, which looks up collection items
 * by 1-based number or by name. Failures are compared by their AutomationError message, captured
 * with failureOf, and every unrecognised path fails with kGone's text.
 */
#include "automation_server/presentation_surface.h"
#include "failure_text.h"

#include <gtest/gtest.h>

using lx::CallKind;
using lx::Variant;
using lx::server::MemberTable;
using lx::server::ObjectPath;
using lx::server::parseObjectPath;

namespace {

using lx::test::failureOf;

// The exact message parseObjectPath fails with for any path it does not recognise.
const QString kGone = QStringLiteral("The object invoked has disconnected from its clients.");

} // namespace

// A path gives its kind, the presentation id and, for slides and windows, a second number; number
// stays 0 for kinds that have none.
TEST(ObjectPaths, EachPathNamesItsObject) {
    using K = ObjectPath::Kind;
    struct Case {
        const char* path;
        K kind;
        int id, number;
    } cases[] = {
        {"/Application", K::Application, 0, 0},
        {"/Presentations", K::Presentations, 0, 0},
        {"/Presentation/7", K::Presentation, 7, 0},
        {"/Presentation/7/Slides", K::Slides, 7, 0},
        {"/Presentation/7/Slide/3", K::Slide, 7, 3},
        {"/Presentation/7/SlideShowSettings", K::Settings, 7, 0},
        {"/Presentation/7/SlideShowWindow/2", K::Window, 7, 2},
        {"/Presentation/7/SlideShowWindow/2/View", K::View, 7, 2},
        // A number that does not read names no slide or run: the host finds none.
        {"/Presentation/7/Slide/x", K::Slide, 7, 0},
    };
    for (const auto& c : cases) {
        const ObjectPath p = parseObjectPath(QString::fromLatin1(c.path));
        EXPECT_EQ(p.kind, c.kind) << c.path;
        EXPECT_EQ(p.id, c.id) << c.path;
        EXPECT_EQ(p.number, c.number) << c.path;
    }
    // The builders produce the same strings the parser reads, so a built path parses back to its
    // id and number.
    EXPECT_EQ(ObjectPath::view(7, 2), QStringLiteral("/Presentation/7/SlideShowWindow/2/View"));
    EXPECT_EQ(ObjectPath::slide(7, 3), QStringLiteral("/Presentation/7/Slide/3"));
    EXPECT_EQ(ObjectPath::settings(7), QStringLiteral("/Presentation/7/SlideShowSettings"));
}

// Letter case matters in the segments, extra trailing segments fail, and kinds that need a number
// fail without one. The presentation id must read as a number ("/Presentation/x" fails), while a
// slide number that does not read just becomes 0.
TEST(ObjectPaths, AnythingElseIsAnObjectThatIsGone) {
    for (const char* path : {"", "/", "/application", "/Application/Name", "/Presentation", "/Presentation/x",
                             "/Presentation/1/Bogus", "/Presentation/1/Slides/2", "/Presentation/1/Slide",
                             "/Presentation/1/SlideShowWindow", "/Presentation/1/SlideShowWindow/1/Other",
                             "/Presentation/1/SlideShowWindow/1/View/More"})
        EXPECT_EQ(failureOf([&] { parseObjectPath(QString::fromLatin1(path)); }), kGone) << path;
}

TEST(MemberTable, FindsMembersIgnoringCaseAndChecksArguments) {
    struct Target {
        int value = 1;
    } t;
    using Args = QList<Variant>;
    // Value gives no argument range. The failure cases below show that its get then accepts no
    // arguments and its put exactly one. Sum has no put, so it is read-only.
    const MemberTable<Target> members{{.name = QLatin1StringView("Value"),
                                       .get = [](Target& t, const Args&) { return Variant(t.value); },
                                       .put = [](Target& t, const Variant& v) { t.value = v.toInt(); }},
                                      {.name = QLatin1StringView("Sum"),
                                       .get =
                                           [](Target& t, const Args& a) {
                                               int s = t.value;
                                               for (const Variant& v : a)
                                                   s += v.toInt();
                                               return Variant(s);
                                           },
                                       .minArgs = 1,
                                       .maxArgs = 2}};
    for (const char* name : {"Value", "value", "VALUE", "vAlUe"})
        EXPECT_EQ(members.invoke(t, CallKind::Get, QString::fromLatin1(name), {}).toInt(), 1) << name;
    members.invoke(t, CallKind::Put, QStringLiteral("value"), {Variant(5)});
    // A Call on a member goes to its get function, so Value returns the 5 just put.
    EXPECT_EQ(members.invoke(t, CallKind::Call, QStringLiteral("Value"), {}).toInt(), 5);
    // Sum adds its arguments to the value: 5 + 1 + 2 = 8.
    EXPECT_EQ(members.invoke(t, CallKind::Call, QStringLiteral("sum"), {Variant(1), Variant(2)}).toInt(), 8);

    const QString unknown = QStringLiteral("Unknown name."),
                  count = QStringLiteral("Invalid number of parameters.");
    struct Bad {
        CallKind kind;
        const char* member;
        Args args;
        QString text;
    } bad[] = {
        {CallKind::Get, "Missing", {}, unknown},
        {CallKind::Put, "Missing", {Variant(1)}, unknown},
        {CallKind::Put, "Sum", {Variant(1)}, unknown}, // read-only
        {CallKind::Get, "Value", {Variant(1)}, count},
        {CallKind::Put, "Value", {}, count},
        {CallKind::Put, "Value", {Variant(1), Variant(2)}, count},
        {CallKind::Call, "Sum", {}, count},
        {CallKind::Call, "Sum", {Variant(1), Variant(2), Variant(3)}, count},
    };
    // An unknown member, and a put on a member that has only a get, both fail as "Unknown name.",
    // while a wrong argument count fails as "Invalid number of parameters.".
    for (const Bad& b : bad)
        EXPECT_EQ(failureOf([&] { members.invoke(t, b.kind, QString::fromLatin1(b.member), b.args); }),
                  b.text)
            << b.member;
    EXPECT_EQ(t.value, 5); // no failed call changed it
}

// itemIndex turns a 1-based number, or text that reads as one after trimming, into a 0-based
// index; any other text is matched against the names, ignoring case, through the callback.
TEST(MemberTable, ItemsByNumberOrByName) {
    const QStringList names{QStringLiteral("a.pptx"), QStringLiteral("B.pptx"), QStringLiteral("12.pptx")};
    const auto at = [&](const Variant& arg) {
        return lx::server::itemIndex(arg, int(names.size()), QStringLiteral("Presentations"),
                                     [&](int i) { return names[i]; });
    };
    EXPECT_EQ(at(Variant(1)), 0);
    EXPECT_EQ(at(Variant(3)), 2);
    EXPECT_EQ(at(Variant(QStringLiteral(" 2 "))), 1); // a text that reads as a number is one
    EXPECT_EQ(at(Variant(QStringLiteral("b.PPTX"))), 1);
    // "12.pptx" does not read as a number, so it is found by name, at index 2.
    EXPECT_EQ(at(Variant(QStringLiteral("12.pptx"))), 2);
    // With 3 names, 0 and 4 both fall outside 1 to 3, and the message names the collection and the
    // valid range.
    EXPECT_EQ(
        failureOf([&] { at(Variant(4)); }),
        QStringLiteral("Presentations.Item : Integer out of range. 4 is not in the valid range of 1 to 3."));
    EXPECT_EQ(
        failureOf([&] { at(Variant(0)); }),
        QStringLiteral("Presentations.Item : Integer out of range. 0 is not in the valid range of 1 to 3."));
    // A name that matches nothing fails with a message naming the item and the collection.
    EXPECT_EQ(failureOf([&] { at(Variant(QStringLiteral("c.pptx"))); }),
              QStringLiteral("Presentations.Item : Item c.pptx not found in the Presentations collection."));
}
