#pragma once
// Controls a window makes when they are first needed rather than with the
// window: a window that stays closed at start-up costs the start nothing.
// Each such control is a LateControl member; reaching it through the member
// builds the window's late controls first, so the rest of the program and
// the tests find it as if it had been made with the window.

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

}  // namespace ui
