// Where the sheets and the views stand on an X screen with a window manager
// over it, as the start-up makes and links them: each window's frame, the
// caption the window manager draws included, lies inside the screen and
// below the main window's bar, and a sheet opened later never hides the
// caption of one that stands open under it. What the user sees is read from
// the X server (the window manager's frame around each window and the
// stacking order), not from Qt's idea of it. Run by
// tests/shell/under_window_manager.sh at two screen sizes; skipped on the
// offscreen screen.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QRect>
#include <cstdlib>
#include <string>
#include <vector>

#include "program_windows_fixture.h"
#include "screen_shot.h"
#include "window_manager.h"

namespace main_form_test {
namespace {

xcb_window_t RootWindow() { return xcb_setup_roots_iterator(xcb_get_setup(XConnection())).data->root; }

// The window the window manager put around `client` (its child of the root
// window); the client itself while it has none.
xcb_window_t FrameWindow(xcb_window_t client) {
  xcb_connection_t* c = XConnection();
  xcb_window_t w = client;
  for (;;) {
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
    if (!tree) return w;
    const xcb_window_t parent = tree->parent;
    std::free(tree);
    if (parent == RootWindow() || parent == XCB_NONE) return w;
    w = parent;
  }
}

QRect XGeometry(xcb_window_t w) {
  xcb_connection_t* c = XConnection();
  xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
  if (!g) return {};
  const int border = 2 * g->border_width;
  QRect r(g->x, g->y, g->width + border, g->height + border);
  std::free(g);
  return r;
}

// Where the client area of `client` stands on the screen.
QRect XClientOnScreen(xcb_window_t client) {
  xcb_connection_t* c = XConnection();
  xcb_translate_coordinates_reply_t* t =
      xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, client, RootWindow(), 0, 0), nullptr);
  if (!t) return {};
  QRect r = XGeometry(client);
  r.moveTo(t->dst_x, t->dst_y);
  std::free(t);
  return r;
}

// The frame's edges the window manager announces on the client.
QMargins XFrameExtents(xcb_window_t client) {
  xcb_connection_t* c = XConnection();
  xcb_get_property_reply_t* p = xcb_get_property_reply(
      c, xcb_get_property(c, 0, client, Atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4), nullptr);
  QMargins m;
  if (p && xcb_get_property_value_length(p) == 16) {
    const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(p));
    m = QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]), static_cast<int>(v[3]));
  }
  std::free(p);
  return m;
}

// The windows on the screen from the bottom of the stack to its top.
std::vector<xcb_window_t> XStackingOrder() {
  xcb_connection_t* c = XConnection();
  std::vector<xcb_window_t> order;
  xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, RootWindow()), nullptr);
  if (!tree) return order;
  const xcb_window_t* children = xcb_query_tree_children(tree);
  order.assign(children, children + xcb_query_tree_children_length(tree));
  std::free(tree);
  return order;
}

// A window as the user sees it: the frame and, in it, the caption.
struct Seen {
  QRect frame;
  QRect caption;  // the frame's part above the client area
  int stackedAt = -1;
};

Seen SeenOnScreen(const QWidget& window) {
  const auto client = static_cast<xcb_window_t>(window.winId());
  const xcb_window_t frame = FrameWindow(client);
  Seen seen;
  seen.frame = XGeometry(frame);
  const QRect inner = XClientOnScreen(client);
  seen.caption = QRect(seen.frame.left(), seen.frame.top(), seen.frame.width(), inner.top() - seen.frame.top());
  const std::vector<xcb_window_t> order = XStackingOrder();
  for (std::size_t i = 0; i < order.size(); ++i)
    if (order[i] == frame) seen.stackedAt = static_cast<int>(i);
  return seen;
}

// The user closes the window with its caption's button: the window manager
// asks the program to close it.
void CloseThroughTheWindowManager(const QWidget& window) {
  xcb_connection_t* c = XConnection();
  xcb_client_message_event_t request{};
  request.response_type = XCB_CLIENT_MESSAGE;
  request.format = 32;
  request.window = static_cast<xcb_window_t>(window.winId());
  request.type = Atom("_NET_CLOSE_WINDOW");
  request.data.data32[1] = 2;  // asked for by the user's tools
  xcb_send_event(c, 0, RootWindow(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&request));
  xcb_flush(c);
}

// Returns once the window manager has handled every request the program
// made so far, as WindowManagerCaughtUp does, but without running the
// program's events: the windows stand where the window manager put them on
// its own, before the program could answer anything it did.
bool WindowManagerHandledSoFar() {
  const xcb_window_t probe = AskTheWindowManagerForAProbesFrame();
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < kWindowManagerWaitMs) {
    if (TheProbeIsAnswered(probe)) return true;
    QThread::msleep(2);
  }
  return false;
}

// The windows of the main bar: its sheet buttons and the two views.
enum Window { Network, Route, Segments, Objects, Geology, Profile, Plan };
const char* const kNames[] = {"SIEĆ", "TRASA", "ODCINKI", "OBIEKTY", "GEOLOGIA", "PROFIL", "PLAN"};
bool IsView(Window w) { return w == Profile || w == Plan; }

class UnderWindowManagerPlacement : public ProgramWindows {
 protected:
  void SetUp() override {
    ProgramWindows::SetUp();
    if (!UnderWindowManager()) GTEST_SKIP() << "no window manager on this screen";
    startOnNewTopic();
    ASSERT_TRUE(WaitFor([&] { return HoldsTheXFocus(mainWindow()); })) << "the main window shows and is active";
  }

  QWidget& window(Window w) {
    switch (w) {
      case Network: return *forms_->FormSiec;
      case Route: return *forms_->FormTrasa;
      case Segments: return *forms_->FormOdcinki;
      case Objects: return *forms_->FormObiekty;
      case Geology: return *forms_->FormGeologia;
      case Profile: return *forms_->FormViewProfil;
      case Plan: return *forms_->FormViewPlan;
    }
    return mainWindow();
  }
  QAbstractButton& button(Window w) {
    shell::TFormMain& m = mainWindow();
    QAbstractButton* const buttons[] = {m.SBSiec,     m.SBTrasa,    m.SBOdcinki, m.SBObiekty,
                                        m.SBGeologia, m.SBProfil,   m.SBPlan};
    return *buttons[w];
  }

  // Waits until the window manager has framed the window and the frame
  // stands still where the program and the window manager put it: the
  // program may move a window once more when its frame becomes known.
  static void waitUntilPlaced(QWidget& w) {
    const auto client = static_cast<xcb_window_t>(w.winId());
    ASSERT_TRUE(WaitFor([&] { return w.isVisible() && FrameWindow(client) != client; })) << "framed";
    QRect before;
    for (int round = 0, same = 0; round < 50; ++round) {
      ASSERT_TRUE(WindowManagerCaughtUp());
      const QRect now = SeenOnScreen(w).frame;
      same = now == before ? same + 1 : 0;
      if (same == 2) return;
      before = now;
    }
    FAIL() << w.windowTitle().toStdString() << " never stood still";
  }

  void open(Window w) {
    SCOPED_TRACE(std::string("opening ") + kNames[w]);
    ASSERT_FALSE(window(w).isVisible());
    button(w).click();
    // Where the window manager frames the window when it maps it: where it
    // stays, not a place the program moves it away from afterwards (at
    // once or late, under load, or never).
    ASSERT_TRUE(WindowManagerHandledSoFar());
    const auto client = static_cast<xcb_window_t>(window(w).winId());
    ASSERT_NE(FrameWindow(client), client) << "framed when mapped";
    const QRect mapped = SeenOnScreen(window(w)).frame;
    ASSERT_NO_FATAL_FAILURE(waitUntilPlaced(window(w)));
    const QRect placed = SeenOnScreen(window(w)).frame;
    EXPECT_EQ(placed.topLeft(), mapped.topLeft()) << kNames[w] << " framed at " << mapped.x() << "," << mapped.y()
                                                  << ", then moved to " << placed.x() << "," << placed.y();
  }
  void close(Window w) {
    SCOPED_TRACE(std::string("closing ") + kNames[w]);
    CloseThroughTheWindowManager(window(w));
    ASSERT_TRUE(WaitFor([&] { return !window(w).isVisible(); }));
    ASSERT_TRUE(WindowManagerCaughtUp());
  }

  QRect screen() { return XGeometry(RootWindow()); }
  // The bottom edge of the main window's bar as the user sees it.
  int barBottom() { return SeenOnScreen(mainWindow()).frame.bottom(); }

  // Inside the screen and below the bar, frame and caption; the frame read
  // from the window tree is the one the window manager announces.
  void expectInsideTheScreenBelowTheBar(Window w) {
    const Seen seen = SeenOnScreen(window(w));
    const auto client = static_cast<xcb_window_t>(window(w).winId());
    EXPECT_EQ(seen.frame, XClientOnScreen(client).marginsAdded(XFrameExtents(client))) << kNames[w];
    EXPECT_GT(seen.caption.height(), 0) << kNames[w] << " has a caption";
    EXPECT_TRUE(screen().contains(seen.frame)) << kNames[w] << " at " << seen.frame.x() << "," << seen.frame.y()
                                               << " " << seen.frame.width() << "x" << seen.frame.height();
    EXPECT_GT(seen.frame.top(), barBottom()) << kNames[w] << " covers the main bar";
  }

  // No sheet stacked above an open window covers any of its caption. A view
  // is left out as the one covering: it spans the screen's width and is
  // taller than the room a lower slot leaves, so it rises over the cascade
  // (seeing the whole view comes first).
  void expectTheCaptionsVisible(const std::vector<Window>& shown) {
    for (Window below : shown) {
      const Seen under = SeenOnScreen(window(below));
      for (Window above : shown) {
        if (above == below || IsView(above)) continue;
        const Seen over = SeenOnScreen(window(above));
        if (over.stackedAt < under.stackedAt) continue;
        EXPECT_FALSE(over.frame.intersects(under.caption))
            << kNames[above] << " (" << over.frame.y() << ") hides the caption of " << kNames[below] << " ("
            << under.caption.y() << ".." << under.caption.bottom() << ")";
      }
    }
  }
  std::vector<Window> shownWindows() {
    std::vector<Window> shown;
    for (Window w : {Network, Route, Segments, Objects, Geology, Profile, Plan})
      if (window(w).isVisible()) shown.push_back(w);
    return shown;
  }
};

// Every sheet of the main bar and both views, opened in a few orders: each
// one inside the screen and below the bar once it shows and still when all
// of them are open, no sheet hiding another's caption. The windows close
// again between the orders, as the user's caption button closes them.
TEST_F(UnderWindowManagerPlacement, TheSheetsAndViewsOpenInsideTheScreenBelowTheBar) {
  struct Case {
    const char* what;
    std::vector<Window> order;
  };
  const Case cases[] = {
      {"the bar's order", {Network, Route, Segments, Objects, Geology, Profile, Plan}},
      {"the views first", {Profile, Plan, Route, Segments, Objects, Geology, Network}},
      {"backwards", {Plan, Profile, Geology, Objects, Segments, Route, Network}},
      {"the route's group alone", {Route, Segments, Objects, Geology}},
      {"the views last, opened again", {Route, Segments, Objects, Geology, Network, Profile, Plan}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (Window w : c.order) {
      ASSERT_NO_FATAL_FAILURE(open(w));
      expectInsideTheScreenBelowTheBar(w);
    }
    for (Window w : c.order) expectInsideTheScreenBelowTheBar(w);
    expectTheCaptionsVisible(c.order);
    if (const char* dir = std::getenv("PROFILE_WM_SHOTS"))
      ShotOfTheScreen(dir, std::string("placement-") + std::to_string(&c - cases));
    for (auto w = c.order.rbegin(); w != c.order.rend(); ++w) ASSERT_NO_FATAL_FAILURE(close(*w));
  }
}

// Sheets closed and opened again while others stand open lower in the
// cascade: the sheet opened comes 20 pixels below the lowest open one,
// never onto it or above it with its caption hidden (GEOLOGIA opened again
// after ODCINKI closed used to land on OBIEKTY and hide its caption).
TEST_F(UnderWindowManagerPlacement, ASheetOpenedAgainLeavesTheCaptionsOfTheOpenSheetsVisible) {
  struct Step {
    Window window;
    bool opens;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    Window last, below;  // `last` opens 20 pixels below `below`
  };
  const Case cases[] = {
      {"a sheet higher in the cascade closed",
       {{Route, true}, {Segments, true}, {Objects, true}, {Geology, true}, {Segments, false}, {Geology, false},
        {Geology, true}},
       Geology, Objects},
      {"a view closed above a sheet",
       {{Profile, true}, {Plan, true}, {Network, true}, {Plan, false}, {Route, true}},
       Route, Network},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const Step& s : c.steps) ASSERT_NO_FATAL_FAILURE(s.opens ? open(s.window) : close(s.window));
    const std::vector<Window> shown = shownWindows();
    for (Window w : shown) expectInsideTheScreenBelowTheBar(w);
    expectTheCaptionsVisible(shown);
    EXPECT_EQ(SeenOnScreen(window(c.last)).frame.top(), SeenOnScreen(window(c.below)).frame.top() + 20)
        << kNames[c.last] << " below " << kNames[c.below];
    if (const char* dir = std::getenv("PROFILE_WM_SHOTS"))
      ShotOfTheScreen(dir, std::string("reopened-") + std::to_string(&c - cases));
    for (Window w : shown) ASSERT_NO_FATAL_FAILURE(close(w));
  }
}

}  // namespace
}  // namespace main_form_test
