/*
 * Builds three frameless panels of the main window: workstation settings, form layout and program
 * information. Their common base positions a panel on every show and calls FormShow to load its
 * values; on close it calls FormClose and brings the main window back to the front. The check
 * boxes and radio groups are each bound to one configuration field: ReadField loads it, and a
 * user's click writes it into the settings row's pending edit. The two settings panels post that
 * edit in FormClose. What a click means beyond its field is left to the panel's commands_ object.
 */
#include "shell/ui/environment_panels.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QUrl>

#include "platform/ui/event_guard.h"
#include "shell/application.h"
#include "shell/main_form.h"
#include "platform/ui/widget_names.h"

namespace shell {

namespace {

namespace cfg = database::cfg;

const QColor kMoneyGreen(0xC0, 0xDC, 0xC0);
const QColor kNavy(0x00, 0x00, 0x80);
const QColor kMaroon(0x80, 0x00, 0x00);

using ui::u8;

// Changes only the text colour and keeps the rest of the widget's palette. palette() returns a
// copy, so it has to be set back.
void colour(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, c);
  w->setPalette(p);
}

// The parent owns the label. The height is fixed at 18 pixels, so the text must fit on one line of
// the given width.
QLabel* label(QWidget* parent, const char* name, const char* text, int left, int top, int width,
              const QColor& c = QColor(Qt::black)) {
  auto* l = new QLabel(u8(text), parent);
  l->setObjectName(QLatin1String(name));
  l->setGeometry(left, top, width, 18);
  colour(l, c);
  return l;
}

QGroupBox* group(QWidget* parent, const char* name, const char* title, const QRect& place) {
  auto* g = new QGroupBox(u8(title), parent);
  g->setObjectName(QLatin1String(name));
  g->setGeometry(place);
  return g;
}

// Null when the data module is missing or its configuration table is closed. The bound controls
// ask at each read and click instead of keeping the pointer, so they notice when the configuration
// opens or closes while a panel is up.
database::ConfigSettings* configOf(Application& app) {
  return app.dmc && app.dmc->Config.isOpen() ? &app.dmc->settings() : nullptr;
}

}  // namespace

// --- common ------------------------------------------------------------------------

EnvironmentPanel::EnvironmentPanel(Application& app, QWidget& mainWindow, const char* name, const char* innerName,
                                   int width, int height, int leftOffset)
    : QWidget(&mainWindow, Qt::Window | Qt::FramelessWindowHint), app_(app), main_(mainWindow),
      leftOffset_(leftOffset) {
  setObjectName(QLatin1String(name));
  // Closing destroys the panel, so nobody may use a plain pointer to it after close().
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(width, height);
  auto* frame = new QFrame(this);
  // The derived panels put their controls into this frame, not into the window itself.
  inner_ = frame;
  frame->setObjectName(QLatin1String(innerName));
  frame->setFrameShape(QFrame::Panel);
  frame->setFrameShadow(QFrame::Raised);
  frame->setGeometry(0, 0, width, height);
  // Without this a child frame would not paint the Window colour set below.
  frame->setAutoFillBackground(true);
  QPalette p = frame->palette();
  p.setColor(QPalette::Window, kMoneyGreen);
  frame->setPalette(p);
}

// Position and values are refreshed on every show, so the panel follows a main window that has
// been moved. The offset given by the derived class (5, 210 or 465) sets the panels apart
// horizontally.
void EnvironmentPanel::showEvent(QShowEvent* event) {
  ui::RunGuarded([this] {
    const QRect m = main_.frameGeometry();
    const PanelPlace place = EnvironmentPanelPlace(leftOffset_, m.left(), m.top(), app_.form.BarHeight);
    move(place.left, place.top);
    FormShow();
  });
  // Outside the guarded block, so an error in FormShow does not skip Qt's own handling.
  QWidget::showEvent(event);
}

void EnvironmentPanel::closeEvent(QCloseEvent* event) {
  ui::RunGuarded([this] {
    // Runs while the panel's controls still exist; the deletion comes only after the close event.
    // If it throws, the two lines that bring back the main window are skipped.
    FormClose();
    main_.raise();
    main_.activateWindow();
  });
  QWidget::closeEvent(event);
}

void EnvironmentPanel::keyPressEvent(QKeyEvent* event) {
  // Borderless: Esc is the way out besides the menu item.
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

ConfigCheckBox::ConfigCheckBox(Application& app, const char* name, const char* caption, ConfigSwitch bound,
                               QWidget* parent)
    : QCheckBox(u8(caption), parent), app_(app), bound_(bound) {
  setObjectName(QLatin1String(name));
  // The user's click writes the field into the row's pending edit.
  QObject::connect(this, &QCheckBox::clicked, this, ui::Guarded([this](bool checked) {
                     // Without an open configuration the click changes the box on screen but
                     // stores nothing.
                     if (database::ConfigSettings* s = configOf(app_)) WriteSwitch(*s, bound_, checked);
                   }));
  ReadField();
}

// setChecked() emits toggled but not clicked, and the write hangs on clicked, so loading a value
// never writes it back. Without an open configuration the box shows as unchecked.
void ConfigCheckBox::ReadField() {
  const database::ConfigSettings* s = configOf(app_);
  setChecked(s && SwitchChecked(*s, bound_));
}

ConfigRadioGroup::ConfigRadioGroup(Application& app, const char* name, const char* title, const QStringList& items,
                                   database::ConfigInt field, QWidget* parent, bool horizontal)
    : ui::RadioGroup(name, u8(title), items, parent, horizontal), app_(app), field_(field) {
  // Called with the index of the chosen item, which WriteRadioItem turns into the value of the
  // field.
  clicked = [this](int item) {
    ui::RunGuarded([&] {
      if (database::ConfigSettings* s = configOf(app_)) WriteRadioItem(*s, field_, item);
    });
  };
  ReadField();
}

void ConfigRadioGroup::ReadField() {
  const database::ConfigSettings* s = configOf(app_);
  // An index of -1 leaves every item unselected, as happens without an open configuration. The
  // number of items goes along so that the stored value can be matched to this group.
  setItemIndex(s ? RadioItem(*s, field_, count()) : -1);
}

// --- workstation ---------------------------------------------------------------------

TFormPanel1::TFormPanel1(Application& app, QWidget& mainWindow, MainForm& form)
    : EnvironmentPanel(app, mainWindow, "FormPanel1", "PanelConfig", 195, 474, 5), commands_(app, form) {
  // A narrow panel: its texts a point smaller.
  QFont small = font();
  small.setPointSizeF(small.pointSizeF() - 1);
  setFont(small);
  QWidget* in = inner();
  GroupPomoc = group(in, "GroupPomoc", "Pomoc", QRect(6, 6, 183, 112));
  DBCBPodpowiedzi = new ConfigCheckBox(app, "DBCBPodpowiedzi", "Podpowiedzi", panel_switch::Suggestions, GroupPomoc);
  DBCBHint = new ConfigCheckBox(app, "DBCBHint", "Wskazówki", panel_switch::Tips, GroupPomoc);
  DBCBInfo = new ConfigCheckBox(app, "DBCBInfo", "Komunikaty", panel_switch::Notices, GroupPomoc);
  DBCBAlert = new ConfigCheckBox(app, "DBCBAlert", "Ostrzeżenia", panel_switch::Warnings, GroupPomoc);
  // The four boxes stand at 22, 44, 66 and 88. Being 20 high, the last ends at 108, inside the
  // group's height of 112; a fifth would need a taller group.
  int top = 22;
  for (QCheckBox* box : {static_cast<QCheckBox*>(DBCBPodpowiedzi), static_cast<QCheckBox*>(DBCBHint),
                         static_cast<QCheckBox*>(DBCBInfo), static_cast<QCheckBox*>(DBCBAlert)}) {
    box->setGeometry(12, top, 160, 20);
    top += 22;
  }
  // The second handler on this click. Qt calls slots in the order they were connected, and the box
  // connected its own in its constructor, so the field is already written when the command runs.
  QObject::connect(DBCBPodpowiedzi, &QCheckBox::clicked, this,
                   ui::Guarded([this](bool checked) { commands_.SuggestionsClicked(checked); }));

  GroupW5 = group(in, "GroupW5", "Rezygnacja z odczytu pliku", QRect(6, 124, 183, 52));
  DBCBW5 = new ConfigCheckBox(app, "DBCBW5", "po uruchomieniu programu", panel_switch::SkipLastFile, GroupW5);
  DBCBW5->setGeometry(4, 24, 177, 20);

  GroupAutozapis = group(in, "GroupAutozapis", "Autozapis", QRect(6, 182, 183, 286));
  QWidget* g = GroupAutozapis;
  label(g, "LabelProjekty", "Katalog PROJEKTY:", 10, 22, 165, kNavy);
  // Kept as a member, unlike the labels around it, because it is greyed while autosave is off.
  LAutoZapis = label(g, "LAutoZapis", "Zapis do pliku:", 10, 42, 100);
  label(g, "LabelAutoPlik", "$$$.db", 112, 42, 64, kMaroon);
  label(g, "LabelCo", "co", 10, 68, 22);
  SpinEdit1 = new QSpinBox(g);
  SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
  // Wider than the stored range: what is typed is kept within 0..60 when it
  // is stored.
  SpinEdit1->setRange(0, 999);
  SpinEdit1->setGeometry(34, 64, 56, 24);
  // Both the spin box and its inner line edit are watched, so Insert is caught whichever of them
  // receives the key.
  SpinEdit1->installEventFilter(this);
  SpinEdit1->findChild<QLineEdit*>()->installEventFilter(this);
  label(g, "LabelMin", "min.", 96, 68, 40);

  label(g, "LabelArchiwum", "Katalog ARCHIWUM:", 10, 104, 165, kNavy);
  label(g, "LabelArchPlik", "Zapis do pliku:", 10, 124, 165);
  label(g, "LabelArchNazwa", "temat (data).db", 10, 144, 165, kMaroon);
  label(g, "LabelCodziennie", "Codziennie", 10, 164, 165);

  label(g, "LabelBackup", "Katalog BACKUP:", 10, 200, 165, kNavy);
  DBCBBackup = new ConfigCheckBox(app, "DBCBBackup", "Zapis poprzedniej", panel_switch::KeepPreviousVersion, g);
  DBCBBackup->setGeometry(8, 220, 168, 20);
  label(g, "LabelWersji", "wersji pliku:", 28, 240, 148);
  label(g, "LabelDbk", "temat.dbk", 28, 260, 148, kMaroon);

  // Connected last, so setting the range above does not store anything.
  QObject::connect(SpinEdit1, &QSpinBox::textChanged, this, ui::Guarded([this](auto&&...) { SpinEdit1Change(); }));
}

// Loads each control from the configuration again, which also covers changes made since the
// constructor read them.
void TFormPanel1::FormShow() {
  for (ConfigCheckBox* box : {DBCBPodpowiedzi, DBCBHint, DBCBInfo, DBCBAlert, DBCBW5, DBCBBackup}) box->ReadField();
  const std::int32_t minutes = commands_.AutosaveMinutes();
  {
    // setValue() would otherwise emit textChanged and SpinEdit1Change would store the value that
    // has just been read.
    const QSignalBlocker quiet(SpinEdit1);
    SpinEdit1->setValue(minutes);
  }
  // The label is active from one minute up and greyed at 0.
  LAutoZapis->setEnabled(minutes >= 1);
}

// Runs on each change of the text, so a number is stored while it is still being typed. The
// command gets the number, or nothing if the text is not one, and answers whether autosave is now
// on.
void TFormPanel1::SpinEdit1Change() {
  bool ok = false;
  const int typed = SpinEdit1->cleanText().toInt(&ok);
  const bool enabled = commands_.AutosaveChanged(ok ? std::optional<std::int32_t>(typed) : std::nullopt);
  LAutoZapis->setEnabled(enabled);
  // The box shows what was stored (75 becomes 60).
  const std::int32_t stored = commands_.AutosaveMinutes();
  // Only a readable number is corrected; other text stays as typed. Typing 7 stores 7 and leaves
  // the box alone; adding a 5 makes 75, which is stored as 60, and the box is set to 60. The
  // blocker keeps this setValue() from calling the method again.
  if (ok && typed != stored) {
    const QSignalBlocker quiet(SpinEdit1);
    SpinEdit1->setValue(stored);
  }
}

bool TFormPanel1::eventFilter(QObject* watched, QEvent* event) {
  // The Insert key does nothing in the autosave box.
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert) return true;
  return EnvironmentPanel::eventFilter(watched, event);
}

// Clicks only change the pending edit of the row; closing the panel is what posts it.
void TFormPanel1::FormClose() { commands_.PostPendingEdits(); }

// --- form layout --------------------------------------------------------------------------

TFormPanel2::TFormPanel2(Application& app, QWidget& mainWindow, MainForm& form)
    : EnvironmentPanel(app, mainWindow, "FormPanel2", "PanelKoord", 409, 317, 210), commands_(app, form) {
  QWidget* in = inner();
  // A plain check box, not bound to a field: its state comes from commands_ in FormShow.
  CBoxSynchro = new QCheckBox(u8("Synchronizacja rozmieszczenia formularzy:"), in);
  CBoxSynchro->setObjectName(QStringLiteral("CBoxSynchro"));
  CBoxSynchro->setGeometry(8, 6, 300, 22);
  SBZerowanie = new QPushButton(u8("Zapisz"), in);
  SBZerowanie->setObjectName(QStringLiteral("SBZerowanie"));
  SBZerowanie->setToolTip(u8("Zapisanie położenia aktywnych formularzy"));
  SBZerowanie->setGeometry(314, 4, 88, 25);
  // Each sheet's slot on one line, the sheets in two columns.
  const QStringList placeItems{u8("Auto"), u8("Góra"), u8("Dół")};
  struct Placement {
    // Points to the panel's own member, so that the loop below can store each new group in it.
    ConfigRadioGroup** group;
    const char *name, *caption;
    int sheet;
  };
  const Placement placements[] = {
      {&DBRSiec, "DBRSiec", "Sieć", 1},          {&DBRTrasa, "DBRTrasa", "Trasa", 2},
      {&DBROdcinki, "DBROdcinki", "Odcinki", 3}, {&DBRObiekty, "DBRObiekty", "Obiekty", 4},
      {&DBRGeologia, "DBRGeologia", "Geologia", 5}, {&DBRPlan, "DBRPlan", "Plan", 6},
      {&DBRProfil, "DBRProfil", "Profil", 7},
  };
  constexpr int kColumnWidth = 197, kRowHeight = 44, kFirstRow = 32;
  int index = 0;
  for (const Placement& p : placements) {
    *p.group = new ConfigRadioGroup(app, p.name, p.caption, placeItems, cfg::sheetSlot(p.sheet), in, true);
    // The first four sheets fill the left column, the other three the right. Profil has index 6,
    // so column 1 and row 2: left is 5 + 202 = 207 and top is 32 + 88 = 120.
    const int column = index < 4 ? 0 : 1, row = index < 4 ? index : index - 4;
    (*p.group)->setGeometry(5 + column * (kColumnWidth + 5), kFirstRow + row * kRowHeight, kColumnWidth,
                            kRowHeight - 2);
    ++index;
  }
  DBRTabel = new ConfigRadioGroup(app, "DBRTabel", "Dostęp do formularzy",
                                  {u8("Bez ograniczeń"), u8("Sieć + 1"), u8("Sieć + Trasa + 1")},
                                  cfg::SheetAccessRule, in);
  // Stands under the fourth row: top is 32 + 176 = 208, and with a height of 82 it ends at 290.
  // The size group beside it starts one row higher, at 164, and its 126 pixels end at 290 too.
  DBRTabel->setGeometry(5, kFirstRow + 4 * kRowHeight, kColumnWidth, 82);
  GroupRozmiar = group(in, "GroupRozmiar", "Rozmiar formularzy",
                       QRect(7 + kColumnWidth, kFirstRow + 3 * kRowHeight, kColumnWidth, 126));
  DBRRozmiar = new ConfigRadioGroup(app, "DBRRozmiar", "Dane", {u8("1/2"), u8("pełny")}, cfg::DataSheetSize,
                                    GroupRozmiar, true);
  DBRRozmiar->setGeometry(6, 22, kColumnWidth - 12, kRowHeight - 2);
  DBRRozmiarCfg = new ConfigRadioGroup(app, "DBRRozmiarCfg", "Konfiguracja", {u8("1/2"), u8("pełny")},
                                       cfg::ConfigFormSize, GroupRozmiar, true);
  DBRRozmiarCfg->setGeometry(6, 22 + kRowHeight, kColumnWidth - 12, kRowHeight - 2);

  DBCBMonitor = new ConfigCheckBox(app, "DBCBMonitor", "Odtwarzanie ustawień z poprzedniej sesji",
                                   panel_switch::RestorePreviousSession, in);
  // The top is 208 + 86 = 294 and the bottom 316, just inside the panel's height of 317. A further
  // row would need a higher panel.
  DBCBMonitor->setGeometry(8, kFirstRow + 4 * kRowHeight + 86, 390, 22);

  QObject::connect(CBoxSynchro, &QCheckBox::clicked, this, ui::Guarded([this](auto&&...) { CBoxSynchroClick(); }));
  // Runs after the box's own handler, so the field is already written. The synchronisation state
  // is passed along as it is at the moment of the click.
  QObject::connect(DBCBMonitor, &QCheckBox::clicked, this, ui::Guarded([this](bool checked) {
                     commands_.RestoreSessionClicked(checked, CBoxSynchro->isChecked(), *this);
                   }));
  QObject::connect(SBZerowanie, &QPushButton::clicked, this,
                   ui::Guarded([this](auto&&...) { commands_.SaveLayoutClicked(); }));
}

// DBRTabel is left out on purpose of the list: the access rule and the check boxes stay usable
// when the layout groups are greyed. A new layout group has to be added here as well as in
// FormShow.
void TFormPanel2::EnableLayoutGroups(bool enabled) {
  for (QWidget* g : std::initializer_list<QWidget*>{DBRSiec, DBRTrasa, DBROdcinki, DBRObiekty, DBRGeologia, DBRPlan,
                                                    DBRProfil, DBRRozmiar, DBRRozmiarCfg})
    g->setEnabled(enabled);
}

// The panel passes itself, so that the command can enable or disable the layout groups.
void TFormPanel2::CBoxSynchroClick() { commands_.SynchroniseClicked(CBoxSynchro->isChecked(), *this); }

void TFormPanel2::FormShow() {
  for (ConfigRadioGroup* g : {DBRSiec, DBRTrasa, DBROdcinki, DBRObiekty, DBRGeologia, DBRPlan, DBRProfil, DBRTabel,
                              DBRRozmiar, DBRRozmiarCfg})
    g->ReadField();
  DBCBMonitor->ReadField();
  // Does not emit clicked, so the handler is called by hand below; otherwise the groups would keep
  // their former state.
  CBoxSynchro->setChecked(commands_.SynchroniseChecked());
  // The opening command holds the busy flag: only the groups follow.
  CBoxSynchroClick();
}

// Posts what the radio groups and the check box have written into the row since the panel was
// opened.
void TFormPanel2::FormClose() { commands_.PostPendingEdits(); }

// --- about -----------------------------------------------------------------------------

TFormPanel3::TFormPanel3(Application& app, QWidget& mainWindow, MainForm& form)
    : EnvironmentPanel(app, mainWindow, "FormPanel3", "PanelAbout", 210, 476, 465), commands_(app, form) {
  QWidget* in = inner();
  // The title, version, date and address labels start empty; FormShow fills them before the panel
  // appears.
  LabelPP = new QLabel(in);
  LabelPP->setObjectName(QStringLiteral("LabelPP"));
  LabelPP->setWordWrap(true);
  LabelPP->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  LabelPP->setGeometry(10, 16, 190, 64);
  QFont title = LabelPP->font();
  title.setBold(true);
  title.setPointSizeF(title.pointSizeF() * 1.2);
  LabelPP->setFont(title);
  colour(LabelPP, kNavy);
  label(in, "LabelWersja", "Wersja programu:", 10, 96, 190)->setAlignment(Qt::AlignHCenter);
  Numer = label(in, "Numer", "", 10, 116, 190, kMaroon);
  Numer->setAlignment(Qt::AlignHCenter);
  Data = label(in, "Data", "", 10, 136, 190, kMaroon);
  Data->setAlignment(Qt::AlignHCenter);
  auto* about = new QLabel(u8("Projektowanie profili podłużnych sieci uzbrojenia terenu: kanalizacji, "
                              "wodociągów, ciepłociągów i gazociągów, z planem sytuacyjnym i zestawieniami."),
                           in);
  about->setObjectName(QStringLiteral("LabelOpis"));
  about->setWordWrap(true);
  about->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  about->setGeometry(10, 176, 190, 140);
  Label4 = label(in, "Label4", "", 10, 420, 190, kNavy);
  Label4->setAlignment(Qt::AlignHCenter);
  Label4->setCursor(Qt::PointingHandCursor);
  // QLabel has no clicked signal, so the panel watches the label's mouse events itself.
  Label4->installEventFilter(this);
}

void TFormPanel3::FormShow() {
  const AboutTexts texts = AboutPanelTexts(app_);
  LabelPP->setText(QString::fromStdString(texts.title));
  Numer->setText(QString::fromStdString(texts.versionTag));
  Data->setText(QString::fromStdString(texts.release));
  const std::string site = MakerSiteAddress(app_);
  Label4->setText(QString::fromStdString(site));
  // Without an address the label is hidden, so there is nothing to click.
  Label4->setVisible(!site.empty());
}

bool TFormPanel3::eventFilter(QObject* watched, QEvent* event) {
  // The release of any mouse button over the label's press counts as a click, and other events go
  // on to the base class.
  if (watched == Label4 && event->type() == QEvent::MouseButtonRelease) {
    ui::RunGuarded([this] { Label4Click(); });
    return true;
  }
  return EnvironmentPanel::eventFilter(watched, event);
}

void TFormPanel3::Label4Click() {
  // Asked for again instead of read back from the label, so the text on screen does not decide
  // what is opened. An empty address opens nothing.
  const std::string site = MakerSiteAddress(app_);
  if (!site.empty()) QDesktopServices::openUrl(QUrl(QString::fromStdString(site)));
}

}  // namespace shell
