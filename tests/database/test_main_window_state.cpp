/*
 * BusyScope sets the window state's BusyFlag to 1 while it lives and its destructor puts back the
 * value it found, so nested scopes and exceptions leave the flag as it was.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "database/main_window_state.h"

using database::BusyScope;
using database::MainWindowState;

TEST(BusyScope, RestoresThePreviousValueAlsoOnExceptions) {
  MainWindowState state;
  {
    BusyScope outer(state);
    EXPECT_EQ(state.BusyFlag, 1);
    {
      BusyScope inner(state);
      EXPECT_EQ(state.BusyFlag, 1);
    }
    EXPECT_EQ(state.BusyFlag, 1);  // the inner scope does not clear the outer one
  }
  EXPECT_EQ(state.BusyFlag, 0);
  try {
    BusyScope scope(state);
    throw std::runtime_error("abort");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(state.BusyFlag, 0);
}
