/*
 * Checks that exceptions thrown while Qt delivers events do not escape: db::SilentAbort is
 * dropped, and other exceptions reach the installed handler as a std::exception. The fixture swaps
 * in a handler that records each what() text. The tests then throw from an event handler, a timer,
 * a slot and a direct guarded call, and most compare what was recorded.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QTimer>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/silent_abort.h"
#include "platform/ui/event_guard.h"
#include "support/guarded_application.h"

namespace {

// Records what reaches the exception handler.
class GuardTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(dynamic_cast<ui::GuardedApplication*>(&support::TestApplication()), nullptr);
    // The lambda captures this, so it must not outlive the fixture; TearDown puts the previous
    // handler back.
    previous_ = ui::SetExceptionHandler([this](const std::exception& e) { handled_.push_back(e.what()); });
  }
  void TearDown() override { ui::SetExceptionHandler(std::move(previous_)); }

  std::vector<std::string> handled_;
  ui::ExceptionHandler previous_;
};

// An object whose event handler throws what it is told to.
class Thrower : public QObject {
 public:
  enum class What { Nothing, SilentAbort, Error, Unknown };
  What next = What::Nothing;
  int events = 0;
  bool event(QEvent* e) override {
    if (e->type() != QEvent::User) return QObject::event(e);
    // Counted before the switch, so a delivery that throws still counts.
    ++events;
    switch (next) {
      case What::SilentAbort: throw db::SilentAbort();
      case What::Error: throw std::runtime_error("'.' is not a valid floating point value");
      // An int has no what(), so the handler is expected to get a fixed text instead.
      case What::Unknown: throw 42;
      case What::Nothing: break;
    }
    return true;
  }
};

TEST_F(GuardTest, NotifySwallowsSilentAbortAndHandsOnOtherErrors) {
  Thrower target;
  const struct {
    Thrower::What what;
    std::vector<std::string> handled;
  } cases[] = {
      {Thrower::What::Nothing, {}},
      {Thrower::What::SilentAbort, {}},
      {Thrower::What::Error, {"'.' is not a valid floating point value"}},
      {Thrower::What::Unknown, {"Nieoczekiwany błąd programu."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.what));
    // The recorder is cleared for each case, but target.events runs on, which gives 4 after the
    // loop.
    handled_.clear();
    target.next = c.what;
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&target, &event);  // must not throw
    EXPECT_EQ(handled_, c.handled);
  }
  EXPECT_EQ(target.events, 4);
}

TEST_F(GuardTest, PostedEventsAndTimersKeepTheLoopRunning) {
  Thrower target;
  target.next = Thrower::What::Error;
  QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
  bool later = false;
  QTimer::singleShot(0, [] { throw std::logic_error("timer"); });
  QTimer::singleShot(0, [&] { later = true; });
  // The limit of five rounds makes a lost second timer fail the test instead of hanging it.
  for (int i = 0; i < 5 && !later; ++i) QCoreApplication::processEvents();
  EXPECT_TRUE(later);
  // One error comes from the posted event and one from the first timer; their order is not
  // checked.
  EXPECT_EQ(handled_.size(), 2u);
  EXPECT_EQ(target.events, 1);
}

TEST_F(GuardTest, GuardedSlotHandlesWhereItRuns) {
  QPushButton button;
  int clicks = 0;
  // The wrapper catches inside the slot call, so nothing unwinds through the clicked signal into
  // click().
  QObject::connect(&button, &QPushButton::clicked, ui::Guarded([&](bool) {
                     ++clicks;
                     if (clicks == 1) throw db::SilentAbort();
                     throw std::runtime_error("Brak danych");
                   }));
  button.click();
  EXPECT_TRUE(handled_.empty());
  button.click();
  EXPECT_EQ(handled_, std::vector<std::string>{"Brak danych"});
  EXPECT_EQ(clicks, 2);
}

TEST_F(GuardTest, HandlerThatThrowsDoesNotEscape) {
  // The returned recorder can be dropped because TearDown reinstalls previous_, not the recorder.
  ui::SetExceptionHandler([](const std::exception&) { throw std::runtime_error("handler"); });
  EXPECT_NO_THROW(ui::RunGuarded([] { throw std::runtime_error("first"); }));
}

TEST_F(GuardTest, EmptyHandlerRestoresTheDefault) {
  auto mine = ui::SetExceptionHandler({});
  ASSERT_TRUE(mine);  // the recorder installed by SetUp
  // The default is reported as an empty handler, so this second swap returns one that tests false.
  auto none = ui::SetExceptionHandler(std::move(mine));
  EXPECT_FALSE(none);
}

}  // namespace
