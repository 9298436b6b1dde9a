/*
 * Builds the borderless sheet on which the user views and changes the program's folders, and the
 * wrapper around the file dialog that picks them. The constructor lays out rows of a button and a
 * label from small tables. A click passes the row's kind to the folder commands, then the labels
 * are read again from the settings, so the screen follows what is stored, not what was picked.
 * Showing sets tooltips and position; closing calls OnClosed, returns focus to the main window and
 * deletes the sheet.
 */
#include "shell/ui/folder_sheet.h"

#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QKeyEvent>

#include "platform/ui/event_guard.h"
#include "shell/application.h"

namespace shell {

namespace {

const QColor kMoneyGreen(0xC0, 0xDC, 0xC0);
const QColor kNavy(0x00, 0x00, 0x80);
const QColor kMaroon(0x80, 0x00, 0x00);

constexpr int kSheetWidth = 792, kSheetHeight = 498;
constexpr int kButtonLeft = 24, kButtonWidth = 180, kButtonHeight = 25, kRowStep = 30;
constexpr int kTextLeft = kButtonLeft + kButtonWidth + 12;
// 776 is the inner panel's width, the sheet's 792 less 8 on both sides. The texts start at 24 +
// 180 + 12 = 216 and are 776 - 216 - 16 = 544 wide, which leaves 16 free at the right.
constexpr int kTextWidth = 776 - kTextLeft - 16;

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Changes one role in a copy of the widget's palette, so its other colours stay as they were.
void colour(QWidget* w, QPalette::ColorRole role, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(role, c);
  w->setPalette(p);
}

QLabel* heading(QWidget* parent, const char* name, const char* text, int top) {
  auto* l = new QLabel(QString::fromUtf8(text), parent);
  l->setObjectName(QLatin1String(name));
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  colour(l, QPalette::WindowText, kNavy);
  l->setGeometry(kButtonLeft, top, 400, 20);
  return l;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption, int top) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(QLatin1String(name));
  b->setGeometry(kButtonLeft, top, kButtonWidth, kButtonHeight);
  return b;
}

QLabel* fieldText(QWidget* parent, const char* name, int top) {
  auto* l = new QLabel(parent);
  l->setObjectName(QLatin1String(name));
  l->setGeometry(kTextLeft, top, kTextWidth, kButtonHeight);
  l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  colour(l, QPalette::WindowText, kMaroon);
  return l;
}

}  // namespace

TFormPath::TFormPath(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("FormPath"));
  setWindowTitle(QStringLiteral("Wybierz katalog"));
  DirDialog = new QFileDialog(this, QStringLiteral("Wybierz katalog"));
  DirDialog->setObjectName(QStringLiteral("DirDialog"));
  // Save mode with AnyFile accepts a name that does not exist yet, which open mode for existing
  // files would refuse.
  DirDialog->setAcceptMode(QFileDialog::AcceptSave);
  DirDialog->setFileMode(QFileDialog::AnyFile);
  // The sample file only names the folder: it is never written.
  DirDialog->setOption(QFileDialog::DontConfirmOverwrite, true);
}

// Runs modally and gives the full path of the chosen file, not its folder. Cancelling or an empty
// selection gives nullopt. The path is cleaned first, so "/a/b/../c.txt" comes back as "/a/c.txt".
std::optional<std::string> TFormPath::ChooseFile(const std::string& folder, const std::string& fileName) {
  // The directory goes first, because a bare file name is then taken within it.
  DirDialog->setDirectory(qs(folder));
  DirDialog->selectFile(qs(fileName));
  if (DirDialog->exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = DirDialog->selectedFiles();
  if (files.isEmpty() || files.front().isEmpty()) return std::nullopt;
  return QDir::toNativeSeparators(QDir::cleanPath(files.front())).toStdString();
}

TFormDir::TFormDir(Application& app, QWidget& mainWindow, FolderDialog& dialog)
    : QWidget(&mainWindow, Qt::Window | Qt::FramelessWindowHint), app_(app), main_(mainWindow),
      commands_(app, dialog) {
  setObjectName(QStringLiteral("FormDir"));
  setWindowTitle(QStringLiteral("Ścieżki dostępu"));
  // The sheet deletes itself on close, so it must be created with new and no pointer to it may be
  // used afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(kSheetWidth, kSheetHeight);

  PanelAll = new QFrame(this);
  PanelAll->setObjectName(QStringLiteral("PanelAll"));
  PanelAll->setGeometry(0, 0, kSheetWidth, kSheetHeight);
  // Without this a child frame would not paint its Window colour.
  PanelAll->setAutoFillBackground(true);
  colour(PanelAll, QPalette::Window, kMoneyGreen);
  auto* inner = new QFrame(PanelAll);
  PanelDir = inner;
  inner->setObjectName(QStringLiteral("PanelDir"));
  inner->setFrameShape(QFrame::Panel);
  inner->setFrameShadow(QFrame::Raised);
  inner->setGeometry(8, 8, kSheetWidth - 16, kSheetHeight - 16);

  int top = 14;
  LabelPliki = heading(inner, "LabelPliki", "LOKALIZACJA PLIKÓW:", top);
  top += 24;
  // A row points at the member pointers themselves, so that the loop below can fill them in.
  struct Row {
    QPushButton** button;
    QLabel** text;
    const char *buttonName, *caption, *textName;
    FolderKind kind;
  };
  const Row files[] = {
      {&SBProjekty, &DBTxtProjekty, "SBProjekty", "Tematy projektów", "DBTxtProjekty", FolderKind::Projects},
      {&SBArchiwum, &DBTxtArch, "SBArchiwum", "Archiwum projektów", "DBTxtArch", FolderKind::Archive},
      {&SBBackup, &DBTxtBackup, "SBBackup", "Poprzednie wersje plików", "DBTxtBackup", FolderKind::Backup},
  };
  const Row generator[] = {
      {&SBSCR, &DBTxtSCR, "SBSCR", "Przekazanie danych SCR", "DBTxtSCR", FolderKind::Script},
      {&SBCDL, &DBTxtCDL, "SBCDL", "Przekazanie danych CDL", "DBTxtCDL", FolderKind::Cdl},
      {&SBZVK, &DBTxtZVK, "SBZVK", "Przekazanie danych MST", "DBTxtZVK", FolderKind::Mst},
      {&SBBLK, &DBTxtBLK, "SBBLK", "Bloki rysunkowe (pliki)", "DBTxtBLK", FolderKind::Symbol},
  };
  const Row exchange[] = {
      {&SBZapis, &DBTxtZapis, "SBZapis", "Zapis w formacie SDF, CDF", "DBTxtZapis", FolderKind::TextFile},
      {&SBTrasy, &DBTxtTrasy, "SBTrasy", "Trasy numeryczne", "DBTxtTrasy", FolderKind::DigitalRoutes},
      {&SBMapy, &DBTxtMapy, "SBMapy", "Mapy numeryczne", "DBTxtMapy", FolderKind::DigitalMaps},
  };
  // Takes tables of different lengths and moves the shared `top` on, so the calls must follow the
  // order on the screen.
  auto addRows = [&](const auto& rows) {
    for (const Row& r : rows) {
      *r.button = button(inner, r.buttonName, r.caption, top);
      *r.text = fieldText(inner, r.textName, top);
      // Stands before the skip below, so that a row without a command still takes up its height.
      top += kRowStep;
      // The routes and maps buttons never had a command.
      if (r.kind == FolderKind::DigitalRoutes || r.kind == FolderKind::DigitalMaps) continue;
      QLabel* text = *r.text;
      // Copied for the handler, which outlives the tables: they are local to the constructor.
      const FolderKind kind = r.kind;
      QObject::connect(*r.button, &QPushButton::clicked, this,
                       ui::Guarded([this, kind, text](auto&&...) { buttonClick(kind, text); }));
    }
  };
  addRows(files);
  // The first heading is at 14 and its rows start at 38; three rows of 30 end at 128, and the gap
  // of 18 puts the next heading at 146.
  top += 18;
  LabelGenerator = heading(inner, "LabelGenerator", "GENERATOR RYSUNKOWY:", top);
  top += 24;
  addRows(generator);
  top += 18;
  LabelWymiana = heading(inner, "LabelWymiana", "WYMIANA DANYCH:", top);
  top += 24;
  addRows(exchange);
  LabelMapy = new QLabel(QString::fromUtf8("(dozwolone jest umieszczenie pliku mapy w katalogu bieżącego tematu)"), inner);
  LabelMapy->setObjectName(QStringLiteral("LabelMapy"));
  colour(LabelMapy, QPalette::WindowText, kNavy);
  LabelMapy->setGeometry(kTextLeft, top, kTextWidth, 20);

  // FormCreate: the data exchange is not offered.
  for (QWidget* hidden : std::initializer_list<QWidget*>{LabelWymiana, SBZapis, DBTxtZapis, SBTrasy, DBTxtTrasy,
                                                         SBMapy, DBTxtMapy, LabelMapy})
    hidden->hide();
  // Must come last: it writes to all ten field labels, the hidden ones included.
  RefreshTexts();
}

TFormDir::~TFormDir() = default;

// With no data module or a closed configuration table the text is empty. The unshortened value is
// kept in the "fieldValue" property, since the label itself may hold an elided one.
void TFormDir::showField(QLabel* text, const database::ConfigText& field) {
  const std::string stored =
      app_.dmc && app_.dmc->Config.isOpen() ? app_.dmc->settings().text(field) : std::string();
  const QString full = qs(stored);
  text->setProperty("fieldValue", full);
  // A long folder keeps its beginning and its end; the tooltip has it whole.
  text->setText(text->fontMetrics().elidedText(full, Qt::ElideMiddle, text->contentsRect().width()));
}

void TFormDir::RefreshTexts() {
  const std::pair<QLabel*, FolderKind> texts[] = {
      {DBTxtProjekty, FolderKind::Projects}, {DBTxtArch, FolderKind::Archive},    {DBTxtBackup, FolderKind::Backup},
      {DBTxtSCR, FolderKind::Script},        {DBTxtCDL, FolderKind::Cdl},         {DBTxtZVK, FolderKind::Mst},
      {DBTxtBLK, FolderKind::Symbol},        {DBTxtZapis, FolderKind::TextFile},  {DBTxtTrasy, FolderKind::DigitalRoutes},
      {DBTxtMapy, FolderKind::DigitalMaps}};
  // The entry is dereferenced directly, so each kind listed above must have one.
  for (auto [text, kind] : texts) showField(text, FolderKindEntry(static_cast<int>(kind))->field);
}

void TFormDir::buttonClick(FolderKind kind, QLabel* text) {
  const std::string folder = commands_.FolderButtonClick(kind);
  // All the texts are read again, but only the clicked row gets a new tooltip here; the others
  // keep theirs from FormShow.
  RefreshTexts();
  text->setToolTip(qs(folder));
}

void TFormDir::FormShow() {
  const std::pair<QLabel*, FolderKind> tips[] = {
      {DBTxtProjekty, FolderKind::Projects}, {DBTxtArch, FolderKind::Archive}, {DBTxtBackup, FolderKind::Backup},
      {DBTxtZVK, FolderKind::Mst},           {DBTxtSCR, FolderKind::Script},   {DBTxtCDL, FolderKind::Cdl},
      {DBTxtBLK, FolderKind::Symbol},        {DBTxtZapis, FolderKind::TextFile}};
  for (auto [text, kind] : tips) text->setToolTip(qs(commands_.FolderOf(kind)));
  RefreshTexts();
  // Measured at each showing, so the sheet follows a main window that was moved or resized in
  // between.
  const QRect m = main_.frameGeometry();
  const PanelPlace place = FolderSheetPlace(m.left(), m.top(), m.width(), width(), app_.form.BarHeight);
  move(place.left, place.top);
}

void TFormDir::FormClose() {
  // The callback is optional and runs while the sheet still exists, as deletion comes only after
  // the close event.
  if (OnClosed) OnClosed();
  main_.raise();
  main_.activateWindow();
}

void TFormDir::showEvent(QShowEvent* event) {
  // Runs before the base handler, so texts and place are set first.
  ui::RunGuarded([this] { FormShow(); });
  QWidget::showEvent(event);
}

void TFormDir::closeEvent(QCloseEvent* event) {
  ui::RunGuarded([this] { FormClose(); });
  QWidget::closeEvent(event);
}

void TFormDir::keyPressEvent(QKeyEvent* event) {
  // Borderless: Esc is the way out besides the menu item.
  if (event->key() == Qt::Key_Escape) {
    // Goes through closeEvent, so Esc also runs OnClosed and the deletion.
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace shell
