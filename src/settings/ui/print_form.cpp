/*
 * Builds the print dialog for the listings, keeps its controls in step with the configuration row
 * and the project's "N37", and runs one output. Construction creates the widgets and binds them to
 * configuration fields; each showing loads the stored values while BusyFlag is raised, so that
 * handlers testing the flag do not write them back. After that a click is stored at once, and the
 * handlers for range, list and content enable or lock each other's controls. BBOKClick settles the
 * group and RunListingOutput posts pending edits, reads the settings, prints or writes, and closes
 * the dialog.
 */
#include "settings/ui/print_form.h"

#include <QCoreApplication>
#include <QFontDialog>
#include <QPrinter>
#include <QShowEvent>
#include <ctime>

#include "database/work_cursors.h"
#include "forms/ui/help_callouts.h"
#include "platform/db/dataset.h"
#include "platform/ui/event_guard.h"
#include "settings/listing_pages.h"
#include "settings/listing_text.h"
#include "settings/ui/qt_listing_printer.h"

namespace settings {
namespace {

QString u8(const std::string& s) { return QString::fromStdString(s); }
QString u8(const char* s) { return QString::fromUtf8(s); }

// Hands the widget back so that creating, naming and assigning fit in one expression; ownership
// stays with the Qt parent given to the constructor.
template <typename W>
W* named(W* w, const char* name) {
  w->setObjectName(QString::fromLatin1(name));
  return w;
}

QCheckBox* check(QWidget* parent, const char* name, const char* text, int x, int y, int w = 200) {
  auto* b = named(new QCheckBox(u8(text), parent), name);
  b->setGeometry(x, y, w, 22);
  return b;
}

// Three bands stacked downwards: the top panel takes 0 to 150, the range 155 to 250, the content
// 255 to 465. FormShow ends the dialog below one of them, so a band that changes height must move
// those under it.
constexpr int kTopHeight = 150, kRangeTop = 155, kRangeHeight = 95, kControlTop = 255, kControlHeight = 210;
constexpr int kPanelWidth = 900;

}  // namespace

TFormPrint::TFormPrint(PrintFormContext ctx, QWidget* parent) : QDialog(parent), ctx_(std::move(ctx)) {
  setObjectName(QStringLiteral("FormPrint"));
  setWindowTitle(u8("Ustawienia drukowania"));
  // Closing also deletes the dialog, so it has to be created on the heap and a pointer to it must
  // not be used once it has closed.
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(true);
  // Base font of the printer output until BBFontyClick replaces it; it lives as long as the dialog
  // and is not stored in the configuration.
  font = QFont(QStringLiteral("DejaVu Sans"), 9);
  build();
}

TFormPrint::~TFormPrint() = default;

void TFormPrint::build() {
  PanelAll = named(new QWidget(this), "PanelAll");
  PanelAll->setGeometry(0, 0, kPanelWidth, kControlTop + kControlHeight);
  // Laid on the main window for the help overlay, it hides what is under it.
  PanelAll->setAutoFillBackground(true);
  PanelTop = named(new QWidget(PanelAll), "PanelTop");
  PanelTop->setGeometry(0, 0, kPanelWidth, kTopHeight);

  RGZapis = new ui::RadioGroup("RGZapis", u8("Rodzaj wydruku"), {u8("Drukarka"), u8("Plik GDR"), u8("Plik TXT")},
                               PanelTop);
  RGZapis->setGeometry(10, 8, 250, 104);
  auto* fileLabel = named(new QLabel(u8("Nazwa pliku:"), PanelTop), "LabelPlik");
  fileLabel->setGeometry(10, 120, 85, 22);
  FileEdit = named(new QLineEdit(PanelTop), "FileEdit");
  FileEdit->setGeometry(95, 120, 165, 22);

  GBOpcjePrint = named(new QGroupBox(u8("Format wydruku"), PanelTop), "GBOpcjePrint");
  GBOpcjePrint->setGeometry(270, 8, 300, 134);
  DBCBNgPrint = check(GBOpcjePrint, "DBCBNgPrint", "brak nagłówka", 10, 22, 140);
  DBCBSiatkaPrint = check(GBOpcjePrint, "DBCBSiatkaPrint", "brak siatki", 10, 48, 140);
  DBCBProfilePrint = check(GBOpcjePrint, "DBCBProfilePrint", "osobne strony", 10, 74, 140);
  DBRadioOdstep = new ui::RadioGroup("DBRadioOdstep", u8("Odstęp"), {u8("pojedynczy"), u8("1.5 wiersza")}, GBOpcjePrint);
  DBRadioOdstep->setGeometry(155, 16, 135, 72);
  BBFonty = named(new QPushButton(u8("Czcionka"), GBOpcjePrint), "BBFonty");
  BBFonty->setGeometry(155, 96, 135, 28);

  GBOpcjeTxt = named(new QGroupBox(u8("Format pliku tekstowego"), PanelTop), "GBOpcjeTxt");
  // Same rectangle as GBOpcjePrint on purpose: RGZapisClick shows one of the two and hides the
  // other.
  GBOpcjeTxt->setGeometry(270, 8, 300, 134);
  DBCBNgTxt = check(GBOpcjeTxt, "DBCBNgTxt", "brak nagłówka", 10, 20, 140);
  DBCBSiatkaTxt = check(GBOpcjeTxt, "DBCBSiatkaTxt", "brak siatki", 150, 20, 140);
  DBCBPlansza = check(GBOpcjeTxt, "DBCBPlansza", "wszystkie pola w jednej linii", 10, 44, 280);
  DBCBFormatTxt = check(GBOpcjeTxt, "DBCBFormatTxt", "ograniczenie tekstu:", 10, 70, 160);
  DBRadioOgranicznik =
      new ui::RadioGroup("DBRadioOgranicznik", QString(), {u8("apostrof"), u8("cudzysłów")}, GBOpcjeTxt);
  DBRadioOgranicznik->setGeometry(170, 64, 120, 62);

  DBRadioAUTO = new ui::RadioGroup("DBRadioAUTO", u8("Wartości"),
                                   {u8("bezwzględne"), u8("ekranowe"), u8("użytkownika")}, PanelTop);
  DBRadioAUTO->setGeometry(580, 8, 160, 104);

  BBOK = named(new QPushButton(u8("Wykonaj"), PanelTop), "BBOK");
  BBOK->setGeometry(760, 12, 125, 30);
  BBCancel = named(new QPushButton(u8("Przerwij..."), PanelTop), "BBCancel");
  BBCancel->setGeometry(760, 48, 125, 30);
  // Stays disabled except while a printer run is going on, when RunListingOutput swaps it with
  // BBClose.
  BBCancel->setEnabled(false);
  BBClose = named(new QPushButton(u8("Zamknij"), PanelTop), "BBClose");
  BBClose->setGeometry(760, 84, 125, 30);

  GBZakres = named(new QGroupBox(u8("Zakres wydruku"), PanelAll), "GBZakres");
  GBZakres->setGeometry(0, kRangeTop, kPanelWidth, kRangeHeight);
  RGZakres2 = new ui::RadioGroup("RGZakres2", QString(),
                                 {u8("projekt"), u8("sieć"), u8("odgałęzienie"), u8("profil bieżący")}, GBZakres, true);
  RGZakres2->setGeometry(10, 16, 600, 34);
  const char* explanations[] = {"wszystkie profile", "kolektor + odgał. + przył.", "odgał. + przył.", "jeden profil"};
  for (int i = 0; i < 4; ++i) {
    auto* l = new QLabel(u8(explanations[i]), GBZakres);
    // Each explanation sits under its radio item in steps of 148 pixels; the third (i = 2) starts
    // at 20 + 296 = 316.
    l->setGeometry(20 + i * 148, 46, 145, 16);
    QFont small = l->font();
    small.setPointSize(7);
    l->setFont(small);
  }
  CBLpProfil2 = check(GBZakres, "CBLpProfil2", "Dokładnie:", 10, 66, 90);
  DBEdit2 = named(new QLineEdit(GBZakres), "DBEdit2");
  DBEdit2->setGeometry(105, 66, 420, 22);
  // Limits what can be typed; numbers picked from the list go through AddToProfileList instead,
  // which answers TooLong.
  DBEdit2->setMaxLength(static_cast<int>(kProfileListWidth));
  SBLBox2 = named(new QToolButton(GBZakres), "SBLBox2");
  SBLBox2->setText(u8("Lista profili ..."));
  SBLBox2->setCheckable(true);
  SBLBox2->setGeometry(680, 22, 150, 28);
  LBoxProfil = named(new QListWidget(PanelAll), "LBoxProfil");
  // Covers the right 180 pixels of the top panel, buttons included, while it is shown. It is a
  // child of PanelAll and not of PanelTop, so raise() can bring it above that panel.
  LBoxProfil->setGeometry(kPanelWidth - 180, 0, 180, kTopHeight);
  LBoxProfil->hide();

  PanelControl = named(new QWidget(PanelAll), "PanelControl");
  PanelControl->setGeometry(0, kControlTop, kPanelWidth, kControlHeight);
  auto* title = named(new QLabel(u8("DANE UŻYTKOWNIKA:"), PanelControl), "LabelDane");
  title->setGeometry(10, 30, 200, 22);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  RGZawartosc = new ui::RadioGroup("RGZawartosc", u8("Zawartość wydruku"),
                                   {u8("Sieć"), u8("Trasa"), u8("Odcinki"), u8("Obiekty")}, PanelControl, true);
  RGZawartosc->setGeometry(440, 10, 330, 56);
  CBAll = check(PanelControl, "CBAll", "Całość", 790, 28, 90);
  const int lefts[] = {10, 230, 450, 670};
  // Boxes[g] is filled in the order of ListingBoxesOf(g). loadControls and BoxMasks pair box i
  // with entry i of that list, so the order must not be changed here alone.
  for (int g = 0; g < kListingDialogGroups; ++g) {
    GroupBoxes[static_cast<std::size_t>(g)] = new QGroupBox(u8(ListingGroupTitle(g)), PanelControl);
    GroupBoxes[static_cast<std::size_t>(g)]->setGeometry(lefts[g], 74, 210, 130);
    int y = 18;
    for (const ListingBox& b : ListingBoxesOf(g)) {
      QCheckBox* box = check(GroupBoxes[static_cast<std::size_t>(g)], "CBGroup", b.caption, 10, y, 190);
      // Replaces the placeholder name with one made of group and bit: group 1 with bit 4 gives
      // "CB1_4".
      box->setObjectName(QStringLiteral("CB%1_%2").arg(g).arg(b.bit));
      Boxes[static_cast<std::size_t>(g)].push_back(box);
      y += 22;
      // QCheckBox::clicked comes from the user's action and not from setChecked, so loading the
      // boxes does not run GroupBoxClick.
      connect(box, &QCheckBox::clicked, this, ui::Guarded([this, g](bool) { GroupBoxClick(g); }));
    }
  }
  resize(kPanelWidth, kControlTop + kControlHeight + 10);

  namespace cfg = database::cfg;
  // A control bound here is both loaded by loadControls and stored when clicked. The range and the
  // exact-list box are left out because their handlers also lock other controls, and FormShow
  // loads them itself.
  bindCheck(DBCBNgPrint, cfg::ListingNoHeader);
  bindCheck(DBCBSiatkaPrint, cfg::ListingNoGrid);
  bindCheck(DBCBProfilePrint, cfg::ListingSeparatePages);
  bindRadio(DBRadioOdstep, cfg::ListingLineSpacing);
  bindRadio(DBRadioAUTO, cfg::ListingValues);
  bindCheck(DBCBNgTxt, cfg::TextExportNoHeader);
  bindCheck(DBCBSiatkaTxt, cfg::TextExportNoGrid);
  bindCheck(DBCBFormatTxt, cfg::TextExportDelimited);
  bindRadio(DBRadioOgranicznik, cfg::TextExportDelimiter);
  bindCheck(DBCBPlansza, cfg::TextExportOneLine);

  RGZapis->clicked = ui::Guarded([this](int) { RGZapisClick(); });
  // A second connection beside the one made by bindCheck. Qt calls them in the order of
  // connection, so the value is stored first and the delimiter choice enabled afterwards.
  connect(DBCBFormatTxt, &QCheckBox::clicked, this, ui::Guarded([this](bool) { DBCBFormatTxtClick(); }));
  RGZakres2->clicked = ui::Guarded([this](int) { RGZakres2Click(); });
  connect(CBLpProfil2, &QCheckBox::clicked, this, ui::Guarded([this](bool) { CBLpProfil2Click(); }));
  connect(SBLBox2, &QToolButton::clicked, this, ui::Guarded([this](bool) { SBLBox2Click(); }));
  connect(LBoxProfil, &QListWidget::itemClicked, this,
          ui::Guarded([this](QListWidgetItem* item) { LBoxProfilClick(LBoxProfil->row(item)); }));
  // Leaving the field fires this even when nothing was typed, so an unchanged list is dropped
  // before edit() and the project row is not posted for nothing. Without a project the text goes
  // nowhere.
  connect(DBEdit2, &QLineEdit::editingFinished, this, ui::Guarded([this] {
            db::Dataset& p = ctx_.projects;
            if (!p.isOpen() || p.isEmpty()) return;
            const std::string list = DBEdit2->text().toStdString();
            if (p.field("N37").asString() == list) return;
            p.edit();
            p.field("N37").setAsString(list);
            p.post();
          }));
  RGZawartosc->clicked = ui::Guarded([this](int) { RGZawartoscClick(); });
  connect(CBAll, &QCheckBox::clicked, this, ui::Guarded([this](bool) { CBAllClick(); }));
  connect(BBFonty, &QPushButton::clicked, this, ui::Guarded([this](bool) { BBFontyClick(); }));
  connect(BBOK, &QPushButton::clicked, this, ui::Guarded([this](bool) { BBOKClick(); }));
  connect(BBCancel, &QPushButton::clicked, this, ui::Guarded([this](bool) { BBCancelClick(); }));
  connect(BBClose, &QPushButton::clicked, this, ui::Guarded([this](bool) { close(); }));
}

// --- the configuration row ------------------------------------------------------------

int TFormPrint::configInt(database::ConfigInt field) const { return ctx_.config.integerOr(field, 0); }

// Writes and posts only a value that differs, so repeated calls are cheap. It does not look at
// BusyFlag: callers that must stay quiet during loading test it themselves, while FormShow stores
// its preselected bit with the flag raised.
void TFormPrint::storeInt(database::ConfigInt field, int value) {
  if (ctx_.config.integer(field) == value) return;
  ctx_.config.setInteger(field, value);
  ctx_.config.post();
}

// Remembers the pair for loadControls and stores later clicks as 1 or 0. The box must live as long
// as the dialog, since the plain pointer is kept.
void TFormPrint::bindCheck(QCheckBox* box, database::ConfigInt field) {
  checks_.emplace_back(box, field);
  connect(box, &QCheckBox::clicked, this, ui::Guarded([this, field](bool on) {
            if (ctx_.state.BusyFlag == 0) storeInt(field, on ? 1 : 0);
          }));
}

// Stores the zero-based item index. The group's handler is assigned rather than connected, so a
// group bound here must not be given another handler later, or its choice would no longer be
// stored.
void TFormPrint::bindRadio(ui::RadioGroup* group, database::ConfigInt field) {
  radios_.emplace_back(group, field);
  group->clicked = ui::Guarded([this, field](int index) {
    if (ctx_.state.BusyFlag == 0) storeInt(field, index);
  });
}

void TFormPrint::loadControls() {
  for (auto& [box, field] : checks_) box->setChecked(configInt(field) == 1);
  for (auto& [group, field] : radios_) {
    const int v = configInt(field);
    // A stored number outside the group shows the first item: 5 in a group of two becomes item 0.
    // The row keeps its 5 until the user clicks.
    group->setItemIndex(v >= 0 && v < group->count() ? v : 0);
  }
  for (int g = 0; g < kListingDialogGroups; ++g) {
    // Dialog groups count from 0 and the configuration's from 1, hence g + 1. The field holds a
    // bit mask: 5 ticks the boxes with bits 1 and 4.
    const auto mask = static_cast<std::uint32_t>(configInt(database::cfg::listingGroup(g + 1)));
    const auto& boxes = ListingBoxesOf(g);
    for (std::size_t i = 0; i < boxes.size(); ++i)
      Boxes[static_cast<std::size_t>(g)][i]->setChecked((mask & boxes[i].bit) != 0);
  }
}

// Reads the boxes themselves and not the stored masks, and counts ticked boxes even when they are
// disabled. Boxes with bits 1 and 4 ticked give 5 for their group; a group with none gives 0.
std::array<std::uint32_t, kListingDialogGroups> TFormPrint::BoxMasks() const {
  std::array<std::uint32_t, kListingDialogGroups> masks{};
  for (int g = 0; g < kListingDialogGroups; ++g) {
    const auto& boxes = ListingBoxesOf(g);
    for (std::size_t i = 0; i < boxes.size(); ++i)
      if (Boxes[static_cast<std::size_t>(g)][i]->isChecked()) masks[static_cast<std::size_t>(g)] |= boxes[i].bit;
  }
  return masks;
}

// --- show and activation ---------------------------------------------------------------

void TFormPrint::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for instance on restoring a minimised
  // window, and must not reload the controls. Placing comes last because FormShow has fixed the
  // height by then.
  if (!event->spontaneous()) ui::RunGuarded([this] {
      FormShow();
      FormActivate();
      if (ctx_.placeDialog) ctx_.placeDialog(*this);
    });
}

void TFormPrint::FormShow() {
  {
    // Covers the loading only. The scope ends before CBLpProfil2Click, whose call to
    // RGZakres2Click may store the range again.
    database::BusyScope busy(ctx_.state);
    loadControls();
    const int range = configInt(database::cfg::ListingRange);
    // Only 0 to 3 are items; anything else shows the whole project. Unless BusyFlag is still
    // raised by a caller, CBLpProfil2Click below then writes that 0 back to the row.
    RGZakres2->setItemIndex(range >= 0 && range <= 3 ? range : 0);
    CBLpProfil2->setChecked(configInt(database::cfg::ListingExactNumbering) == 1);
    db::Dataset& p = ctx_.projects;
    const bool project = p.isOpen() && !p.isEmpty();
    const std::string id = project ? p.field("N9").asString() : std::string();
    FileEdit->setText(u8(id.empty() ? std::string("dane") : id));
    DBEdit2->setText(u8(project ? p.field("N37").asString() : std::string()));
  }
  CBLpProfil2Click();
  // A group of 0 or more means the open form fixes the content: the content panel is hidden and
  // the caption replaced. A negative group leaves the choice to the user.
  const ListingPreselection pre = PreselectByForm(ctx_.forms);
  {
    database::BusyScope busy(ctx_.state);
    if (pre.group >= 0) {
      setWindowTitle(u8(pre.caption));
      RGZawartosc->setItemIndex(pre.group);
      PanelControl->hide();
      if (pre.bit != 0) {
        const database::ConfigInt field = database::cfg::listingGroup(pre.group + 1);
        // Adds the form's listing to those already stored instead of replacing them: a stored 2
        // with bit 4 becomes 6.
        storeInt(field, configInt(field) | static_cast<int>(pre.bit));
      }
    } else {
      setWindowTitle(u8("Ustawienia drukowania"));
      RGZawartosc->setItemIndex(-1);
      PanelControl->show();
    }
    // Loaded again so that the boxes show the bit just stored. The run takes its masks from the
    // boxes, so without this the preselected listing could be missing from it.
    loadControls();
  }
  // Must wait until the scope above has ended, since RGZawartoscClick returns at once while
  // BusyFlag is set and the boxes would keep their old enabled state.
  if (pre.group < 0) RGZawartoscClick();
  int height = kTopHeight;
  if (!ctx_.forms.DescriptionsListActive()) {
    height = kRangeTop + kRangeHeight;
    // isHidden() tells whether the panel itself was hidden, whatever the state of its parents, so
    // it follows the hide() and show() calls above.
    if (!PanelControl->isHidden()) height = kControlTop + kControlHeight;
  }
  // With the margin of 10 the dialog is 160, 260 or 475 high, and the user cannot resize it.
  setFixedSize(kPanelWidth, height + 10);
}

void TFormPrint::FormActivate() {
  // Modes 1 and 2 select their own item, any other the printer. RGZapisClick then brings the
  // option boxes into line with it.
  RGZapis->setItemIndex(mode_ == 1 || mode_ == 2 ? mode_ : 0);
  RGZapisClick();
}

void TFormPrint::RGZapisClick() {
  // Item 2 is the text file. The CAD file shares the printer's options, and the file name can be
  // edited for text only.
  const bool text = RGZapis->itemIndex() == 2;
  GBOpcjePrint->setVisible(!text);
  BBFonty->setVisible(!text);
  GBOpcjeTxt->setVisible(text);
  FileEdit->setEnabled(text);
  DBCBFormatTxtClick();
}

void TFormPrint::DBCBFormatTxtClick() { DBRadioOgranicznik->setEnabled(DBCBFormatTxt->isChecked()); }

// --- range and the explicit list --------------------------------------------------------

void TFormPrint::RGZakres2Click() {
  const int range = RGZakres2->itemIndex();
  if (ctx_.state.BusyFlag == 0) storeInt(database::cfg::ListingRange, range);
  // Item 3, the current profile, takes no explicit list, and neither does a group with nothing
  // selected.
  CBLpProfil2->setEnabled(range >= 0 && range <= 2);
  // A ticked but disabled box counts as off, so the tick survives a change of range while the list
  // field and its button are locked.
  const bool listOn = CBLpProfil2->isChecked() && CBLpProfil2->isEnabled();
  DBEdit2->setEnabled(listOn);
  DBEdit2->setStyleSheet(listOn ? QStringLiteral("background: white") : QStringLiteral("background: silver"));
  SBLBox2->setEnabled(listOn);
  if (!listOn) {
    SBLBox2->setChecked(false);
    LBoxProfil->hide();
  }
}

void TFormPrint::CBLpProfil2Click() {
  const bool on = CBLpProfil2->isChecked();
  storeInt(database::cfg::ListingExactNumbering, on ? 1 : 0);
  ctx_.statusHint.HideStatusHint();
  // The range is locked while an explicit list applies, and unticking the box frees it. Item 3 is
  // excepted because RGZakres2Click disables the box there; with both locked the user could change
  // neither.
  RGZakres2->setEnabled(!(on && RGZakres2->itemIndex() != 3));
  RGZakres2Click();
}

void TFormPrint::SBLBox2Click() {
  // The button is checkable, so isChecked() already gives the state after the click: released
  // means close the list.
  if (!SBLBox2->isChecked()) {
    LBoxProfil->hide();
    return;
  }
  if (!CBLpProfil2->isChecked()) {
    SBLBox2->setChecked(false);
    return;
  }
  ctx_.statusHint.ShowStatusHint(database::HintKind::Suggestion,
                                 "Możliwe jest stosowanie znaku  \"-\"  do określenia zakresu profili  "
                                 "(np. 14-23,25-36,42-58).");
  fillPickList();
  LBoxProfil->show();
  LBoxProfil->raise();
}

void TFormPrint::fillPickList() {
  // Pending project edits are posted before the work tables are moved and narrowed.
  if (ctx_.projects.isEditing()) ctx_.projects.post();
  SBLBox2->setText(u8("Proszę czekać ..."));
  LBoxProfil->clear();
  database::TDP& w = ctx_.work;
  const int range = RGZakres2->itemIndex();
  w.LocateWorkProject(0);
  w.LocateWorkProfile();
  const bool profileKnown = w.ProfilePom.isOpen() && !w.ProfilePom.isEmpty();
  const auto collector = profileKnown ? static_cast<std::int32_t>(w.ProfilePom.field("N1").asInteger()) : 0;
  const auto profile = profileKnown ? static_cast<std::int32_t>(w.ProfilePom.field("N2").asInteger()) : 0;
  // Range 1 narrows by the collector, range 2 by collector and profile, both from the current
  // ProfilePom row, or 0 when there is none. Other ranges use the same wide call that ends this
  // method.
  if (range == 1)
    w.SetProfileScope(collector, 0, true);
  else if (range == 2)
    w.SetProfileScope(collector, profile, true);
  else
    w.SetProfileScope(0, 0, false);
  db::Dataset& s = w.ProfileSpr;
  for (s.first(); !s.eof(); s.next())
    LBoxProfil->addItem(u8(ProfilePickItem(s.field("N4").asString(), s.field("N9").asString())));
  SBLBox2->setText(u8("Lista profili:"));
  // The work tables belong to the application and are only borrowed here, so the narrowed scope is
  // opened again; otherwise their next reader would see just the picked range.
  w.SetProfileScope(0, 0, false);
}

void TFormPrint::LBoxProfilClick(int row) {
  if (row < 0 || row >= LBoxProfil->count()) return;
  db::Dataset& p = ctx_.projects;
  if (!p.isOpen() || p.isEmpty()) return;
  if (p.isEditing()) p.post();
  // The number is cut back out of the shown text, so ProfilePickNumber has to understand what
  // ProfilePickItem writes.
  const std::string number = ProfilePickNumber(LBoxProfil->item(row)->text().toStdString());
  // Only works out the new list. The project row is touched after the switch, so a number that is
  // too long for the list or already on it leaves "N37" and the edit field as they were.
  const ProfileListChange change = AddToProfileList(p.field("N37").asString(), number);
  switch (change.result) {
    case ProfileListPick::TooLong:
      ctx_.messages.ShowMessageBox("Uwaga!", "Pole numerów profili jest łańcuchem tekstu",
                                   "o długości 50 znaków - kolejne wartości są pomijane.",
                                   database::MessageLogging::Logged);
      return;
    case ProfileListPick::Repeated:
      ctx_.messages.ShowMessageBox("Uwaga !", "Wybrany numer: " + number, "jest już unieszczony na liście profili.",
                                   database::MessageLogging::NotLogged);
      return;
    case ProfileListPick::Stored: break;
  }
  p.edit();
  p.field("N37").setAsString(change.list);
  p.post();
  DBEdit2->setText(u8(change.list));
  // ProjektyPom is another dataset than the one just posted and has to read the new list again.
  ctx_.work.ProjektyPom.refresh();
}

// The file name comes from the caller, the list from the project row, which must therefore already
// be the new project's; without a project the list is emptied.
void TFormPrint::ResetForProject(const std::string& fileName) {
  LBoxProfil->hide();
  SBLBox2->setChecked(false);
  FileEdit->setText(u8(fileName));
  db::Dataset& p = ctx_.projects;
  DBEdit2->setText(u8(p.isOpen() && !p.isEmpty() ? p.field("N37").asString() : std::string()));
}

// --- content ---------------------------------------------------------------------------

void TFormPrint::GroupBoxClick(int group) {
  if (ctx_.state.BusyFlag != 0) return;
  // Writes the mask of the whole group as the boxes stand, not just the clicked bit: ticking bit 4
  // beside a ticked bit 1 stores 5.
  storeInt(database::cfg::listingGroup(group + 1), static_cast<int>(BoxMasks()[static_cast<std::size_t>(group)]));
}

void TFormPrint::RGZawartoscClick() {
  if (ctx_.state.BusyFlag != 0) return;
  const int chosen = contentGroup();
  // "All" counts only while no single group is selected. With neither, chosen is -1, which matches
  // no group, and every box is disabled.
  const bool all = chosen < 0 && CBAll->isChecked();
  for (int g = 0; g < kListingDialogGroups; ++g)
    for (QCheckBox* b : Boxes[static_cast<std::size_t>(g)]) b->setEnabled(all || g == chosen);
}

void TFormPrint::CBAllClick() {
  // The selection is cleared first because RGZawartoscClick honours "all" only with no group
  // selected. Unticking frees the groups but does not bring the former one back.
  if (CBAll->isChecked()) RGZawartosc->setItemIndex(-1);
  RGZawartosc->setEnabled(!CBAll->isChecked());
  RGZawartoscClick();
}

void TFormPrint::BBFontyClick() {
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, font, this, u8("Czcionka"));
  if (ok) font = chosen;
}

void TFormPrint::BBCancelClick() {
  // The pointer is set only during a printer run. The click gets in while that run pumps events,
  // and AbortJob stops the painter the run is drawing with.
  if (activeListingPrinter_ != nullptr) activeListingPrinter_->AbortJob();
  close();
}

// --- the run ---------------------------------------------------------------------------------

void TFormPrint::BBOKClick() {
  // An existing descriptions list overrides the content choice, even a ticked "all". Otherwise
  // "all" becomes group -1, and with nothing chosen the click does nothing and the dialog stays
  // open.
  const int group = ctx_.forms.DescriptionsListExists() ? kListingGroupDescriptions : contentGroup();
  if (group < 0 && !CBAll->isChecked()) return;
  RunListingOutput(RGZapis->itemIndex(), CBAll->isChecked() && group != kListingGroupDescriptions ? -1 : group);
}

bool TFormPrint::RunListingOutput(int kind, int group) {
  database::TDP& w = ctx_.work;
  bool done = false;
  {
    // The inner block makes the range scope, the button reset and the cursor keeper end, in that
    // order, before afterRun and close() are called.
    ListingSources sources = ListingSourcesOf(w);
    ListingCursorKeeper keepProfile(sources);
    // Its destructor runs on an exception too, so the buttons come back and the pointer to the
    // local printer object is cleared however the run ends.
    struct Finally {
      TFormPrint& form;
      ~Finally() {
        form.BBCancel->setEnabled(false);
        form.BBClose->setEnabled(true);
        form.activeListingPrinter_ = nullptr;
      }
    } finally{*this};
    const ListingMasks masks = CollectListingMasks(ctx_.forms, contentGroup(), BoxMasks());
    // Pending edits are posted and the work copy refreshed before the settings are read and the
    // range is built, so the run sees what the dialog shows.
    ctx_.config.post();
    if (ctx_.projects.isEditing()) ctx_.projects.post();
    w.ProjektyPom.refresh();
    const ListingRunSettings settings = ReadListingRunSettings(ctx_.config);
    ListingRangeScope range(w, settings);
    // The callbacks of the context are optional; one that is not set gives a plain default, here
    // false, below empty header texts or an empty folder.
    const bool geodetic = ctx_.geodeticAxes ? ctx_.geodeticAxes() : false;
    ListingRun run{sources, settings, ListingCellSettingsOf(settings, geodetic, ctx_.drawingOutput.config),
                   ctx_.headerTexts ? ctx_.headerTexts() : ListingHeaderTexts{},
                   ListingRunServices{ctx_.messages, ctx_.waitNotice, ctx_.statusHint,
                                      [] { QCoreApplication::processEvents(); }, {}}};
    if (kind == 0) {
      QPrinter printer(QPrinter::HighResolution);
      // A cancelled printer choice leaves done false, yet the dialog still closes below.
      if (ctx_.choosePrinter && ctx_.choosePrinter(printer)) {
        QtListingPrinter qt(printer, font);
        activeListingPrinter_ = &qt;
        BBCancel->setEnabled(true);
        BBClose->setEnabled(false);
        done = PrintListingsToPrinter(run, qt, group, masks);
      }
    } else if (kind == 1) {
      // Fetched just before the CAD run, since the settings are kept in the application's shared
      // drawing output.
      if (ctx_.generatorSettings) ctx_.drawingOutput.settings = ctx_.generatorSettings();
      done = PrintListingsToCad(run, ctx_.drawingOutput, ctx_.saveDialog, group, masks);
    } else {
      const std::string folder = ctx_.textFolder ? ctx_.textFolder() : std::string();
      done = ExportListingsToText(run, group, masks, TextListingFileName(folder, FileEdit->text().toStdString()));
    }
  }
  if (ctx_.afterRun) ctx_.afterRun();
  // Closes after success and failure alike; only the returned value tells them apart.
  close();
  return done;
}

// --- help --------------------------------------------------------------------------------------

void TFormPrint::SetupHelpOverlay(forms::HelpCallouts& callouts) {
  // PanelAll holds all the controls, so callouts attached to it lie over them and move along with
  // the panel.
  callouts.AttachCallouts(PanelAll);
  callouts.PlaceCallouts(PrintSettingsHelpPage().callouts);
}

}  // namespace settings
