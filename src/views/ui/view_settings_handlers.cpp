// The handlers of the settings strip: each stores its value where it is
// kept and regenerates the drawing, or only repaints it.

#include "computation/route_terrain_cursor.h"
#include <QSignalBlocker>

#include "database/data_modules.h"
#include "database/number_text.h"
#include "database/option_bits.h"
#include "database/services/view_regeneration.h"
#include "forms/segment_options.h"
#include "output/ui/generator_form.h"
#include "windows/window_context.h"
#include "views/ui/print_panel.h"
#include "views/ui/view_panes.h"
#include "views/ui/view_window.h"
#include "views/view_settings.h"

namespace views {

namespace {

// Answers the controls of the settings strip: a changed value goes into the current project or
// profile record, and the drawing is then regenerated or repainted. Many handlers split on
// IsPlan(), because a switch that needs just a repaint on the plan rebuilds the drawing on the
// profile. Project writes pass through storeProjectField, which does nothing without an open,
// non-empty project table. The shared busy flag, held by BusyScope, marks changes made by the
// program, and handlers that test busy() ignore them. Where a handler holds the flag and then
// regenerates, the hold ends first.
QString qs(const std::string& text) { return QString::fromStdString(text); }

// "Stały poziom porównawczy" of the project switches.
constexpr database::OptionBit kConstantComparisonLevel = database::option::CB1101;

}  // namespace

bool TFormView::busy() const { return app_.state.BusyFlag != 0; }

bool TFormView::projectOpen() const {
  return app_.dm && app_.dm->Projekty.isOpen() && !app_.dm->Projekty.isEmpty();
}

// A record already in edit mode is not reopened, so values pending there are posted together with
// this field. An open ProjektyPom reads its rows again after the post.
void TFormView::storeProjectField(const char* field, const db::Value& value) {
  if (!projectOpen()) return;
  db::Dataset& p = app_.dm->Projekty;
  if (!p.isEditing()) p.edit();
  p.field(field).setValue(value);
  p.post();
  if (app_.dp && app_.dp->ProjektyPom.isOpen()) app_.dp->ProjektyPom.refresh();
}

// Does nothing while no regeneration service is set. On the plan `extents` has no effect; on the
// profile it fills both extent arguments, so true passes (0, 1, 1) and false passes (0, 0, 0).
void TFormView::regenerate(bool extents) {
  if (!regeneration_) return;
  if (IsPlan())
    regeneration_->RegeneratePlanView(std::nullopt, false);
  else
    regeneration_->RegenerateProfileView(0, extents ? 1 : 0, extents ? 1 : 0);
}

void TFormView::RepaintView() {
  FillProfileValues();
  panes_->RequestRepaint();
  print_->RepaintPreview();
}

void TFormView::LoadProjectSettings() {
  if (IsPlan() || !projectOpen()) return;
  // Setting the controls can fire their change signals; under the hold CB1101Click returns at once
  // instead of storing the loaded value again.
  database::BusyScope hold(app_.state);
  db::Dataset& p = app_.dm->Projekty;
  CmBoxSkalaX->setCurrentIndex(ScaleItemOfDenominator(static_cast<std::int32_t>(p.field("N15").asInteger())));
  const std::int64_t vertical = p.field("N16").asInteger();
  // A stored 50 shows as 50, while 0 or a negative number shows as 100.
  SkalaY->setText(vertical > 0 ? QString::number(vertical) : QStringLiteral("100"));
  const std::int64_t detail = p.field("N12").asInteger();
  // A detail level outside 0 to 3 falls back to the first item, so a stored 4 selects item 0.
  CmBoxRysunek->setCurrentIndex(detail >= 0 && detail <= 3 ? static_cast<int>(detail) : 0);
  CB1101->setChecked(database::IsOptionSet(app_.drawingConfig.optionFlags, kConstantComparisonLevel));
}

void TFormView::FillProfileValues() {
  const bool profile = app_.dm && app_.dm->Profile.isOpen() && !app_.dm->Profile.isEmpty();
  // Replacing cells makes the table emit change signals; blocking them keeps a refill from looking
  // like typed input.
  const QSignalBlocker quiet(DBGrid3);
  const char* fields[] = {"N8", "N17"};
  for (int c = 0; c < 2; ++c) {
    QString text;
    // N8 gets 2 decimals and N17 gets 3; a null field leaves its cell empty.
    if (profile && !app_.dm->Profile.field(fields[c]).isNull())
      text = qs(database::FloatToFixed8(app_.dm->Profile.field(fields[c]).asFloat(), database::Decimals(c == 0 ? 2 : 3)));
    DBGrid3->setItem(0, c, new QTableWidgetItem(text));
  }
}

void TFormView::ProfileValueEdited(int column) {
  if (busy() || !app_.dm || !app_.dm->Profile.isOpen() || app_.dm->Profile.isEmpty()) return;
  QTableWidgetItem* item = DBGrid3->item(0, column);
  if (!item) return;
  db::Dataset& p = app_.dm->Profile;
  const char* field = column == 0 ? "N8" : "N17";
  // The text is copied before FillProfileValues runs, because that call replaces the item and the
  // table deletes the old one.
  const std::string typed = item->text().toStdString();
  if (!p.isEditing()) p.edit();
  // An emptied cell stores null, not zero, and the refill below shows it empty again.
  if (typed.empty())
    p.field(field).clear();
  else
    p.field(field).setAsFloat(database::ParseFloatText(typed));
  p.post();
  FillProfileValues();
}

void TFormView::ApplyDrawingSettings(output::DrawingView& view) const {
  view.viewKind = viewKind_;
  // A list without a selection reports -1; the view then gets 0.
  view.detailLevel = std::max(0, CmBoxRysunek->currentIndex());
  view.scopeChoice = std::max(0, RGTrasa->itemIndex());
  view.wholeRoute = CBTrasa->isChecked();
}

void TFormView::CmBoxSkalaXChange() {
  if (IsPlan()) {
    if (generator_) generator_->RGSkalaClick();
  } else {
    database::BusyScope hold(app_.state);
    storeProjectField("N15", db::Value::integer(ScaleDenominatorOfItem(CmBoxSkalaX->currentIndex())));
  }
  // The scale is taken from the list and the project record, so N15 has to be stored before this
  // call and the drawing regenerated after it.
  panes_->UpdateDrawingScale();
  if (IsPlan()) {
    if (regeneration_) regeneration_->RegeneratePlanView(std::nullopt, true);
    // The fit comes after the regeneration so that it works on the drawing at the new scale.
    panes_->ZoomAll();
  } else {
    regenerate(true);
    print_->RepaintPreview();
  }
  RGPaint->setFocus();
}

void TFormView::SkalaYEnter() {
  const VerticalScaleEntry entry = VerticalScaleFromEntry(SkalaY->text().toStdString());
  // The field takes back the text that belongs to the value stored in N16, so the two agree after
  // an odd entry.
  SkalaY->setText(qs(entry.text));
  storeProjectField("N16", db::Value::integer(entry.stored));
  print_->RepaintPreview();
}

void TFormView::CmBoxRysunekChange() {
  if (IsPlan()) {
    const int item = CmBoxRysunek->currentIndex();
    if (generator_) generator_->CBox3D->setEnabled(item == 0 || item == 1);
    regenerate(false);
  } else {
    {
      // The hold covers just the write; the inner block ends it before the regeneration.
      database::BusyScope hold(app_.state);
      storeProjectField("N12", db::Value::integer(std::max(0, CmBoxRysunek->currentIndex())));
    }
    regenerate(false);
    print_->RepaintPreview();
  }
  RGPaint->setFocus();
}

void TFormView::RGTrasaClick() {
  const int item = std::max(0, RGTrasa->itemIndex());
  setWindowTitle(qs(ScopeCaption(item)));
  if (IsPlan()) {
    CBPZ->setVisible(item == 0);
    RepaintView();
    return;
  }
  CBTrasa->setEnabled(VariantSwitchesEnabled(item));
  CBBiezacy->setEnabled(VariantSwitchesEnabled(item));
  const RangeLabels labels = RangeLabelsOf(item);
  LabelPZ1->setText(QString::fromUtf8(labels.from));
  LabelPZ2->setText(QString::fromUtf8(labels.to));
  // The numbers listed belong to the previous scope, so both lists are emptied and left without a
  // choice until FillRangeList offers new ones.
  for (QComboBox* c : {CmBoxPZ1, CmBoxPZ2}) {
    c->clear();
    c->setCurrentIndex(-1);
  }
  LabelKol->setEnabled(ColumnCountEnabled(item));
  SNrKol->setEnabled(ColumnCountEnabled(item));
  // Rows depend on the column count as well as the scope, which is why SNrChange repeats this test
  // when SNrKol changes.
  LabelRow->setEnabled(RowCountEnabled(item, SNrKol->value()));
  SNrRow->setEnabled(RowCountEnabled(item, SNrKol->value()));
  regenerate(true);
  print_->RepaintPreview();
}

void TFormView::CBTrasaClick() {
  if (busy()) return;
  if (IsPlan())
    RepaintView();
  else
    regenerate(true);
  print_->RepaintPreview();
}

void TFormView::CBPZClick() {
  const bool on = CBPZ->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{LabelPZ1, CmBoxPZ1, LabelPZ2, CmBoxPZ2}) w->setEnabled(on);
  if (IsPlan())
    RepaintView();
  else
    regenerate(true);
}

void TFormView::CmBoxPZChange() {
  regenerate(true);
  print_->RepaintPreview();
}

// Collects the numbers the current scope offers, narrows them by the choice in the other list, and
// refills this list while trying to keep its own choice. Without an open, non-empty profile table
// the collected set stays empty.
void TFormView::FillRangeList(bool first) {
  QComboBox* list = first ? CmBoxPZ1 : CmBoxPZ2;
  QComboBox* other = first ? CmBoxPZ2 : CmBoxPZ1;
  const QString kept = list->currentText();
  std::vector<std::string> all;
  if (app_.dp && app_.dm && app_.dm->Profile.isOpen() && !app_.dm->Profile.isEmpty()) {
    database::TDP& dp = *app_.dp;
    dp.LocateWorkProject();
    dp.LocateWorkProfile();
    const int scope = std::max(0, RGTrasa->itemIndex());
    if (scope == kScopeProfile) {
      for (dp.TrasaPom.first(); !dp.TrasaPom.eof(); dp.TrasaPom.next())
        all.push_back(dp.TrasaPom.field("N11").asString());
    } else {
      db::Dataset& current = app_.dm->Profile;
      const std::int64_t collector = current.field("N1").asInteger();
      const std::int64_t profile = current.field("N2").asInteger();
      const std::int64_t route = current.field("N3").asInteger();
      // A second dataset walks the same table, so the user's current profile record stays where it
      // is.
      db::Dataset walk(app_.dm->session(), current.folder(), current.tableName());
      walk.open();
      const std::int64_t project = app_.dm->Projekty.field("N0").asInteger();
      for (walk.first(); !walk.eof(); walk.next()) {
        if (walk.field("N0").asInteger() != project) continue;
        if (scope == kScopeBranches) {
          // The direct branches of the current profile.
          const bool branch = profile != 0 ? walk.field("N1").asInteger() == collector &&
                                                 walk.field("N2").asInteger() == profile &&
                                                 walk.field("N3").asInteger() > route
                                           : walk.field("N1").asInteger() == collector &&
                                                 walk.field("N2").asInteger() > 0;
          if (!branch || walk.field("N6").asInteger() != profile || walk.field("N7").asInteger() != route) continue;
        }
        all.push_back(std::to_string(walk.field("N4").asInteger()));
      }
    }
    dp.LocateWorkProfile();
  }
  const std::string otherChoice = other->currentText().toStdString();
  const std::vector<std::string> offered = first ? FromRangeList(all, otherChoice) : ToRangeList(all, otherChoice);
  list->clear();
  for (const std::string& s : offered) list->addItem(qs(s));
  // findText gives -1 when the old choice is no longer offered, which leaves the list without a
  // selection.
  list->setCurrentIndex(list->findText(kept));
}

void TFormView::SNrChange(QSpinBox* spin) {
  if (busy()) return;
  // The spin boxes go down to -1, so a step below 0 arrives here. Setting 0 fires the signal
  // again, and the hold makes that nested call return at once.
  if (spin->value() < 0) {
    database::BusyScope hold(app_.state);
    spin->setValue(0);
    return;
  }
  if (spin == SNrKol) {
    const int item = std::max(0, RGTrasa->itemIndex());
    LabelRow->setEnabled(RowCountEnabled(item, SNrKol->value()));
    SNrRow->setEnabled(RowCountEnabled(item, SNrKol->value()));
  }
  if (IsPlan())
    RepaintView();
  else
    regenerate(true);
  print_->RepaintPreview();
}

void TFormView::CB1101Click() {
  if (busy() || !projectOpen() || !app_.dp) return;
  {
    database::BusyScope hold(app_.state);
    if (app_.statusHint) app_.statusHint->HideStatusHint();
    const bool on = CB1101->isChecked();
    const int row = kConstantComparisonLevel.row;
    // Changes one bit of the row's word; the other options in that row keep their values.
    const std::int32_t word =
        database::option::withBit(app_.drawingConfig.optionFlags[row], kConstantComparisonLevel, on);
    const auto project = static_cast<std::int32_t>(app_.dm->Projekty.field("N0").asInteger());
    forms::StoreOptionFlags(app_.dm->CfgDwgAll, app_.drawingConfig, project, row, word);
    database::TDP& dp = *app_.dp;
    dp.LocateWorkProject();
    // The switch applies to the whole project, so the level is recomputed for each profile in
    // ProfilePom and not just for the current one.
    for (dp.ProfilePom.first(); !dp.ProfilePom.eof(); dp.ProfilePom.next())
      computation::ComputeReferenceLevel(
          computation::RouteTerrainCursorsOf(dp, app_.messages, app_.drawingConfig.optionFlags), on);
    // These open tables may still show values from before the recomputation.
    for (db::Dataset* t : {&app_.dm->Trasa, &app_.dm->Profile})
      if (t->isOpen()) t->refresh();
    dp.LocateWorkProfile();
  }
  regenerate(false);
  print_->RepaintPreview();
}

void TFormView::CBInfoClick() {
  if (IsPlan()) {
    RepaintView();
    return;
  }
  if (!app_.statusHint) return;
  // The hint is built from the extent at the moment of the click.
  if (CBInfo->isChecked())
    app_.statusHint->ShowStatusHint(database::HintKind::Notice, FrameLengthHint(panes_->ExtentMaxX()));
  else
    app_.statusHint->HideStatusHint();
}

void TFormView::SBDrukujClick() {
  if (!SBDrukuj->isChecked()) {
    print_->HidePanels();
    return;
  }
  ShowSidePanel(12);
  // Checked again so that the button is down whatever ShowSidePanel did to it.
  SBDrukuj->setChecked(true);
  print_->OpenPanel();
}

}  // namespace views
