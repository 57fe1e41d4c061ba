// Slide-show events flooding in from another thread reach the sink coalesced: bounded work on the
// sink's thread, nothing piling up, and every kind that arrived still delivered.
#include "platform/dbus/coalesced_events.h"
#include "qt_application.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>

using namespace lx;

namespace {
struct Counts : AutomationEvents {
    int slide = 0, build = 0, click = 0;
    void SlideShowNextSlide() override { ++slide; }
    void SlideShowNextBuild() override { ++build; }
    void SlideShowNextClick() override { ++click; }
};
} // namespace

TEST(CoalescedEvents, AFloodCostsTheSinkBoundedWork) {
    test::ensureApplication();
    Counts sink;
    CoalescedEvents events(sink);
    constexpr int kFlood = 300000;
    std::atomic<bool> done = false;
    QThread* sender = QThread::create([&] {
        for (int i = 0; i < kFlood; ++i)
            events.arrived(i % 3 == 0 ? CoalescedEvents::NextBuild : CoalescedEvents::NextSlide);
        done = true;
    });
    sender->start();
    int rounds = 0;
    while (!done) {
        QCoreApplication::processEvents();
        ++rounds;
    }
    sender->wait();
    delete sender;
    QCoreApplication::processEvents();
    // Far fewer deliveries than events, and both kinds still arrive.
    EXPECT_LT(sink.slide, kFlood / 10);
    EXPECT_GE(sink.slide, 1);
    EXPECT_GE(sink.build, 1);
    EXPECT_EQ(sink.click, 0);
    // Nothing is left waiting.
    const int before = sink.slide;
    QCoreApplication::processEvents();
    EXPECT_EQ(sink.slide, before);
}

TEST(CoalescedEvents, OneEventIsDeliveredOnce) {
    test::ensureApplication();
    Counts sink;
    CoalescedEvents events(sink);
    events.arrived(CoalescedEvents::NextClick);
    EXPECT_EQ(sink.click, 0); // on the event loop, not inside the receiving call
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(sink.click, 1);
    EXPECT_EQ(sink.slide + sink.build, 0);
}
