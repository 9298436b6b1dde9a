/*
 * Gives Qt's own file dialogs Polish texts and room for their columns. An event filter on the
 * application catches the Show event of a QFileDialog and hands the dialog to PrepareFileDialog,
 * which puts a proxy model over the file list, sets the column widths and sizes the window. The
 * proxy fills the size, kind and date cells from the three text functions; sizes and dates share
 * one Polish locale. A property on the dialog keeps the work from being repeated.
 */
#include "platform/ui/file_dialogs.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLibraryInfo>
#include <QListView>
#include <QLocale>
#include <QScreen>
#include <QSplitter>
#include <QTranslator>
#include <QTreeView>
#include <algorithm>

namespace ui {

namespace {

const QLocale& polish() {
  static const QLocale locale(QLocale::Polish, QLocale::Poland);
  return locale;
}

// Columns of Qt's file model: name, size, kind, date.
constexpr int kSizeColumn = 1, kKindColumn = 2, kDateColumn = 3;

// The file model's texts of size, kind and date in Polish: the model itself
// writes them in the system's locale, which need not be Polish.
class PolishFileTexts : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& index, int role) const override {
    // Other roles, such as icons, and the name column pass through, as does an invalid index,
    // whose column is -1.
    if (role != Qt::DisplayRole || index.column() < kSizeColumn || index.column() > kDateColumn)
      return QIdentityProxyModel::data(index, role);
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (!files) return QIdentityProxyModel::data(index, role);
    // fileInfo() takes an index of the file model itself, so the proxy's index is mapped back
    // first.
    const QModelIndex source = mapToSource(index);
    const QFileInfo info = files->fileInfo(source);
    switch (index.column()) {
      case kSizeColumn: return info.isDir() ? QString() : FileSizeText(info.size());
      case kKindColumn: return FileKindText(info.isDir(), info.suffix());
      default: return FileDateText(info.lastModified());
    }
  }
};

// Prepares each file dialog of the application once, when it first shows.
class FileDialogFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType())
      if (auto* dialog = qobject_cast<QFileDialog*>(watched)) PrepareFileDialog(*dialog);
    // The base class returns false, so the dialog still gets its Show event, after it has been
    // prepared.
    return QObject::eventFilter(watched, event);
  }
};

constexpr const char* kPrepared = "polishFileTexts";

}  // namespace

QString FileSizeText(qint64 bytes) {
  // The units are steps of 1024, with one decimal and a decimal comma: 1536 bytes read as 1,5 of
  // the first such unit.
  return polish().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

QString FileDateText(const QDateTime& modified) {
  return modified.isValid() ? polish().toString(modified, QStringLiteral("dd.MM.yyyy HH:mm")) : QString();
}

QString FileKindText(bool directory, const QString& suffix) {
  if (directory) return QStringLiteral("Folder");
  return suffix.isEmpty() ? QStringLiteral("Plik") : QStringLiteral("Plik ") + suffix.toUpper();
}

void PrepareFileDialog(QFileDialog& dialog) {
  // A native dialog of the desktop speaks the desktop's language: only Qt's
  // own, which has its widgets, is prepared.
  if (dialog.property(kPrepared).toBool() || !dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) return;
  // Marked only once the tree view was found: a dialog without it stays unmarked and is looked at
  // again at its next show.
  dialog.setProperty(kPrepared, true);
  dialog.setProxyModel(new PolishFileTexts(&dialog));

  QTreeView* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  const QFontMetrics metrics = details->fontMetrics();
  // The widths are measured on sample texts in the view's own font, with 24 pixels to spare, so
  // they follow the font's size.
  const int sizeWidth = metrics.horizontalAdvance(QStringLiteral("999,9 MB")) + 24;
  const int kindWidth = metrics.horizontalAdvance(QStringLiteral("Plik XXXX")) + 24;
  const int dateWidth = metrics.horizontalAdvance(QStringLiteral("88.88.8888 88:88")) + 24;
  const int nameWidth = 260;
  QHeaderView* header = details->header();
  header->setStretchLastSection(false);
  header->setMinimumSectionSize(40);
  header->resizeSection(0, nameWidth);
  header->resizeSection(kSizeColumn, sizeWidth);
  header->resizeSection(kKindColumn, kindWidth);
  header->resizeSection(kDateColumn, dateWidth);
  header->setSectionResizeMode(0, QHeaderView::Stretch);

  // The places on the left show their names whole.
  int sideWidth = 140;
  if (auto* side = dialog.findChild<QListView*>(QStringLiteral("sidebar"))) {
    for (int row = 0; row < side->model()->rowCount(); ++row)
      sideWidth = std::max(sideWidth, side->fontMetrics().horizontalAdvance(
                                          side->model()->index(row, 0).data().toString()) +
                                          side->iconSize().width() + 36);
  }
  const int listWidth = nameWidth + sizeWidth + kindWidth + dateWidth + 40;
  QSize want(sideWidth + listWidth + 40, 520);
  // The wish is capped at nine tenths of the free screen, 1229 by 655 on one of 1366 by 728, but a
  // dialog that is already larger keeps its size.
  if (const QScreen* screen = dialog.screen())
    want = want.boundedTo(screen->availableGeometry().size() * 9 / 10);
  dialog.resize(want.expandedTo(dialog.size()));
  // Comes after the resize, since the list's share is taken from the dialog's new width.
  if (auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter")))
    splitter->setSizes({sideWidth, std::max(100, dialog.width() - sideWidth)});
}

bool InstallPolishQtTexts(QApplication& app, QTranslator& translator) {
  // Installed before the load is tried, so file dialogs are prepared even when this returns false.
  app.installEventFilter(new FileDialogFilter(&app));
  if (!translator.load(polish(), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return false;
  QCoreApplication::installTranslator(&translator);
  return true;
}

}  // namespace ui
