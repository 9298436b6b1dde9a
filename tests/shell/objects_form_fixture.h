#pragma once
// The objects form as the program makes it, over a real data folder: a
// sheet of the main window, plugged into the data modules' table events,
// with the file commands bound to scripted dialogs.

#include <functional>
#include <memory>

#include "database/main_window_state.h"
#include "forms/ui/objects_form.h"
#include "main_window_fixture.h"
#include "shell/ui/sheet_windows.h"
#include "shell/ui/startup_windows.h"
#include "support/project_file_recorders.h"

namespace main_form_test {

class ObjectsFormFolder : public MainWindowFolder {
 protected:
  void SetUp() override {
    MainWindowFolder::SetUp();
    app_->fileActions = shell::ProjectFileActions{};
    window_->form().BindProjectFileCommands(save_, open_);
    form = std::make_unique<forms::TFormObiekty>(app_->windowContext(), window_->sheets());
    window_->sheets().RegisterSheet(shell::sheet::Objects, form.get());
    shell::PlugObjectsForm(window_->form().FormsPlug(), *form);
    showAndStart();
    settle();
  }
  void TearDown() override {
    window_->sheets().RegisterSheet(shell::sheet::Objects, nullptr);
    form.reset();
    MainWindowFolder::TearDown();
  }
  // Put in as the program's bulk work puts records (no table events); `more`
  // writes the fields a test needs besides id, chainage and kind.
  void addObject(const char* id, double mb, const char* typ,
                 const std::function<void(db::Dataset&)>& more = nullptr) {
    database::BusyScope busy(app_->state);
    db::Dataset& o = app_->dm->Obiekty;
    o.append();
    o.field("N9").setAsString(id);
    o.field("N8").setAsFloat(mb);
    o.field("N32").setAsString(typ);
    if (more) more(o);
    o.post();
  }
  db::Dataset& objects() { return app_->dm->Obiekty; }

  support::SaveDialogScript save_;
  support::OpenDialogScript open_;
  std::unique_ptr<forms::TFormObiekty> form;
};

}  // namespace main_form_test
