#pragma once
// Controls a window makes when they are first needed rather than with the
// window: a window that stays closed at start-up costs the start nothing.
// Each such control is a LateControl member; reaching it through the member
// builds the window's late controls first, so the rest of the program and
// the tests find it as if it had been made with the window.

#include <array>
#include <cstddef>

namespace ui {

// What owns late controls: builds them, once; later calls do nothing.
class LateControlOwner {
 public:
  virtual void BuildLateControls() = 0;

 protected:
  ~LateControlOwner() = default;
};

template <class W>
class LateControl {
 public:
  explicit LateControl(LateControlOwner* owner) : owner_(owner) {}
  LateControl(const LateControl&) = default;
  // Set while the owner builds its late controls.
  LateControl& operator=(W* control) {
    control_ = control;
    return *this;
  }
  W* get() const {
    owner_->BuildLateControls();
    return control_;
  }
  operator W*() const { return get(); }
  W* operator->() const { return get(); }
  W& operator*() const { return *get(); }

 private:
  LateControlOwner* owner_;
  W* control_ = nullptr;
};

// A row of late controls of one kind (edits of a panel, items of a radio
// group): reaching any of them builds the owner's late controls.
template <class W, std::size_t N>
class LateControlArray {
 public:
  explicit LateControlArray(LateControlOwner* owner) : owner_(owner) {}
  LateControlArray(const LateControlArray&) = default;
  // Filled while the owner builds its late controls.
  W*& slot(std::size_t i) { return controls_[i]; }
  const std::array<W*, N>& all() const {
    owner_->BuildLateControls();
    return controls_;
  }
  operator const std::array<W*, N>&() const { return all(); }
  W* operator[](std::size_t i) const { return all()[i]; }
  static constexpr std::size_t size() { return N; }
  auto begin() const { return all().begin(); }
  auto end() const { return all().end(); }

 private:
  LateControlOwner* owner_;
  std::array<W*, N> controls_{};
};

}  // namespace ui
